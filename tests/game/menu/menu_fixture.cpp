/*
 * Sets up what a menu test stands on and gives it short ways to act on the menu. The constructor
 * prepares the tables, the profile and the scene's registration, but no menu exists until
 * `EnterMenu` loads it. Lookups by path start at the loaded scene's canvas, so they and the taps
 * built on them come after that call. Profile changes go through `EditProfile`, which `MaxProfile`
 * uses too.
 */
#include "tests/game/menu/menu_fixture.h"

#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/ui/label.h"
#include "game/core/profile/crypto.h"
#include "game/core/resources/res.h"
#include "game/core/time/time_util.h"
#include "game/menu/shell/main_scene.h"

namespace game {

using namespace engine;

namespace {

/// Gives a test's write access to the profile: the tree that `Player` holds.
class ProfileEditor : public Player {
 public:
  static UserData& Of(Player& player) { return static_cast<ProfileEditor&>(player).user_; }
};

}  // namespace

MenuTest::MenuTest() {
  // The task is kept and the harness run until it ends, since `MaxProfile` and the tests read
  // `Res` directly.
  const Task load = Res::Load();
  EXPECT_TRUE(harness.RunUntil([&] { return !load.running(); }, 10));
  Crypto::Configure("0123456789abcdef", "fedcba9876543210");
  Player::Init("menu");
  Scenes::Register(MainScene::SCENE, MainScene::BuildScene);
}

MenuTest::~MenuTest() = default;

void MenuTest::EnterMenu() {
  Scenes::Load(MainScene::SCENE);
  harness.Run(0.6);  // Sixteen cards, one a frame, and the pictures.
}

MainScene& MenuTest::scene() const { return *MainScene::Find(); }

Object& MenuTest::At(const std::string& path) const { return Scenes::Find("Canvas")->At(path); }

void MenuTest::TapAt(const std::string& path) {
  harness.Tap(At(path));
  harness.Run(0.3);
}

// Edits the live tree, then saves it. An open menu is not told, so a test reloads it or asks the
// part concerned to look again.
void MenuTest::EditProfile(const std::function<void(UserData&)>& edit) {
  edit(ProfileEditor::Of(Player::inst()));
  Player::inst().Save();
}

void MenuTest::Shoot(const std::string& name) {
  const std::filesystem::path folder = test::BuildFolder() / "screenshots" / "menu";
  std::filesystem::create_directories(folder);
  harness.Screenshot().SavePng(folder / (name + ".png"));
}

// Only direct children of the global object count, in child order; with no toast up the list is
// empty.
std::vector<std::string> MenuTest::Toasts() const {
  std::vector<std::string> texts;
  for (int i = 0; i < global().childCount(); ++i) {
    const Object& child = global().child(i);
    if (child.name() == "Toast") texts.push_back(child.At("Text").Get<Label>().text());
  }
  return texts;
}

void MenuTest::RemoveAds() { Player::inst().RemoveAD(); }

void MenuTest::MaxProfile() {
  EditProfile([](UserData& user) {
    user.gold = 9'876'543;
    user.gem = 8'765'432;
    user.meat = 7'654'321;
    user.energy = 12;  // With the countdown to the next point showing.
    user.energyTime = TimeUtil::now() - 300;
    for (EquipData& equip : user.equips) {
      // Levels count from 1, so the number of rows is the last level: a table of 30 rows gives
      // level 30.
      equip.lv = static_cast<int>(Res::TbEquip().Get(equip.id).Level.size());
      equip.frg = 1'234'567;
    }
    for (HeroData::Item& hero : user.hero.items) {
      hero.star = 8;
      hero.lv = HeroData::MaxLv(8);
      hero.frg = 2'345'678;
    }
    // Cleared first, so that the twelve chapters don't stand beside entries with the same ids.
    user.chapter.items.clear();
    for (int id = 1; id <= 12; ++id) {
      user.chapter.items.push_back({.id = id,
                                    .wave = ChapterData::ChapterWaveAmount(id),
                                    .reward = 7,
                                    .sweep = 0,
                                    .passed = true});
    }
  });
}

}  // namespace game
