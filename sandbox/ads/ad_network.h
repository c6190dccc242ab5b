#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace sandbox {

/// How a load of a simulated advertisement ends.
enum class AdFill { Fill, NoFill, Error };

/// How one unit of the simulated networks behaves.
struct AdBehaviour {
  AdFill load = AdFill::Fill;
  bool showFails = false;
  double revenue = 0.01;
};

/// What the settings say of every advertisement source.
struct AdsSetup {
  AdFill load = AdFill::Fill;
  bool showFails = false;
  /// How long a load takes.
  float loadSeconds = 0.5f;
};

/// What the simulated advertisement networks share: how each unit behaves. Tests change it
/// directly; the settings give its start.
class AdNetwork {
 public:
  explicit AdNetwork(AdsSetup setup) : setup_(setup) {}

  /// The unit's own behaviour when one was set, else that of the settings with `revenue`.
  AdBehaviour BehaviourOf(const std::string& unit, double revenue) const;
  /// Lets a unit behave otherwise from the next answer of a load or a show on.
  void SetBehaviour(const std::string& unit, const AdBehaviour& behaviour);
  void ResetBehaviour(const std::string& unit) { units_.erase(unit); }

  float loadSeconds() const { return setup_.loadSeconds; }

 private:
  AdsSetup setup_;
  std::map<std::string, AdBehaviour> units_;
};

/// Base of the phone's advertising services. They answer later and from a thread of the phone,
/// and keep running while the app is paused behind an advertisement, as a phone's services do.
class PhoneService : public engine::Tracked {
 public:
  bool ignoresPause() const override { return true; }

 protected:
  /// Runs `work` on a thread of the phone after `delay` seconds. What it hands to the main thread
  /// arrives at the start of the next frame.
  void OnPhoneThread(float delay, std::function<void()> work);
  /// Hands `event` to the main thread from a thread of the phone, after `delay` seconds. It is
  /// dropped when this service has gone by then.
  void Answer(float delay, std::function<void()> event);
};

/// The settings' words for the outcome of a load: "fill", "no_fill" or "error". Throws on any
/// other.
AdFill AdFillNamed(std::string_view word);

}  // namespace sandbox
