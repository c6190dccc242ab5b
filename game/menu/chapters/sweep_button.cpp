/*
 * Shows the free sweeps left or the advertisement, never both: with 3 left the button reads "3/5",
 * with 0 the advertisement takes its place.
 */
#include "game/menu/chapters/sweep_button.h"

#include "engine/scene/object.h"
#include "game/core/profile/player.h"

namespace game {

namespace {

/// Free sweeps a day.
constexpr int DAILY_SWEEPS = 5;

}  // namespace

void SweepButton::SetChance() {
  const int left = Player::inst().sweepAmount();
  ad->SetActive(left <= 0);
  chance->SetActive(left > 0);
  if (left > 0) freeChance->Format("{}/{}", left, DAILY_SWEEPS);
}

}  // namespace game
