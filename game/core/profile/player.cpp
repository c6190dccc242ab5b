#include "game/core/profile/player.h"

#include <stdexcept>

#include "engine/core/run_static.h"

namespace game {
namespace {

/// The service of the run.
engine::RunStatic<std::unique_ptr<Player>> service;

}  // namespace

Player& Player::inst() {
  if (!*service) throw std::logic_error("the profile is not loaded yet");
  return **service;
}

bool Player::initialized() { return *service != nullptr; }

}  // namespace game
