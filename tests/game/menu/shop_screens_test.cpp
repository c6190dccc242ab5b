#include <gmock/gmock.h>

#include "game/menu/popups/chest_open_layer.h"
#include "game/menu/popups/popup_chest.h"
#include "game/menu/shell/main_scene.h"
#include "game/menu/shell/res_bar.h"
#include "game/menu/shop/shop_page.h"
#include "game/widgets/reward_layer.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

using namespace engine;

/// The shop, its popups and the super chest's opening on a new profile and on one with seven-digit
/// amounts, as pictures to look at; the test itself asks only that each can be reached by taps.
class ShopScreensTest : public MenuTest {
 protected:
  void ShootTheShop(const std::string& profile) {
    EnterMenu();
    TapAt("BottomMenu/Tab_Shop");
    ShopPage& shop = *scene().shopPage();
    for (int step = 0; step <= 5; ++step) {
      shop.scrollRect->SetVerticalPosition(1 - step / 5.0f);
      harness.Run(0.3);
      Shoot(profile + "_shop_" + std::to_string(step));
    }
    TapAt("ResBar/Energy");
    ASSERT_TRUE(scene().GetPopup(MainScene::POPUP_BUYENERGY)->object().active());
    Shoot(profile + "_energy");
    TapAt("Popups/PopupBuyEnergy/Root/Button_Close");

    shop.JumpToChest();
    harness.Run(0.3);
    harness.Tap(shop.scrollRect->content().At("Chest/Cards/Exquisite/Icon"));
    harness.Run(0.4);
    ASSERT_TRUE(scene().GetPopup(MainScene::POPUP_CHEST_DETAIL)->object().active());
    Shoot(profile + "_chest_detail");
    TapAt("Popups/PopupChestDetail/Root/Contents/Row/Blue");
    ASSERT_TRUE(scene().GetPopup(MainScene::POPUP_CHEST_QUALITY)->object().active());
    Shoot(profile + "_chest_quality");
    TapAt("Popups/PopupChestQuality/Root/Button_Confirm");
    TapAt("Popups/PopupChestDetail/Root/Button_Close");
    harness.Tap(shop.scrollRect->content().At("ChestHeader/Button_Info"));
    harness.Run(0.4);
    ASSERT_TRUE(scene().GetPopup(MainScene::POPUP_CHEST_LEVEL)->object().active());
    Shoot(profile + "_chest_level");
    TapAt("Popups/PopupChestLevel/Root/Button_Close");

    shop.JumpToBottom();
    harness.Run(0.3);
    harness.Tap(shop.scrollRect->content().At("Gems/RemoveAD/Button"));
    harness.Run(0.4);
    Shoot(profile + "_remove_ads");
    TapAt("Popups/PopupRemoveAD/Root/Button_Close");
  }
};

TEST_F(ShopScreensTest, NewProfile) { ShootTheShop("new"); }

TEST_F(ShopScreensTest, HighestProfile) {
  MaxProfile();
  EditProfile([](UserData& user) {
    user.shop.chest_level = 10;
    user.shop.chest_exp = 0;
  });
  ShootTheShop("max");
  // The richest player opens ten super chests.
  ShopPage& shop = *scene().shopPage();
  shop.scrollRect->SetVerticalPosition(0.45f);
  harness.Run(0.3);
  harness.Tap(shop.scrollRect->content().At("SuperChest/Open10"));
  ASSERT_TRUE(scene().chestOpenLayer->playing());
  harness.Run(2);
  Shoot("max_super_chest");
  // The tenth chest, of the top level, holds the most kinds of fragment.
  harness.Run(21.4);
  ASSERT_TRUE(scene().chestOpenLayer->playing());
  Shoot("max_super_chest_last");
  harness.Tap(scene().chestOpenLayer->clickText->object());
  harness.Run(1);
  ASSERT_TRUE(scene().rewardLayer->object().active());
  Shoot("max_super_chest_skipped");
  harness.Run(3);
  Shoot("max_super_chest_settled");
}

}  // namespace
}  // namespace game
