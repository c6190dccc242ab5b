// The shipped content, followed from the code that asks for it: every chapter's waves and enemies,
// every equipment's merge rows and skills, and every sprite, rig and sound that the code names.

#include <set>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/anim/rig.h"
#include "engine/assets/assets.h"
#include "game/bag/bag_block.h"
#include "game/battle/equipment/equip.h"
#include "game/battle/world/world.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/profile/player.h"
#include "game/core/profile/user_data.h"
#include "game/core/resources/res.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/core/profile/profile_fixture.h"

namespace game::test {
namespace {

using engine::Assets;
using engine::LogLevel;

constexpr int POUCH = 100;
/// The records of the chapter table; later chapters cycle through them.
constexpr int TABLE_CHAPTERS = 12;

std::string Missing(const engine::Sprite* sprite) { return sprite ? "" : "missing"; }

/// A battle of `chapter` with these equipment kinds in the bag at level `lv`.
BattleSetup SetupWith(const std::vector<int>& ids, int lv) {
  BattleSetup setup = BattleSetup::WithDefaultActors();
  for (const int id : ids) setup.equipsInBag[id] = EquipData{id, lv, 0, 1};
  return setup;
}

std::vector<int> AllEquipIds() {
  std::vector<int> ids;
  for (const cfg::Equip& equip : Res::TbEquip().DataList()) {
    if (equip.Id != POUCH) ids.push_back(equip.Id);
  }
  return ids;
}

using ShippedContent = ProfileTest;

TEST_F(ShippedContent, EveryChapterHasItsWavesWhoseEnemiesAndTheirSplitsExist) {
  Player::Init("test");
  std::set<std::string> maps;
  int mostExperience = 0;
  for (int chapter = 1; chapter <= TABLE_CHAPTERS; ++chapter) {
    SCOPED_TRACE(fmt::format("chapter {}", chapter));
    const cfg::Chapter& record = Res::GetChapter(chapter);
    EXPECT_NO_THROW(Assets::GetPicture("Assets/Res/Map/" + record.Icon + ".png"));
    EXPECT_NO_THROW(Assets::GetPicture("Assets/Res/Picture/Battle_" + record.Map + ".png"));
    maps.insert(record.Map);

    ::test::RecordingView view;
    World world(view);
    world.Init(chapter, SetupWith({}, 1), [](bool) {});
    ASSERT_EQ(world.waves().size(), static_cast<size_t>(ChapterData::ChapterWaveAmount(chapter)));
    // The most experience a chapter gives: every enemy and every split killed, with the bonus.
    world.ApplySkill(1015);
    for (const int waveId : world.waves()) {
      SCOPED_TRACE(fmt::format("wave {}", waveId));
      const cfg::Wave* wave = nullptr;
      ASSERT_NO_THROW(wave = &Res::TbWave().Get(waveId));
      world.enemySpawner().SetWave(chapter, *wave);
      EXPECT_FALSE(world.enemySpawner().wave().empty());
      std::vector<Enemy*> due;
      for (const int sid : world.enemySpawner().wave()) {
        ASSERT_NO_THROW(due.push_back(&world.enemySpawner().SpawnEnemy(sid))) << sid;
      }
      while (!due.empty()) {
        Enemy& enemy = *due.back();
        due.pop_back();
        const size_t before = world.childEnemies().size();
        ASSERT_NO_THROW(world.DamageEnemy(enemy, LARGEST_INT, false)) << enemy.sid;
        const std::vector<Enemy*>& children = world.childEnemies();
        due.insert(due.end(), children.begin() + static_cast<std::ptrdiff_t>(before),
                   children.end());
      }
    }
    mostExperience = std::max(mostExperience, view.expGained);
  }
  EXPECT_GE(maps.size(), 4u);
  // A battle starts at level 1; each further record is the experience that reaches it.
  int levels = 0;
  for (const cfg::ExpLv& level : Res::TbExpLv().DataList()) levels += level.Exp;
  EXPECT_GT(mostExperience, 0);
  EXPECT_GE(levels, mostExperience);
  EXPECT_THAT(Logged(LogLevel::Error), testing::IsEmpty());
}

TEST_F(ShippedContent, EveryEquipmentLevelHasItsMergeRowSkillsAndPictures) {
  Player::Init("test");
  for (const cfg::Equip& equip : Res::TbEquip().DataList()) {
    SCOPED_TRACE(equip.NameEN);
    EXPECT_EQ(Missing(Res::GetUISprite(cfg::ToString(equip.Block))), "") << "footprint";
    for (int mlv = 1; mlv <= 4; ++mlv) {
      EXPECT_EQ(Missing(Res::GetEquipSprite(equip.Res, mlv)), "") << "bag piece " << mlv;
    }
    if (equip.Id == POUCH) continue;
    EXPECT_EQ(equip.Level.size(), 20u);
    for (int lv = 1; lv <= static_cast<int>(equip.Level.size()); ++lv) {
      SCOPED_TRACE(fmt::format("level {}", lv));
      EXPECT_EQ(Missing(Res::GetEquipIcon(equip.Res, lv)), "");
      EXPECT_EQ(Missing(Res::GetEquipIcon(equip.Res, Res::GetEquipIconLevel(lv))), "");
      ::test::RecordingView view;
      World world(view);
      ASSERT_NO_THROW(world.Init(1, SetupWith({equip.Id}, lv), [](bool) {}));
      for (int mlv = 1; mlv <= 4; ++mlv) {
        EXPECT_NO_THROW(
            Equip::Create(1, equip.Id, mlv, world.GetEquipMergeData(equip.Id, mlv), equip));
      }
    }
    // Every skill the equipment can unlock is in the pool once its top level is reached.
    ::test::RecordingView view;
    World world(view);
    world.Init(1, SetupWith({equip.Id}, static_cast<int>(equip.Level.size())), [](bool) {});
    std::vector<int> unlocked;
    EquipData::GetUnlockSkill(equip.Id, static_cast<int>(equip.Level.size()), unlocked);
    EXPECT_EQ(unlocked.size(), 4u);
    for (const int skill : unlocked) {
      EXPECT_TRUE(std::ranges::any_of(world.allSkill(), [skill](auto& e) {
        return e.first == skill;
      })) << skill;
    }
  }
  for (const cfg::Skill& skill : Res::TbSkill().DataList()) {
    EXPECT_EQ(Missing(Res::GetSkillIcon(skill.Id)), "") << skill.Id;
  }
  for (const cfg::EQuality quality :
       {cfg::EQuality::GREEN, cfg::EQuality::BLUE, cfg::EQuality::PURPLE}) {
    EXPECT_EQ(Missing(Res::GetQualityCard(quality)), "");
    EXPECT_EQ(Missing(Res::GetQualityBg(quality)), "");
  }
  for (const int type : {GameItem::GOLD, GameItem::GEM, GameItem::ENERGY, GameItem::MEAT,
                         GameItem::HERO_FRAGMENTS}) {
    EXPECT_EQ(Missing(Res::GameItemIcon({type, 0})), "") << type;
  }
}

TEST_F(ShippedContent, EveryBulletThatFliesHasAPictureAtItsMergeLevel) {
  Player::Init("test");
  const engine::Atlas& battle = Assets::GetAtlas("Assets/Res/Battle.spriteatlasv2");
  const std::vector<int> ids = AllEquipIds();
  std::set<std::pair<int, int>> fired;
  // Each kind alone in the bag, as the hero takes one weapon's turn at a time.
  for (const int id : ids) {
    for (int mlv = 1; mlv <= 4; ++mlv) {
      ::test::RecordingView view;
      World world(view);
      bool cleared = true;
      world.Init(1, SetupWith({id}, 1), [&cleared](bool victory) { cleared = victory; });
      const std::vector<BagEquipEntry> bag = {{1, id, mlv}};
      for (int64_t frame = 0; frame < 60 * 40 && world.state != World::State_Defeat; ++frame) {
        if (cleared) {
          if (world.nextWaveIndex == static_cast<int>(world.waves().size())) break;
          cleared = false;
          world.NextWave(bag, {}, {});
        }
        world.Tick(1.f / 60, frame);
        if (std::ranges::any_of(world.bullets(), [](const Bullet* b) { return b->equip; })) {
          fired.emplace(id, mlv);
          break;
        }
      }
    }
  }
  std::set<int> kinds;
  for (const auto& [sid, lv] : fired) {
    kinds.insert(sid);
    const std::string& res = Res::TbEquip().Get(sid).Res;
    // A bullet that looks the same at every merge level has one picture, without the level.
    const bool oneLook = BulletSpawner::BulletSid(sid, 1) == BulletSpawner::BulletSid(sid, 4);
    const std::string name = oneLook ? "Bullet_" + res : fmt::format("Bullet_{}{}", res, lv);
    EXPECT_EQ(Missing(battle.Find(name)), "") << name;
  }
  EXPECT_EQ(Missing(battle.Find("Bullet_IceFragment")), "");
  // Every kind that aims at an enemy shoots, but the storm cane, whose lightning strikes.
  int aiming = 0;
  for (const int id : ids) {
    if (Res::TbEquip().Get(id).Target != cfg::EEquipTarget::SELF) ++aiming;
  }
  EXPECT_EQ(static_cast<int>(kinds.size()), aiming - 1) << testing::PrintToString(kinds);
  EXPECT_EQ(fired.size(), 4 * kinds.size());
}

TEST_F(ShippedContent, EveryActorAndEffectHasARigAndEverySoundItsClip) {
  // The hero, the two chests, the boss banner, the merge flash and the five battle effects, then
  // every enemy.
  std::vector<std::string> rigs = {"Hero",  "SuperChest",    "CoinChest", "BossWave", "EquipMerge",
                                   "Death", "PoisonExplode", "FireBoom",  "Quake",    "Thunder"};
  for (const EnemyTemplate& look : BattleSetup::WithDefaultActors().enemyTemplates) {
    rigs.push_back(look.name);
  }
  for (const std::string& rig : rigs) {
    EXPECT_NO_THROW(Assets::GetRig("Assets/Res/Rigs/" + rig + ".json")) << rig;
  }
  std::vector<AudioManager::AudioItem> sounds;
  ASSERT_NO_THROW(sounds = AudioManager::BattleSounds());
  EXPECT_EQ(sounds.size(), GAME_AUDIO_NAMES.size());
  // The menu's clips and the two music loops.
  for (const char* name : {"click", "buy_blueprint", "buy_chest", "buy_energy", "buy_gem",
                           "buy_gold", "equip_level_up", "hero_level_up", "open_chest", "reward",
                           "shop_refresh", "music_menu", "music_battle"}) {
    EXPECT_NO_THROW(Assets::GetAudio(fmt::format("Assets/Res/Audio/{}.wav", name))) << name;
  }
}

// The rules of the tables that the game relies on.

TEST_F(ShippedContent, TheStartingBagHoldsTheTutorialsEquipmentWithRoomToSpare) {
  // The five pieces of the tutorial, on the starting 3 x 3 cells.
  std::vector<BlockShape> shapes;
  int cells = 0;
  for (const int id : {102, 101, 105, 104, POUCH}) {
    const auto [type, dir] = BagBlock::ConfigBlockInfo(Res::TbEquip().Get(id).Block);
    shapes.push_back(BagBlock::GetBlockDelts(type, dir));
    cells += static_cast<int>(shapes.back().size());
  }
  EXPECT_LT(cells, 9);
  std::array<bool, 9> taken{};
  const std::function<bool(size_t)> place = [&](size_t next) {
    if (next == shapes.size()) return true;
    for (int origin = 0; origin < 9; ++origin) {
      std::vector<int> at;
      for (const glm::ivec2 delta : shapes[next]) {
        const int x = origin % 3 + delta.x;
        const int y = origin / 3 + delta.y;
        if (x > 2 || y > 2 || taken[static_cast<size_t>(x + 3 * y)]) break;
        at.push_back(x + 3 * y);
      }
      if (at.size() != shapes[next].size()) continue;
      for (const int cell : at) taken[static_cast<size_t>(cell)] = true;
      if (place(next + 1)) return true;
      for (const int cell : at) taken[static_cast<size_t>(cell)] = false;
    }
    return false;
  };
  EXPECT_TRUE(place(0));
}

TEST_F(ShippedContent, ANewProfileHasEveryQualityAndItsDailyOffers) {
  Player::Init("test");
  Player& player = Player::inst();
  for (const auto& [quality, ids] : player.UnlockedEquips()) {
    SCOPED_TRACE(cfg::ToString(quality));
    EXPECT_FALSE(ids.empty());
    for (const int id : ids) EXPECT_LE(id, 110);
  }
  std::set<int> unlocked;
  for (const auto& [quality, ids] : player.UnlockedEquips())
    unlocked.insert(ids.begin(), ids.end());
  EXPECT_EQ(unlocked.size(), 10u);
  for (const ShopData::Blueprint& offer : player.RefreshShopBlueprints()) {
    EXPECT_EQ(offer.sold, 0);
    EXPECT_GT(offer.amount, 0);
  }
  EXPECT_THAT(Logged(LogLevel::Error), testing::IsEmpty());
}

TEST_F(ShippedContent, EverySkillDescriptionUsesEachOfItsValuesOnce) {
  for (const cfg::Skill& skill : Res::TbSkill().DataList()) {
    const auto values = std::ranges::count(skill.Param, '|') + 1;
    for (int n = 0; n < 3; ++n) {
      const auto uses = [&skill](const std::string& mark) {
        int count = 0;
        for (size_t at = skill.DescEN.find(mark); at != std::string::npos;
             at = skill.DescEN.find(mark, at + 1)) {
          ++count;
        }
        return count;
      };
      EXPECT_EQ(uses(fmt::format("{{{}}}", n)), n < values ? 1 : 0) << skill.Id << " " << n;
    }
  }
}

TEST_F(ShippedContent, TheSkillChoiceNeverRunsDryAndEverySkillApplies) {
  Player::Init("test");
  ::test::RecordingView view;
  World world(view);
  // The fullest pool: every kind at its top level.
  world.Init(5, SetupWith(AllEquipIds(), 20), [](bool) {});
  std::vector<BagEquipEntry> bag;
  for (const int id : AllEquipIds()) bag.push_back({static_cast<int>(bag.size()) + 1, id, 1});
  world.NextWave(bag, {}, {});
  // Far more choices than a chapter's levels; each takes the first of the three offered.
  for (int choice = 0; choice < 200; ++choice) {
    const std::vector<int> offered = world.RandomSkill();
    ASSERT_EQ(offered.size(), 3u) << "choice " << choice;
    EXPECT_NO_THROW(world.SelectSkill(offered.front()));
  }
}

}  // namespace
}  // namespace game::test
