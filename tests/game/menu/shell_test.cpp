/*
 * Tests the frame around the menu's pages: which page opens, how tabs and resource buttons switch
 * between them, and what tutorials, owed orders, settings and the energy countdown do on top. Most
 * tests shape the profile, load the menu, tap by path and then read the scene, the profile or the
 * preferences. The page to open and the tutorial due are settled when the menu loads, so tests of
 * these load it again after each edit. Where a widget reads the profile later, the edit is made
 * with the menu open.
 */
#include <functional>

#include "engine/application.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/sdk.h"
#include "game/menu/equipment/equip_items.h"
#include "game/menu/equipment/equip_page.h"
#include "game/menu/equipment/popup_equip_detail.h"
#include "game/menu/shell/bottom_menu.h"
#include "game/menu/shell/energy_countdown.h"
#include "game/menu/shell/main_scene.h"
#include "game/menu/shell/res_bar.h"
#include "game/menu/shop/shop_page.h"
#include "game/widgets/guide_layer.h"
#include "game/widgets/item_widget.h"
#include "game/widgets/reward_container.h"
#include "game/widgets/reward_layer.h"
#include "sdk/core/kelm_static_params.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::UnorderedElementsAre;

class ShellTest : public MenuTest {
 protected:
  int Pref(const char* key) { return Application::preferences().GetInt(key); }
  // A page counts as shown only when fully opaque and open to input, so one that is still fading
  // does not pass.
  bool Shown(int page) {
    const CanvasGroup& group = *scene().pages[static_cast<size_t>(page)];
    return group.alpha() == 1 && group.interactable();
  }
};

TEST_F(ShellTest, TheMenuOpensOnTheChapterPageWithTheOthersHidden) {
  EnterMenu();
  EXPECT_EQ(scene().menu->currentActive, MainScene::PAGE_BATTLE);
  for (int page = 0; page < MainScene::PAGE_COUNT; ++page)
    EXPECT_EQ(Shown(page), page == MainScene::PAGE_BATTLE) << page;
  EXPECT_EQ(At("ResBar/Energy/Text").Get<Label>().text(), "30/30");
}

TEST_F(ShellTest, TabsSwitchPagesAndTheHeroTabWaitsForChapterFour) {
  EnterMenu();
  TapAt("BottomMenu/Tab_Equip");
  EXPECT_TRUE(Shown(MainScene::PAGE_EQUIP));
  EXPECT_FALSE(Shown(MainScene::PAGE_BATTLE));
  EXPECT_FLOAT_EQ(scene().menu->focus->anchoredPosition().x, 216);

  // A tap on the locked tab changes no page and raises one toast.
  TapAt("BottomMenu/Tab_Hero");
  EXPECT_EQ(scene().menu->currentActive, MainScene::PAGE_EQUIP);
  EXPECT_THAT(Toasts(), ElementsAre(BottomMenu::HERO_LOCKED_TEXT));

  // The menu stays loaded here: the tab looks at the profile when it is tapped, so the same tap
  // now gets through.
  EditProfile([](UserData& user) {
    for (int id = 1; id <= 4; ++id)
      user.chapter.items.push_back({.id = id, .wave = 10, .reward = 0, .sweep = 0, .passed = true});
  });
  TapAt("BottomMenu/Tab_Hero");
  EXPECT_TRUE(Shown(MainScene::PAGE_HERO));
}

TEST_F(ShellTest, TheResourceBarOpensTheShopAtItsPacksAndTheShopTabSaysSo) {
  EnterMenu();
  // On the second pass the shop is already active, so this also shows that the entry changes
  // without a change of page.
  for (const auto& [button, entry] : {std::pair{"ResBar/Gem", "Gems"}, {"ResBar/Gold", "Coins"}}) {
    TapAt(button);
    EXPECT_TRUE(Shown(MainScene::PAGE_SHOP)) << button;
    EXPECT_EQ(ShopPage::entry(), entry);
  }
  // The shop's own tab, though active already, still names its entry.
  TapAt("BottomMenu/Tab_Shop");
  EXPECT_EQ(ShopPage::entry(), "Shop");
  EXPECT_EQ(scene().menu->currentActive, MainScene::PAGE_SHOP);

  TapAt("ResBar/Energy");
  EXPECT_TRUE(scene().GetPopup(MainScene::POPUP_BUYENERGY)->object().active());
}

TEST_F(ShellTest, TheEquipmentTutorialStartsOnlyBeforeAnyLevelUp) {
  // The sword, in the bag, has the fragments for its next level.
  EditProfile([](UserData& user) { user.equips[0].frg = 100; });
  EnterMenu();
  EXPECT_EQ(scene().menu->currentActive, MainScene::PAGE_EQUIP);
  // The page has pointed the tutorial's first step at the sword's card.
  EXPECT_EQ(scene().equipPage()->guideEquip, 0);
  EXPECT_EQ(scene().guideEquipLayer->step, 0);
  // Showing the first step does not mark the tutorial as done; the key stays at 0.
  EXPECT_EQ(Pref(MainScene::GUIDE_EQUIP_KEY), 0);

  // One level-up on another item is enough to end the matter: the sword still has its fragments,
  // yet the next load opens the chapter page and sets the key to 1.
  EditProfile([](UserData& user) { user.equips[1].lv = 2; });
  EnterMenu();
  EXPECT_EQ(scene().menu->currentActive, MainScene::PAGE_BATTLE);
  EXPECT_EQ(Pref(MainScene::GUIDE_EQUIP_KEY), 1);
}

TEST_F(ShellTest, TheEquipmentTutorialPointsAtTheCardAndItsTapOpensTheDetails) {
  // The boomerang's card is made in the tenth frame of the page's build, after the page shows.
  EditProfile([](UserData& user) {
    // Ids run from 101 in list order, so index 9 is the item 110 looked for below. With the sword
    // out of the bag, the boomerang is the one to point at.
    user.equips[0].inbag = 0;
    user.equips[9].inbag = 1;
    user.equips[9].frg = 100;
  });
  Scenes::Load(MainScene::SCENE);
  harness.Run(0.6);
  GuideLayer& guide = *scene().guideEquipLayer;
  ASSERT_EQ(guide.step, 0);
  // The hole lies over the boomerang's card.
  Object* card = nullptr;
  // Items that are not on show can carry the same id, so only one active in the whole hierarchy is
  // taken.
  for (const Ref<EquipItem>& item : Scenes::Find("Canvas")->FindAllBelow<EquipItem>())
    if (item->sid() == 110 && item->object().activeInHierarchy()) card = &item->object();
  ASSERT_NE(card, nullptr);
  const Object& hole = guide.GetStep(1).clip();
  // The card's centre is taken from its rectangle, because its position alone is that of the pivot
  // and need not be the middle.
  EXPECT_NEAR(glm::distance(hole.worldPosition(), card->LocalToWorld() * card->rect().center()), 0,
              1);

  // One tap has to do both things: move the tutorial on and open the details of that very item.
  harness.Tap(*card);
  harness.Run(0.3);
  EXPECT_EQ(guide.step, 1);
  EXPECT_TRUE(scene().equipDetail->object().active());
  EXPECT_EQ(scene().equipDetail->item->sid(), 110);
}

TEST_F(ShellTest, TheChestTutorialOpensTheShopOnceAtExactlyThreeChapters) {
  // Four comes first to show that a count past three neither opens the shop nor uses up the
  // tutorial's single showing. The list is cleared in each round, so the second really has three.
  for (int passed : {4, 3}) {
    EditProfile([passed](UserData& user) {
      user.chapter.items.clear();
      for (int id = 1; id <= passed; ++id)
        user.chapter.items.push_back(
            {.id = id, .wave = 10, .reward = 0, .sweep = 0, .passed = true});
    });
    EnterMenu();
    EXPECT_EQ(scene().menu->currentActive,
              passed == 3 ? MainScene::PAGE_SHOP : MainScene::PAGE_BATTLE)
        << passed;
  }
  EXPECT_EQ(Pref(MainScene::GUIDE_CHEST_KEY), 1);
  // Three chapters are still passed, so only the key now keeps the shop from opening again.
  EnterMenu();
  EXPECT_EQ(scene().menu->currentActive, MainScene::PAGE_BATTLE);
}

TEST_F(ShellTest, AnUndeliveredOrderIsGrantedByItsProduct) {
  EnterMenu();
  struct Case {
    SDK::EProduct product;
    bool granted;
    int gems;
  };
  // The basic starter pack can be bought once; its second order grants nothing.
  for (const Case& order :
       {Case{SDK::EProduct::gem3, true, 1800}, Case{SDK::EProduct::starter_pack_1, true, 500},
        Case{SDK::EProduct::starter_pack_1, false, 0}, Case{SDK::EProduct::remove_ads, false, 0}}) {
    // Read anew for each order, since the gems of earlier ones stay: the checks compare what a
    // single order added.
    const int before = Player::inst().gem();
    const std::string& id = SDK::ProductID(order.product);
    EXPECT_EQ(scene().GrantFailOrder(id), order.granted) << id;
    EXPECT_EQ(Player::inst().gem() - before, order.gems) << id;
    EXPECT_EQ(scene().rewardLayer->object().active(), order.gems > 0) << id;
    // Hidden by hand, so that the next order's check sees whether that order brought the layer up.
    scene().rewardLayer->object().SetActive(false);
  }
  EXPECT_FALSE(Player::inst().removeAd()) << "the wrapper's to remove";
  EXPECT_FALSE(scene().GrantFailOrder("com.example.unknown"));
}

/// Owed orders arrive one after another in a launch; the reward layer shows what each granted with
/// what the ones before it granted, until the player closes it.
TEST_F(ShellTest, EveryOwedOrderGrantedWhileTheRewardsAreUpIsShownWithThem) {
  EnterMenu();
  // Runs a second so that the tiles are built, then collects the amount on each tile under the
  // reward container.
  const auto shown = [this] {
    harness.Run(1);
    std::vector<std::string> amounts;
    for (const Ref<ItemWidget>& tile :
         scene().rewardLayer->container->object().FindAllBelow<ItemWidget>()) {
      amounts.push_back(tile->amount->text());
    }
    return amounts;
  };
  ASSERT_TRUE(scene().GrantFailOrder(SDK::ProductID(SDK::EProduct::gem1)));
  EXPECT_THAT(shown(), ElementsAre("x120"));
  ASSERT_TRUE(scene().GrantFailOrder(SDK::ProductID(SDK::EProduct::gem2)));
  EXPECT_THAT(shown(), UnorderedElementsAre("x120", "x800"));
  ASSERT_TRUE(scene().GrantFailOrder(SDK::ProductID(SDK::EProduct::starter_pack_1)));
  // The pack's energy and gems, and its fragments spread over the equipment.
  EXPECT_THAT(shown(), IsSupersetOf({"x120", "x800", "x30", "x500"}));
  // 120 + 800 + 500: showing the earlier rewards again does not grant them again.
  EXPECT_EQ(Player::inst().gem(), 1420);

  // Closing the layer ends the collection, so the next order appears alone.
  TapAt("RewardLayer");
  EXPECT_FALSE(scene().rewardLayer->object().active());
  ASSERT_TRUE(scene().GrantFailOrder(SDK::ProductID(SDK::EProduct::gem3)));
  EXPECT_THAT(shown(), ElementsAre("x1800")) << "the orders before were seen";
}

TEST_F(ShellTest, TheSettingsButtonOpensSwitchesThatFlipTheSoundsAtOnceAndThePrivacyPage) {
  // The two switches start in opposite states, so each kind of start is covered.
  Global::SetMusicMute(true);
  Global::SetSFXMute(false);
  EnterMenu();
  TapAt("Pages/BattlePage/Button_Setting");
  harness.Run(0.3);
  ASSERT_TRUE(scene().GetPopup(MainScene::POPUP_SETTING)->object().active());
  struct Switch {
    const char* path;
    std::function<bool()> muted;
  };
  for (const Switch& entry : {Switch{"Popups/PopupSetting/Root/Group_List/Music/Switch",
                                     [] { return Global::MusicMute(); }},
                              Switch{"Popups/PopupSetting/Root/Group_List/SFX/Switch",
                                     [] { return Global::SFXMute(); }}}) {
    // Two taps take each switch through both states and back to where it began. The look is
    // compared with the state before each tap: a muted switch reads OFF, with its handle at -56
    // and no fill.
    for (int tap = 0; tap < 2; ++tap) {
      const Object& toggle = At(entry.path);
      const bool muted = entry.muted();
      EXPECT_EQ(toggle.At("Handle/TextState").Get<Label>().text(), muted ? "OFF" : "ON");
      EXPECT_EQ(toggle.At("Handle").localPosition().x, muted ? -56 : 56) << entry.path;
      EXPECT_EQ(toggle.At("Fill").active(), !muted) << entry.path;
      TapAt(entry.path);
      EXPECT_EQ(entry.muted(), !muted) << entry.path;
    }
  }

  EXPECT_THAT(harness.host.openedUrls, IsEmpty());
  // Without an address, or without a browser, the player is told that the page can't be opened.
  TapAt("Popups/PopupSetting/Root/Button_Privacy");
  EXPECT_THAT(Toasts(), ElementsAre("The privacy policy can't be opened here"));
  // Long enough for the first toast to go; otherwise the check for no toasts after the page opens
  // would find it.
  harness.Run(3);
  Kelm::KelmStaticParams::Current().PrivacyUrl = "https://quillmoor.com/privacy";
  TapAt("Popups/PopupSetting/Root/Button_Privacy");
  EXPECT_THAT(harness.host.openedUrls, ElementsAre("https://quillmoor.com/privacy"));
  EXPECT_THAT(Toasts(), IsEmpty());
  // The address is still set, so this time the toast comes from the host's refusal to open it.
  harness.host.opensUrls = false;
  TapAt("Popups/PopupSetting/Root/Button_Privacy");
  EXPECT_THAT(Toasts(), ElementsAre("The privacy policy can't be opened here"));
}

TEST_F(ShellTest, TheEnergyCountdownComesBackWhenEnergyIsSpentAndStopsAtZero) {
  EnterMenu();
  Object& label = At("ResBar/Energy/Countdown");
  // Energy is full at 30 of 30, so there is no next point to count down to.
  EXPECT_FALSE(label.active());
  Player::inst().SubEnergy(5);
  harness.Step();
  EXPECT_TRUE(label.active());
  EXPECT_EQ(label.Get<Label>().text(), "20:00");
  EXPECT_EQ(At("ResBar/Energy/Text").Get<Label>().text(), "25/30");
  harness.Run(2);
  EXPECT_EQ(label.Get<Label>().text(), "19:58");

  // Set to zero directly, in place of a wait of twenty minutes; the further 2.5 seconds show that
  // the text does not run below zero.
  label.Get<EnergyCountdown>().countdown = 0;
  harness.Run(2.5);
  EXPECT_EQ(label.Get<Label>().text(), "00:00");
}

TEST_F(ShellTest, PagesThatScrollToTheirTopKeepClearOfTheEnergyCountdown) {
  EnterMenu();
  // The label shows only while energy is short, so some is spent to put it where the pages must
  // keep clear of it.
  Player::inst().SubEnergy(5);
  harness.Step();
  const Object& label = At("ResBar/Energy/Countdown");
  ASSERT_TRUE(label.active());
  // World y grows upwards, so the label's `min.y` is its lower edge and each page's `max.y` may
  // not lie above it.
  const float bottom = label.LocalToWorld().Bounds(label.rect()).min.y;
  for (const char* page : {"ShopPage", "EquipPage"}) {
    const Object& view = At(std::string("Pages/") + page + "/Scroll");
    EXPECT_LE(view.LocalToWorld().Bounds(view.rect()).max.y, bottom) << page;
  }
}

TEST_F(ShellTest, AGainFliesAtMostTenCopiesOnePerFrame) {
  EnterMenu();
  // Counts the icons that hang directly under the canvas, adding one for each name that matches.
  const auto flying = [&] {
    int copies = 0;
    for (int i = 0; i < Scenes::Find("Canvas")->childCount(); ++i)
      copies += Scenes::Find("Canvas")->child(i).name() == "FlyingIcon";
    return copies;
  };
  // No gain gives no icon, a small one gives an icon for each gem, and 250 is cut to ten.
  for (const auto& [amount, copies] : {std::pair{0, 0}, {3, 3}, {250, 10}}) {
    scene().resbar->PlayGetGem(amount, {540, 1080});
    // At one icon a frame, twelve frames are enough to launch ten, and none has landed yet. The
    // two seconds after the check let them all land, so the next amount starts from none.
    harness.Step(12);
    EXPECT_EQ(flying(), copies) << amount;
    harness.Run(2);
    EXPECT_EQ(flying(), 0);
  }
}

TEST_F(ShellTest, TheEquipmentBadgeShowsWhileSomeLevelUpIsPaidForButNotAtTheLastLevel) {
  EnterMenu();
  Object& badge = At("BottomMenu/Tab_Equip/Icon/Alert");
  EXPECT_FALSE(badge.active());
  // Item 102 stands at index 1, and its number of table rows is its last level.
  const int last = static_cast<int>(Res::TbEquip().Get(102).Level.size());
  EditProfile([last](UserData& user) {
    user.equips[1].lv = last;
    user.equips[1].frg = 1000;
  });
  // Saving the profile does not refresh the badge, so the menu is asked to look again after each
  // edit.
  scene().menu->CheckEquipAlert();
  harness.Step();
  EXPECT_FALSE(badge.active());
  // The item at its last level keeps its 1000 fragments, so the badge that now appears is due to
  // the first item alone.
  EditProfile([](UserData& user) { user.equips[0].frg = 5; });
  scene().menu->CheckEquipAlert();
  harness.Step();
  EXPECT_TRUE(badge.active());
}

}  // namespace
}  // namespace game
