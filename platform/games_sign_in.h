#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"

namespace platform {

/// How a sign-in to the games service ended.
enum class SignInStatus { Success, InternalError, Canceled };

/// The phone's games service: the player's identity there, and the two ways to sign in to it.
/// Its answers arrive on the main thread, and are dropped when their owner is gone by then.
class GamesSignIn {
 public:
  virtual ~GamesSignIn() = default;

  /// Asks the player to sign in, showing the service's own sheet where it needs to.
  virtual void ManuallyAuthenticate(const engine::Tracked& owner,
                                    std::function<void(SignInStatus)> done) = 0;
  /// Signs in without asking, which works where the player has signed in before.
  virtual void Authenticate(const engine::Tracked& owner,
                            std::function<void(SignInStatus)> done) = 0;

  /// The signed-in player; empty texts while nobody is signed in.
  virtual std::string PlayerId() = 0;
  virtual std::string DisplayName() = 0;
  virtual std::string PictureUrl() = 0;
};

/// The text of a status as the games service names it.
inline const char* StatusName(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success:
      return "Success";
    case SignInStatus::InternalError:
      return "InternalError";
    case SignInStatus::Canceled:
      return "Canceled";
  }
  return "InternalError";
}

}  // namespace platform
