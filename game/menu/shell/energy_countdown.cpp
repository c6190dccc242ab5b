#include "game/menu/shell/energy_countdown.h"

#include "engine/scene/object.h"
#include "game/core/events/game_event.h"
#include "game/core/profile/player.h"

namespace game {

using namespace engine;

namespace {

constexpr float TICK_SECONDS = 1;

EventListener Listener(EnergyCountdown& countdown) {
  return EventListener::Of<&EnergyCountdown::Set>(countdown);
}

}  // namespace

void EnergyCountdown::OnCreated() {
  // Listened to from creation, not only while shown: a label that hid itself at full energy must
  // come back when energy is spent with the menu open.
  GameEvent::On(GameEvent::ENERGY, Listener(*this));
}

void EnergyCountdown::OnRemoved() { GameEvent::Off(GameEvent::ENERGY, Listener(*this)); }

void EnergyCountdown::OnStarted() {
  text = object().TryGet<Label>();
  Set();
}

void EnergyCountdown::Set() {
  const Player& player = Player::inst();
  if (!player.energyFull()) {
    countdown = player.energyCountdown();
    object().SetActive(true);
  } else {
    object().SetActive(false);
  }
}

void EnergyCountdown::OnShown() {
  ticking_.Cancel();
  ticking_ = InvokeRepeating(*this, 0, TICK_SECONDS, [this] { UpdateSecond(); });
}

void EnergyCountdown::OnHidden() { ticking_.Cancel(); }

void EnergyCountdown::UpdateSecond() {
  if (countdown < 0) countdown = 0;
  if (text) text->Format("{:02}:{:02}", countdown / 60, countdown % 60);
  --countdown;
}

}  // namespace game
