/*
 * Walks the menu by taps and saves a picture at each stop, for a new profile, a profile whose hero
 * page has just opened and a maximal one. `ShootEveryPage` does the shared round, and its prefix
 * keeps the profiles' pictures apart. One test takes no pictures: it measures the texts of the
 * pages and popups instead.
 */
#include "engine/scene/scenes.h"
#include "engine/ui/scroll_view.h"
#include "game/menu/shell/bottom_menu.h"
#include "game/menu/shell/main_scene.h"
#include "tests/game/core/ui/text_size.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

using namespace engine;
using testing::IsEmpty;

/// Every page of the menu on a new profile and on one that has done it all, as pictures to look
/// at; the test itself only asks that each page can be reached by its tab.
class MenuScreensTest : public MenuTest {
 protected:
  // The round starts and ends on the battle page, so a caller can go on with that page's buttons.
  // `TapAt` looks its path up at once, so a stop that can't be found breaks the round there.
  void ShootEveryPage(const std::string& profile) {
    EnterMenu();
    Shoot(profile + "_battle");
    const std::array<std::pair<const char*, int>, 4> tabs = {{{"Tab_Equip", MainScene::PAGE_EQUIP},
                                                              {"Tab_Hero", MainScene::PAGE_HERO},
                                                              {"Tab_Event", MainScene::PAGE_EVENT},
                                                              {"Tab_Shop", MainScene::PAGE_SHOP}}};
    for (const auto& [tab, page] : tabs) {
      TapAt(std::string("BottomMenu/") + tab);
      Shoot(profile + "_" + tab);
      if (page == MainScene::PAGE_EQUIP) {
        // The tap on the bag's first card brings up the item buttons, and their Info button opens
        // the details. These are closed again before the loop goes on to the next tab.
        harness.Tap(At("Pages/EquipPage/Scroll/Content/Bag/BagRoot").child(0));
        harness.Run(0.3);
        Shoot(profile + "_tap_menu");
        TapAt("Pages/EquipPage/ItemButtons/Root/Info");
        Shoot(profile + "_equip_detail");
        TapAt("Popups/PopupEquipDetail/Root/Button_Close");
      }
      // On a new profile the hero tab is locked and its tap leaves the equipment page active, so
      // the hero steps are left out.
      if (page == MainScene::PAGE_HERO && scene().menu->currentActive == page) {
        TapAt("Pages/HeroPage/HeroDetail/Tab_Star");
        Shoot(profile + "_hero_stars");
        // Position 0 is the end of the list; the two frames let the scroll take effect before the
        // picture.
        At("Pages/HeroPage/HeroDetail/StarSkillList").Get<ScrollView>().SetVerticalPosition(0);
        harness.Step(2);
        Shoot(profile + "_hero_stars_end");
      }
    }
    TapAt("BottomMenu/Tab_Battle");
    TapAt("Pages/BattlePage/Button_Setting");
    harness.Run(0.3);
    Shoot(profile + "_settings");
    TapAt("Popups/PopupSetting/Root/Button_Close");
    harness.Run(0.3);
    TapAt("Pages/BattlePage/Button_Prev");
    TapAt("Pages/BattlePage/ChestReward/Chest2/Button");
    Shoot(profile + "_chapter_bubble");
  }
};

// The new profile comes first because `MaxProfile` changes the saved one for good. The menu is
// then loaded again, so that the second round measures texts built from the long amounts.
TEST_F(MenuScreensTest, TextsKeepTheSmallestSizeWhereverTheyFit) {
  for (const bool highest : {false, true}) {
    if (highest) MaxProfile();
    EnterMenu();
    for (int page = 0; page < MainScene::PAGE_COUNT; ++page) {
      EXPECT_THAT(TextsBelowTheSmallestSize(scene().pages[page]->object()), IsEmpty()) << highest;
    }
    for (int popup = 0; popup < MainScene::POPUP_COUNT; ++popup) {
      Object& window = scene().GetPopup(popup)->object();
      // Activated directly, without the taps that would normally open it, and hidden again so that
      // the popups are measured one at a time.
      window.SetActive(true);
      harness.Step(2);
      EXPECT_THAT(TextsBelowTheSmallestSize(window), IsEmpty()) << highest;
      window.SetActive(false);
    }
  }
}

TEST_F(MenuScreensTest, NewProfile) {
  ShootEveryPage("new");
  TapAt("Pages/BattlePage/Button_Next");
  Shoot("new_chapter_locked");
}

// Chapters 1 to 4 passed are what opens the hero tab, and the check on the active page makes sure
// that the pictures show the hero page and not the one before.
TEST_F(MenuScreensTest, HeroJustOpened) {
  EditProfile([](UserData& user) {
    for (int id = 1; id <= 4; ++id)
      user.chapter.items.push_back({.id = id, .wave = 10, .reward = 7, .sweep = 0, .passed = true});
    user.meat = 15;
    user.hero.items[0].frg = 3;
  });
  EnterMenu();
  TapAt("BottomMenu/Tab_Hero");
  EXPECT_EQ(scene().menu->currentActive, MainScene::PAGE_HERO);
  Shoot("opened_hero_levels");
  TapAt("Pages/HeroPage/HeroDetail/Tab_Star");
  Shoot("opened_hero_stars");
}

TEST_F(MenuScreensTest, HighestProfile) {
  MaxProfile();
  ShootEveryPage("max");
  EXPECT_EQ(scene().menu->currentActive, MainScene::PAGE_BATTLE);
  // The sweep button belongs to the battle page, which is why the active page is checked first.
  TapAt("Pages/BattlePage/Button_Sweep");
  harness.Run(1);
  Shoot("max_sweep");
}

}  // namespace
}  // namespace game
