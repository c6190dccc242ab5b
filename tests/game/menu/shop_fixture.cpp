/*
 * Enters the menu scene by a tap on the shop tab and reads results back from the live object tree.
 * Lookups start from the scene loaded at that moment, so a card reference taken before Reopen must
 * be fetched again afterwards.
 */
#include "tests/game/menu/shop_fixture.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "game/menu/shell/main_scene.h"
#include "game/widgets/reward_layer.h"

namespace game {

using namespace engine;

namespace {

// Naming the member through a derived class satisfies protected access, while the pointer's type
// still belongs to Player, so it applies to any Player.
struct Access : Player {
  static UserData& Of(Player& player) { return player.*(&Access::user_); }
};

}  // namespace

ShopTest::ShopTest() {
  Scenes::Register(MainScene::SCENE, MainScene::BuildScene);
  Reopen();
}

UserData& ShopTest::user() { return Access::Of(Player::inst()); }

void ShopTest::Reopen() {
  Scenes::Load(MainScene::SCENE);
  harness.Run(0.6);
  harness.Tap(Scenes::Find("Canvas")->At("BottomMenu/Tab_Shop"));
  harness.Run(0.5);
  // Toasts and events caused by opening the menu are dropped, so a test sees only its own.
  TakeToasts();
  analytics.Take();
}

MainScene& ShopTest::scene() const { return *MainScene::Find(); }

ShopPage& ShopTest::shop() const { return *scene().shopPage(); }

Object& ShopTest::Card(const std::string& path) const {
  return shop().scrollRect->content().At(path);
}

std::string ShopTest::Text(const std::string& path) const { return Card(path).Get<Label>().text(); }

void ShopTest::Tap(const Object& object) {
  ScrollView& view = *shop().scrollRect;
  if (object.FindAbove<ScrollView>() == &view) {
    const float depth = view.content().worldPosition().y - object.worldPosition().y;
    const float room = view.object().size().y;
    const float most = view.content().size().y - room;
    if (most > 0) {
      // Centres the object where the ends allow. Position 1 is the top: content 3000, view 1000
      // and depth 1700 give offset 1200 of 2000, so position 0.4.
      const float offset = std::clamp(depth - room / 2, 0.0f, most);
      view.SetVerticalPosition(1 - offset / most);
    }
    harness.Step();
  }
  harness.Tap(object);
  harness.Step();
}

std::vector<std::string> ShopTest::TakeToasts() {
  std::vector<std::string> texts;
  // Going backwards keeps the indices still to visit valid after Destroy; inserting at the front
  // restores child order.
  for (int i = global().childCount() - 1; i >= 0; --i) {
    Object& child = global().child(i);
    if (child.name() != "Toast") continue;
    texts.insert(texts.begin(), child.At("Text").Get<Label>().text());
    child.Destroy();
  }
  return texts;
}

std::vector<std::string> ShopTest::TakeEventNames() {
  std::vector<std::string> names;
  for (const RecordingAnalytics::Call& event : analytics.TakeEvents()) names.push_back(event.name);
  return names;
}

bool ShopTest::RewardsShown() const { return scene().rewardLayer->object().activeInHierarchy(); }

}  // namespace game
