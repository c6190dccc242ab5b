#include "game/menu/shell/res_bar.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/flow/sequence.h"
#include "engine/scene/scenes.h"
#include "game/core/events/game_event.h"
#include "game/core/profile/player.h"

namespace game {

using namespace engine;

namespace {

constexpr float SCATTER_SECONDS = 0.1f;
constexpr float HOVER_SECONDS = 0.2f;

}  // namespace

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

Task ResBar::PlayGet(int amount, Vec2 position, Ref<Image> target) {
  Object* root = Scenes::Find("Canvas");
  if (!root || !target) co_return;
  const Vec2 start = root->WorldToLocal(position);
  const Vec2 end = root->WorldToLocal(target->object().worldPosition());
  const int copies = std::min(amount, MAX_FLYING);
  for (int i = 0; i < copies && target; ++i) {
    Object& copy = root->AddChild("FlyIcon").SetSize(target->object().size());
    copy.Add<Image>(target->sprite()).SetCatchesPointer(false);
    copy.SetLocalPosition(start);
    const float r1 = Random::Value();
    const float r2 = Random::Value();
    const Vec2 mid = start + Vec2((r1 - 0.5f) * SCATTER, (r2 - 0.5f) * SCATTER);
    Ref<Object> flying = copy;
    Sequence(copy)
        .MoveTo(mid, SCATTER_SECONDS)
        .Wait(HOVER_SECONDS)
        .MoveTo(end, glm::length(end - mid) / FLY_SPEED)
        .Call([flying] {
          if (flying) flying->Destroy();
        });
    co_await NextFrame();
  }
}

}  // namespace game
