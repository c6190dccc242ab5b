#pragma once

#include "engine/core/run_static.h"

namespace platform {

class JavaBridge;
class GamesSignIn;
class AndroidSystem;
class MaxMediation;
class TopOnMediation;
class Billing;
class Analytics;
class RemoteConfig;
class Push;
class Attribution;

/// The services of the phone that the app runs on, as the SDK reaches them. The app fills this in
/// before the SDK starts; each service outlives the run. A service that is absent is null.
struct Phone {
  // The publisher's native layer and the phone itself.
  JavaBridge* javaBridge = nullptr;
  GamesSignIn* gamesSignIn = nullptr;
  AndroidSystem* system = nullptr;

  // Advertising.
  MaxMediation* max = nullptr;
  TopOnMediation* topOn = nullptr;

  // The store, analytics, remote configuration, push and attribution.
  Billing* billing = nullptr;
  Analytics* analytics = nullptr;
  RemoteConfig* remoteConfig = nullptr;
  Push* push = nullptr;
  Attribution* attribution = nullptr;
};

/// The phone of this run.
inline Phone& CurrentPhone() {
  static engine::RunStatic<Phone> phone;
  return *phone;
}

}  // namespace platform
