/*
 * Fills the energy, gem and gold counters from the profile at start, then has a profile event
 * refresh each of them. The update methods read the profile again when called, so they can be run
 * at any time and in any order.
 */
#include "game/menu/shell/res_bar.h"

#include <utility>

#include "game/core/events/game_event.h"
#include "game/core/profile/player.h"
#include "game/widgets/flying_icons.h"

namespace game {

using namespace engine;

void ResBar::OnStarted() {
  SetEnergy();
  gem->SetValue(Player::inst().gem(), false);
  gold->SetValue(Player::inst().gold(), false);
  GameEvent::On(GameEvent::GEM, EventListener::Of<&ResBar::UpdateGem>(*this), &object());
  GameEvent::On(GameEvent::GOLD, EventListener::Of<&ResBar::UpdateGold>(*this), &object());
  GameEvent::On(GameEvent::ENERGY, EventListener::Of<&ResBar::SetEnergy>(*this), &object());
}

void ResBar::SetEnergy() { energy->Format("{}/{}", Player::inst().energy(), Player::MAX_ENERGY); }

void ResBar::UpdateGold() { gold->SetValue(Player::inst().gold(), true); }

void ResBar::UpdateGem() { gem->SetValue(Player::inst().gem(), true); }

// The amount goes to the flight alone; the counters take their numbers from the profile in the
// methods above.
Task ResBar::PlayGet(int amount, Vec2 position, Ref<Image> target) {
  return FlyIcons(*this, std::move(target), amount, position);
}

}  // namespace game
