/*
 * Plays a chest animation on a hidden object and lets the animation's events drive the rest:
 * "FullOpen" runs the caller's callback and "Hide" deactivates the object.
 */
#include "game/widgets/coin_chest.h"

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"

namespace game {

using namespace engine;

CoinChest& CoinChest::Build(Object& chest) {
  chest.SetSize({250, 250}).SetActive(false);
  // Added before the component, whose OnCreated binds no events when it finds no animator.
  chest.Add<Animator>(Assets::GetRig(RIG));
  return chest.Add<CoinChest>();
}

void CoinChest::OnCreated() {
  if (Animator* animator = object().TryGet<Animator>()) {
    animator->On("FullOpen", *this, [this] { FullOpen(); });
    animator->On("Hide", *this, [this] { Hide(); });
  }
}

void CoinChest::Show(std::function<void()> callback) {
  object().SetActive(true);
  onOpen = std::move(callback);
  if (Animator* animator = object().TryGet<Animator>()) animator->Play("CoinChest");
}

void CoinChest::FullOpen() {
  // Emptied before the call, so a callback that calls Show again keeps its new one.
  if (auto callback = std::exchange(onOpen, nullptr)) callback();
}

void CoinChest::Hide() { object().SetActive(false); }

}  // namespace game
