// The service of the run, apart from the rest of the profile so that a lookup does not bring in
// every rule.

#include <stdexcept>

#include "engine/core/run_static.h"
#include "game/core/profile/player.h"

namespace game {

std::unique_ptr<Player>& Player::Service() {
  static engine::RunStatic<std::unique_ptr<Player>> service;
  return *service;
}

Player& Player::inst() {
  if (!Service()) throw std::logic_error("the profile is not loaded yet");
  return *Service();
}

bool Player::initialized() { return Service() != nullptr; }

}  // namespace game
