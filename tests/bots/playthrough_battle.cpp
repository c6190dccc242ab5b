// The battle as the bot plays it: the bag between waves, the skill choices, and the result.

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/flow/sequence.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas_group.h"
#include "game/bag/bag_container.h"
#include "game/bag/bag_equip.h"
#include "game/bag/bag_panel.h"
#include "game/bag/bag_storage.h"
#include "game/battle/popups/battle_popups.h"
#include "game/battle/scene/war_scene.h"
#include "game/battle/skill/skill_layer.h"
#include "game/battle/world/world.h"
#include "game/core/resources/res.h"
#include "game/menu/shell/main_scene.h"
#include "game/widgets/coin_chest.h"
#include "game/widgets/guide_layer.h"
#include "game/widgets/result_layer.h"
#include "tests/bots/playthrough_bot.h"

namespace bots {

using namespace engine;
using game::BagEquip;
using game::BagItem;
using game::BagPanel;
using game::BagPart;
using game::BagPartTemplate;
using game::World;

namespace {

/// A wave that lasts longer than this is a stuck battle.
constexpr double WAVE_LIMIT_SECONDS = 15 * 60;
/// Paid refills a bag phase may take, so that a bag with no room does not spend for nothing.
constexpr int REFILLS_PER_PHASE = 6;
/// Actions in one bag phase before it counts as stuck.
constexpr int ACTIONS_PER_PHASE = 80;
constexpr int MAX_MERGE = 4;
/// A wave in which no enemy falls or comes for this long is at a standstill.
constexpr int STALEMATE_SECONDS = 120;

/// How much a player wants a piece in the bag: its merge level, the pouch a little less, since its
/// coins only buy refills.
int Worth(const BagEquip& equip) {
  return equip.lv * 10 - (equip.sid == BagPanel::POUCH_ID ? 15 : 0);
}

/// The origin cell of the footprint that covers these cells: its lowest column and row.
glm::ivec2 OriginOf(const std::vector<int>& cells) {
  glm::ivec2 origin{BagPanel::MX, BagPanel::MY};
  for (int cell : cells) {
    const auto [x, y] = BagPanel::Index2XY(cell);
    origin = glm::min(origin, glm::ivec2{x, y});
  }
  return origin;
}

/// The cells of a footprint at an origin; empty when a cell falls off the grid.
std::vector<int> CellsAt(const BagItem& item, glm::ivec2 origin) {
  std::vector<int> cells;
  for (const glm::ivec2& delt : item.blockDelts) {
    const glm::ivec2 cell = origin + delt;
    if (!BagPanel::XYValid(cell.x, cell.y)) return {};
    cells.push_back(BagPanel::XY2Index(cell.x, cell.y));
  }
  return cells;
}

/// How much a skill is worth to a player who reads its card: quality first, then what it does for
/// a bag that fights. Skills that do nothing for this bag, or that slow a weapon, come last.
int SkillWorth(int id) {
  const cfg::Skill& skill = game::Res::TbSkill().Get(id);
  int worth = static_cast<int>(skill.Quality) * 30;
  if (id > 10000) {
    worth += 40;
    if (id == 10304) worth -= 200;  // it slows the bow
  } else if (id <= 1003) {
    worth += 35;  // attack
  } else if (id <= 1006) {
    worth += 30;  // cooldowns
  } else if (id <= 1009) {
    worth += 25;  // health
  } else if (id == 1017) {
    worth += 35;  // a merge level
  } else if (id == 1010 || id == 1015) {
    worth += 15;
  }
  return worth;
}

}  // namespace

game::WarScene& PlaythroughBot::war() const {
  Object* canvas = Scenes::Find("Canvas");
  auto* scene = canvas ? canvas->TryGet<game::WarScene>() : nullptr;
  if (!scene) throw BotFault("the battle is not on the screen");
  return *scene;
}

BagPanel& PlaythroughBot::bag() const { return *war().bag; }

bool PlaythroughBot::BagShown() const {
  const game::WarScene& scene = war();
  return scene.world().state == World::State_Ready && scene.bagGroup->interactable() &&
         scene.bagGroup->alpha() == 1 && !scene.coinChest->object().active() &&
         !IsTweening(scene.bag->container->root());
}

bool PlaythroughBot::PlayBattle(int chapter, double& lowestHealth, int& reached) {
  WaitFor(
      [] {
        Object* canvas = Scenes::Find("Canvas");
        return Scenes::currentName() == game::WarScene::SCENE && canvas &&
               canvas->TryGet<game::WarScene>();
      },
      60, "the battle to load");
  ++battles_;
  // The double speed, once a player has it, plays the same battle in half the time.
  if (war().switchSpeedEnable && war().world().timeScale() == 1) {
    Tap(war().timeScaleButton->object());
    Run(0.2);
  }
  const auto resultShown = [this] { return war().resultLayer->object().active(); };
  for (int wave = 1; !resultShown(); ++wave) {
    WaitFor([&] { return BagShown() || resultShown(); }, 30, "the bag after a wave");
    if (resultShown()) break;
    PlayBagPhase(wave);
    if (!FightWave(wave, lowestHealth)) {
      // Given up: the menu comes back without a result.
      reached = wave;
      WaitFor([] { return Scenes::currentName() == game::MainScene::SCENE; }, 30,
              "the menu after giving up");
      return false;
    }
  }
  reached = war().world().nextWaveIndex;
  Run(1.5);
  const bool won = war().resultLayer->victory->activeInHierarchy();
  Shot(fmt::format("chapter{}_{}", chapter, won ? "won" : "lost"));
  if (!LeaveResult()) throw BotFault("the result of the battle can't be left");
  return won;
}

void PlaythroughBot::PlayBagPhase(int wave) {
  // The shelf fills 0.35 s after the bag shows, and the tutorial moves on 0.7 s after it.
  Run(0.9);
  skipped_.clear();
  game::WarScene& scene = war();
  const bool guiding = bag().guiding();
  if (!style_.tutorialPiecesOnly || guiding) {
    int refills = 0;
    for (int action = 0; action < ACTIONS_PER_PHASE; ++action) {
      CloseEquipDetail();
      if (UseShelf()) continue;
      const bool free = scene.freeRefreshAmount > 0;
      const bool tutorialAsks = guiding && bag().guiding();
      if (refills >= REFILLS_PER_PHASE && !tutorialAsks) break;
      if (style_.tutorialPiecesOnly && !tutorialAsks) break;
      if (!free && scene.world().coin < game::WarScene::REFRESH_PRICE) break;
      Tap(bag().refreshWithCoin->object());
      Run(0.5);
      skipped_.clear();
      ++refills;
    }
  }
  CloseEquipDetail();
  Shot(fmt::format("battle{}_wave{}_bag", battles_, wave));
}

void PlaythroughBot::CloseEquipDetail() {
  // A drag that barely moves is a tap, which shows the piece's detail over the bag.
  game::EquipDetailLayer* detail = war().equipDetailLayer.get();
  if (detail && detail->object().activeInHierarchy()) {
    Tap(detail->GetRoot().At("Button_Close"));
    Run(0.4);
  }
}

bool PlaythroughBot::UseShelf() {
  const std::vector<Ref<BagItem>> shelf = bag().storage->items;
  const auto skipped = [this](const BagItem* item) {
    return std::find(skipped_.begin(), skipped_.end(), item) != skipped_.end();
  };
  // Pieces of bag first, while they can still be laid: more room is worth most.
  for (const Ref<BagItem>& item : shelf) {
    auto* part = item ? dynamic_cast<BagPartTemplate*>(item.get()) : nullptr;
    if (part && !part->ad && !skipped(part) && TryEnlarge()) return true;
  }
  // Then equipment, the highest levels first, and the pouch last.
  std::vector<BagEquip*> equips;
  for (const Ref<BagItem>& item : shelf) {
    auto* equip = item ? dynamic_cast<BagEquip*>(item.get()) : nullptr;
    if (equip && !skipped(equip)) equips.push_back(equip);
  }
  std::stable_sort(equips.begin(), equips.end(),
                   [](const BagEquip* a, const BagEquip* b) { return Worth(*a) > Worth(*b); });
  for (BagEquip* equip : equips) {
    if (TryEquip(*equip)) return true;
    skipped_.push_back(equip);
  }
  return TryMergeOnShelf();
}

bool PlaythroughBot::TryEquip(BagEquip& equip) {
  const game::BagContainer& container = *bag().container;
  const Ref<BagEquip> held = equip;
  // An equal piece in the bag: drop it exactly on that one.
  if (equip.lv < MAX_MERGE) {
    for (const Ref<BagEquip>& placed : container.equips) {
      if (!placed || placed->sid != equip.sid || placed->lv != equip.lv) continue;
      DragTo(equip, OriginOf(placed->cellIndexList));
      return !held;
    }
  }
  // Free cells: where it touches the most of the bag's edges and pieces, to leave room whole.
  const auto state = [&](int cell) { return container.states[static_cast<size_t>(cell)]; };
  std::optional<glm::ivec2> best;
  int bestScore = INT_MIN;
  // Failing that, cells of one weaker piece: the player swaps it out to the shelf.
  std::optional<glm::ivec2> swap;
  int swapWorth = Worth(equip) - 5;
  for (int y = 0; y < BagPanel::MY; ++y) {
    for (int x = 0; x < BagPanel::MX; ++x) {
      const std::vector<int> cells = CellsAt(equip, {x, y});
      if (cells.empty()) continue;
      bool free = true;
      bool inBag = true;
      int covered = 0;  // the one piece the footprint would push out
      bool onePiece = true;
      int score = 0;
      for (int cell : cells) {
        const int s = state(cell);
        if (s < 0) inBag = false;
        if (s != 0) free = false;
        if (s > 0) {
          if (covered != 0 && covered != s) onePiece = false;
          covered = s;
        }
        BagPanel::WalkNearCell(cell, [&](int near) {
          if (std::find(cells.begin(), cells.end(), near) == cells.end() && state(near) != 0)
            ++score;
        });
      }
      if (!inBag) continue;
      if (free && score > bestScore) {
        bestScore = score;
        best = glm::ivec2{x, y};
      }
      if (!free && onePiece && covered > 0) {
        for (const Ref<BagEquip>& placed : container.equips) {
          if (placed && placed->id == covered && Worth(*placed) < swapWorth) {
            swapWorth = Worth(*placed);
            swap = glm::ivec2{x, y};
          }
        }
      }
    }
  }
  if (best) {
    DragTo(equip, *best);
  } else if (swap && !style_.tutorialPiecesOnly) {
    DragTo(equip, *swap);
  } else {
    return false;
  }
  return std::any_of(container.equips.begin(), container.equips.end(),
                     [&](const Ref<BagEquip>& placed) { return placed.get() == held.get(); });
}

bool PlaythroughBot::TryMergeOnShelf() {
  const std::vector<Ref<BagItem>> shelf = bag().storage->items;
  for (size_t a = 0; a < shelf.size(); ++a) {
    auto* first = shelf[a] ? dynamic_cast<BagEquip*>(shelf[a].get()) : nullptr;
    if (!first || first->lv >= MAX_MERGE) continue;
    for (size_t b = a + 1; b < shelf.size(); ++b) {
      auto* second = shelf[b] ? dynamic_cast<BagEquip*>(shelf[b].get()) : nullptr;
      if (!second || second->sid != first->sid || second->lv != first->lv) continue;
      const Ref<BagItem> dropped = shelf[a];
      const Ref<BagItem> target = shelf[b];
      // The shelf closes up once the first is lifted, so the second is looked for after that.
      DragToPoint(*first, [target] { return target ? target->object().localPosition() : Vec2(0); });
      return !dropped;
    }
  }
  return false;
}

bool PlaythroughBot::TryEnlarge() {
  BagPanel& panel = bag();
  BagPart* part = nullptr;
  for (const Ref<BagItem>& item : panel.storage->items) {
    auto* candidate = item ? dynamic_cast<BagPartTemplate*>(item.get()) : nullptr;
    if (candidate && !candidate->ad &&
        std::find(skipped_.begin(), skipped_.end(), candidate) == skipped_.end()) {
      part = candidate;
      break;
    }
  }
  if (!part) return false;
  const Ref<BagItem> held = *part;
  // Laid beside the bag where it touches it most, inside the grid.
  const game::BagContainer& container = *panel.container;
  const auto state = [&](int cell) { return container.states[static_cast<size_t>(cell)]; };
  std::optional<glm::ivec2> best;
  int bestScore = 0;
  for (int y = 0; y < BagPanel::MY; ++y) {
    for (int x = 0; x < BagPanel::MX; ++x) {
      const std::vector<int> cells = CellsAt(*part, {x, y});
      if (cells.empty()) continue;
      bool free = true;
      int touch = 0;
      for (int cell : cells) {
        if (state(cell) >= 0) free = false;
        BagPanel::WalkNearCell(cell, [&](int near) {
          if (state(near) >= 0) ++touch;
        });
      }
      if (free && touch > bestScore) {
        bestScore = touch;
        best = glm::ivec2{x, y};
      }
    }
  }
  skipped_.push_back(part);
  if (!best) return false;
  DragTo(*part, *best);
  // The piece joins the bag when the enlarging ends.
  if (panel.enlarge) {
    Tap(panel.enlargeButton->LocalToWorld() * panel.enlargeButton->rect().center());
    Run(0.4);
  }
  return !held;
}

void PlaythroughBot::DragTo(BagItem& item, glm::ivec2 origin) {
  // The footprint's origin cell is found from the item's view centre; this centre puts it in the
  // middle of the wanted cell. Outside enlarging the view centre is taken in the bag's own terms.
  const Vec2 cellCenter = BagPanel::CellCenter(origin.x, origin.y);
  const Vec2 center = cellCenter - item.minDelt2Center * BagPanel::CELLSIZE;
  const bool willEnlarge = dynamic_cast<BagPartTemplate*>(&item) != nullptr;
  const Vec2 shift =
      (bag().enlarge || willEnlarge) ? Vec2(0) : bag().container->activeRect().center();
  DragToPoint(item, [point = center - shift] { return point; });
}

void PlaythroughBot::DragToPoint(BagItem& item, const std::function<Vec2()>& panelPoint) {
  BagPanel& panel = bag();
  // Held by one of its pictures, which is where a finger lands on it.
  Vec2 from{0};
  if (auto* equip = dynamic_cast<BagEquip*>(&item)) {
    const Object& icon = equip->icon->object();
    from = icon.LocalToWorld() * icon.rect().center();
  } else if (auto* part = dynamic_cast<BagPart*>(&item); part && !part->icons.empty()) {
    const Object& icon = part->icons.front()->object();
    from = icon.LocalToWorld() * icon.rect().center();
  }
  harness_->Press(from);
  ++frames_;
  Step(15);  // a piece of bag opens the enlarging, which slides the bag into place
  if (panel.dragItem.get() != &item) {
    harness_->Release(from);
    ++frames_;
    skipped_.push_back(&item);
    return;
  }
  // The item follows the pointer less its grab offset, in its own scale.
  const Vec2 target = panelPoint() + panel.dragDelt * item.object().scale();
  const Vec2 to = panel.object().LocalToWorld() * target;
  for (int i = 1; i <= 6; ++i) {
    harness_->Move(glm::mix(from, to, static_cast<float>(i) / 6));
    ++frames_;
  }
  harness_->Release(to);
  ++frames_;
  Run(0.35);
}

bool PlaythroughBot::FightWave(int wave, double& lowestHealth) {
  game::WarScene& scene = war();
  Tap(bag().startButton->object());
  WaitFor([&] { return scene.world().state != World::State_Ready; }, 5, "the wave to start");
  const int limit = static_cast<int>(WAVE_LIMIT_SECONDS * 60);
  // A bag that holds nothing that hurts neither wins nor loses; a player gives such a wave up.
  size_t fewestLeft = SIZE_MAX;
  int lastProgress = 0;
  for (int frame = 0; frame < limit; ++frame) {
    if (scene.resultLayer->object().active() || BagShown()) return true;
    game::World& world = scene.world();
    const size_t left = world.enemies().size() + world.childEnemies().size() +
                        world.enemySpawner().wave().size() -
                        static_cast<size_t>(std::max(0, world.enemySpawner().enemyIndex));
    if (left < fewestLeft) {
      fewestLeft = left;
      lastProgress = frame;
    }
    if (world.state == World::State_Playing && frame - lastProgress > STALEMATE_SECONDS * 60) {
      GiveUp();
      return false;
    }
    const game::Hero& hero = world.hero();
    if (world.state == World::State_Playing && hero.maxHealth() > 0) {
      lowestHealth = std::min(lowestHealth, static_cast<double>(hero.currentHealth()) /
                                                static_cast<double>(hero.maxHealth()));
    }
    const game::SkillLayer& skills = *scene.skillLayer;
    if (skills.object().active() && !skills.items.empty()) {
      const Object& card = skills.items.front()->object();
      if (card.scale().x == 1 && !IsTweening(card)) {
        ChooseSkill();
        continue;
      }
    }
    Step();
  }
  Shot(fmt::format("battle{}_wave{}_stuck", battles_, wave));
  throw BotFault(fmt::format("wave {} did not end in {} minutes", wave, WAVE_LIMIT_SECONDS / 60));
}

void PlaythroughBot::GiveUp() {
  Shot(fmt::format("battle{}_given_up", battles_));
  Tap(Scenes::Find("Canvas")->At("TopBar/Button_Pause"));
  Run(0.6);
  game::PauseLayer& pause = *war().pauseLayer;
  if (!pause.object().activeInHierarchy()) throw BotFault("the battle can't be paused");
  Tap(pause.GetRoot().At("Button_Home"));
}

void PlaythroughBot::ChooseSkill() {
  const game::SkillLayer& skills = *war().skillLayer;
  const std::vector<int>& offer = skills.shown();
  size_t best = 0;
  for (size_t i = 1; i < offer.size() && i < skills.items.size(); ++i) {
    if (SkillWorth(offer[i]) > SkillWorth(offer[best])) best = i;
  }
  Tap(skills.items.at(best)->object());
  Run(0.2);
}

bool PlaythroughBot::LeaveResult() {
  for (int tries = 0; tries < 40; ++tries) {
    if (Scenes::currentName() == game::MainScene::SCENE) return true;
    Object* canvas = Scenes::Find("Canvas");
    game::WarScene* scene = canvas ? canvas->TryGet<game::WarScene>() : nullptr;
    if (!scene) {
      Run(0.5);
      continue;
    }
    game::ResultLayer& result = *scene->resultLayer;
    if (scene->starterPackPopup && scene->starterPackPopup->object().active()) {
      Tap(scene->starterPackPopup->GetRoot().At("Button_Close"));
    } else if (result.object().active() && result.reviveButtons->activeInHierarchy()) {
      // A revive takes an advertisement.
      Tap(result.reviveButtons->At("Button_GiveUp"));
    } else if (result.object().active() && result.claimButtons->activeInHierarchy()) {
      Tap(result.claimButtons->At("Button_Close"));
    }
    Run(0.8);
  }
  return Scenes::currentName() == game::MainScene::SCENE;
}

}  // namespace bots
