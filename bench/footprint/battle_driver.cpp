#include "bench/footprint/battle_driver.h"

#include <algorithm>
#include <csignal>
#include <utility>

#include <SDL.h>

#include "bench/footprint/process_status.h"
#include "engine/core/screen.h"
#include "engine/flow/sequence.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas_group.h"
#include "game/bag/bag_container.h"
#include "game/bag/bag_equip.h"
#include "game/bag/bag_guide.h"
#include "game/bag/bag_panel.h"
#include "game/bag/bag_storage.h"
#include "game/battle/popups/battle_popups.h"
#include "game/battle/scene/war_scene.h"
#include "game/battle/skill/skill_layer.h"
#include "game/battle/world/world.h"
#include "game/core/profile/player.h"
#include "game/menu/shell/main_scene.h"
#include "game/widgets/coin_chest.h"
#include "game/widgets/guide_layer.h"
#include "game/widgets/result_layer.h"

namespace bench {
namespace {

using namespace std::chrono_literals;
using engine::Object;
using engine::Scenes;
using game::World;

/// A screen that has not moved on by then is stuck.
constexpr auto STEP_LIMIT = 60s;
/// How long a click is given to take effect before the next is tried.
constexpr auto AFTER_TAP = 600ms;
/// The menu is read once its entrance and the loads it started are over.
constexpr auto MENU_SETTLE = 2s;

game::WarScene* War() {
  if (Scenes::currentName() != game::WarScene::SCENE) return nullptr;
  Object* canvas = Scenes::Find("Canvas");
  return canvas ? canvas->TryGet<game::WarScene>() : nullptr;
}

/// The bag phase, with the bag taking the pointer.
bool BagShown(const game::WarScene& war) {
  return war.world().state == World::State_Ready && war.bagGroup->interactable() &&
         war.bagGroup->alpha() == 1 && !war.coinChest->object().active();
}

bool Shown(const Object& object) { return object.activeInHierarchy(); }

/// Whether the bag tutorial stands at its step that asks for a refill of the shelf.
bool TutorialAsksRefill(const game::WarScene& war) {
  const game::GuideLayer* guide = war.guideLayer.get();
  if (!guide || !guide->running() || guide->step < 0 || guide->step >= std::ssize(guide->steps))
    return false;
  const engine::Ref<game::GuideStep>& step = guide->steps[static_cast<size_t>(guide->step)];
  return step && dynamic_cast<const game::GuideClickRefresh*>(step.get());
}

/// The first object of that name under `root` that is shown, searched breadth first.
const Object* FindShown(const Object& root, std::string_view name) {
  std::vector<const Object*> queue{&root};
  for (size_t i = 0; i < queue.size(); ++i) {
    const Object& object = *queue[i];
    if (!Shown(object)) continue;
    if (object.name() == name) return &object;
    for (int child = 0; child < object.childCount(); ++child) queue.push_back(&object.child(child));
  }
  return nullptr;
}

}  // namespace

BattleDriver::BattleDriver(Plan plan, int64_t sinceNs) : plan_(plan), sinceNs_(sinceNs) {}

void BattleDriver::OnPresent(SDL_Window* window) {
  const Clock::time_point now = Clock::now();
  if (windowId_ == 0) {
    firstFrameMs = MillisecondsSince(sinceNs_);
    windowId_ = SDL_GetWindowID(window);
    SDL_GetWindowSize(window, &windowSize.x, &windowSize.y);
    Enter(Step::ToBag, now);
    if (plan_.battles == 0) Finish("");
  }
  if (step_ == Step::Done) return;
  // A click or a drag goes a step a frame, as a hand would make it.
  if (!pending_.empty()) {
    for (const auto& [type, pixel] : pending_.front()) Post(type, pixel);
    pending_.pop_front();
    return;
  }
  if (now - stepStart_ > STEP_LIMIT) {
    Finish("stuck in scene \"" + Scenes::currentName() + "\" at step " +
           std::to_string(static_cast<int>(step_)) + " of battle " +
           std::to_string(menuRssKib.size() + 1));
    return;
  }
  if (now >= quietUntil_) Act(now);
}

void BattleDriver::Act(Clock::time_point now) {
  game::WarScene* war = War();
  switch (step_) {
    case Step::ToBag:
      if (!war || !BagShown(*war) || PlaceFromShelf(*war->bag, now)) return;
      // The tutorial of the first battle holds "Fight!" until the shelf has been refilled once,
      // by the green button that its step leaves open; its new pieces are then packed.
      if (TutorialAsksRefill(*war)) {
        Tap(war->bag->refreshWithCoin->object(), now);
        nextCell_ = 0;
        mergedOnto_.clear();
        return;
      }
      Tap(war->bag->startButton->object(), now);
      nextCell_ = 0;
      mergedOnto_.clear();
      Enter(Step::Fighting, now);
      return;

    case Step::Fighting: {
      if (!war) return Finish("the battle ended by itself");
      const World& world = war->world();
      if (Shown(war->resultLayer->object())) return Finish("the battle came to its result");
      // A level-up pauses the fight for the skill choice; the first card is taken.
      const game::SkillLayer& skills = *war->skillLayer;
      if (Shown(skills.object())) {
        const Object& card = skills.items.front()->object();
        if (card.scale().x == 1 && !engine::IsTweening(card)) Tap(card, now);
        return;
      }
      if (BagShown(*war)) return Tap(war->bag->startButton->object(), now);
      if (world.state == World::State_Playing && now - stepStart_ >= plan_.fightSeconds * 1s) {
        peakInBattleKib.push_back(StatusKib("VmHWM"));
        Enter(Step::Leaving, now);
      }
      return;
    }

    case Step::Leaving:
      if (game::MainScene::Find()) return Enter(Step::InMenu, now);
      if (!war) return;
      if (Shown(war->pauseLayer->object())) {
        if (const Object* home = FindShown(war->pauseLayer->object(), "Button_Home"))
          Tap(*home, now);
      } else if (war->world().state == World::State_Playing) {
        if (const Object* pause = FindShown(war->object(), "Button_Pause")) Tap(*pause, now);
      }
      return;

    case Step::InMenu: {
      game::MainScene* menu = game::MainScene::Find();
      if (!menu || now - stepStart_ < MENU_SETTLE) return;
      if (menuRssKib.size() < peakInBattleKib.size()) menuRssKib.push_back(StatusKib("VmRSS"));
      if (std::ssize(menuRssKib) >= plan_.battles) return Finish("");
      // Each battle costs energy, which would otherwise take hours to come back.
      game::Player& player = game::Player::inst();
      if (player.energy() < game::Player::CHAPTER_ENERGY)
        player.AddEnergy(game::Player::CHAPTER_ENERGY);
      if (const Object* start = FindShown(menu->object(), "Button_Start")) {
        Tap(*start, now);
        Enter(Step::ToBag, now);
      }
      return;
    }

    case Step::Done:
      return;
  }
}

void BattleDriver::Tap(const Object& object, Clock::time_point now) {
  const glm::ivec2 at = PixelOf(object.LocalToWorld() * object.rect().center());
  pending_.push_back({{SDL_MOUSEMOTION, at}, {SDL_MOUSEBUTTONDOWN, at}});
  pending_.push_back({{SDL_MOUSEBUTTONUP, at}});
  quietUntil_ = now + AFTER_TAP;
}

void BattleDriver::Drag(engine::Vec2 from, engine::Vec2 to, Clock::time_point now) {
  constexpr int STEPS = 8;
  pending_.push_back({{SDL_MOUSEMOTION, PixelOf(from)}, {SDL_MOUSEBUTTONDOWN, PixelOf(from)}});
  for (int i = 1; i <= STEPS; ++i) {
    pending_.push_back({{SDL_MOUSEMOTION, PixelOf(glm::mix(from, to, float(i) / STEPS))}});
  }
  pending_.push_back({{SDL_MOUSEBUTTONUP, PixelOf(to)}});
  quietUntil_ = now + AFTER_TAP;
}

bool BattleDriver::PlaceFromShelf(game::BagPanel& bag, Clock::time_point now) {
  const game::BagEquip* piece = nullptr;
  for (const engine::Ref<game::BagItem>& item : bag.storage->items) {
    if (!piece && item) piece = dynamic_cast<const game::BagEquip*>(item.get());
  }
  if (!piece) return false;
  // A piece dropped on an equal one merges with it, which is how a full bag takes more.
  for (const engine::Ref<game::BagEquip>& placed : bag.container->equips) {
    if (placed && placed->sid == piece->sid && placed->lv == piece->lv &&
        placed->lv < game::BagEquip::MAX_LV &&
        std::ranges::find(mergedOnto_, placed.get()) == mergedOnto_.end()) {
      mergedOnto_.push_back(placed.get());
      Drag(piece->object().worldPosition(), placed->object().worldPosition(), now);
      return true;
    }
  }
  // A piece that fits nowhere goes back to the shelf; each cell is tried once a battle.
  while (nextCell_ < game::BagPanel::CELL_AMOUNT) {
    const int cell = nextCell_++;
    if (bag.container->states[static_cast<size_t>(cell)] != game::BagPanel::CELL_IDLE) continue;
    Drag(piece->object().worldPosition(),
         bag.container->root().LocalToWorld() * game::BagPanel::CellCenter(cell), now);
    return true;
  }
  return false;
}

glm::ivec2 BattleDriver::PixelOf(engine::Vec2 point) const {
  return glm::ivec2(glm::floor(engine::Screen::FitInto(engine::Vec2(windowSize)) * point));
}

void BattleDriver::Post(uint32_t type, glm::ivec2 pixel) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion = {.type = type, .windowID = windowId_, .x = pixel.x, .y = pixel.y};
  } else {
    event.button = {
        .type = type,
        .windowID = windowId_,
        .button = SDL_BUTTON_LEFT,
        .state = static_cast<uint8_t>(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
        .clicks = 1,
        .x = pixel.x,
        .y = pixel.y};
  }
  SDL_PushEvent(&event);
}

void BattleDriver::Enter(Step step, Clock::time_point now) {
  step_ = step;
  stepStart_ = now;
}

void BattleDriver::Finish(std::string why) {
  failure = std::move(why);
  step_ = Step::Done;
  // What a user's kill does: the loop ends after this frame, and the game shuts down in order.
  std::raise(SIGTERM);
}

}  // namespace bench
