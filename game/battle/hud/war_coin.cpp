/*
 * Passes coin totals to the rolling counter and launches flying coins, keeping their task in
 * `flight_`.
 */
#include "game/battle/hud/war_coin.h"

#include "game/widgets/flying_icons.h"

namespace game {

using namespace engine;

void WarCoin::SetValue(int amount) {
  if (digit) digit->SetValue(amount, true);
}

void WarCoin::PlayGetCoin(int amount, Vec2 from) {
  flight_ = FlyIcons(*this, icon_target, amount, from);
}

}  // namespace game
