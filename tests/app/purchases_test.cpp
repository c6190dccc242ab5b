// The game's purchases on the simulated phone, from the button to the confirmed delivery.

#include <gmock/gmock.h>

#include "game/core/frame/global.h"
#include "game/core/sdk/sdk.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "tests/app/plain_launch.h"

namespace app {
namespace {

using namespace engine;
using game::SDK;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* GEMS2 = "com.quillmoor.gems2";

class Purchases : public PlainLaunch {
 protected:
  void Launch(const std::string& store) {
    Boot(R"({"sandbox": {"sign_in": "accept", "store": ")" + store + R"("}})");
    ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "War"; }));
    screen = Scenes::AddRoot("Shop");
    // The store answers purchases once it has listed its products; one that is unavailable never
    // lists them.
    if (store == "unavailable") return;
    ASSERT_TRUE(
        StepUntil([] { return KelmSDKManager::Instance().GetProductInfoByID(GEMS2).has_value(); }));
  }
  SDK::GrantCallback Grant() {
    return [this](const std::string& productId) {
      granted.push_back(productId);
      return true;
    };
  }
  static bool Waiting() { return Scenes::Find("Global/Wait") != nullptr; }

  Ref<Object> screen;
  std::vector<std::string> granted;
};

TEST_F(Purchases, APaidProductIsGrantedOnceAndNotHandedOverAgain) {
  Launch("accept");
  SDK::Buy(SDK::EProduct::gem2, *screen, Grant());
  EXPECT_TRUE(Waiting());
  ASSERT_TRUE(StepUntil([] { return !Waiting(); }));
  EXPECT_THAT(granted, ElementsAre(GEMS2));

  // Confirmed: neither the menu of this run nor that of the next finds it undelivered.
  SDK::CheckFailOrder(*screen, Grant());
  harness->Run(2);
  harness->Launch();
  ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "Main"; }));
  screen = Scenes::AddRoot("Menu");
  SDK::CheckFailOrder(*screen, Grant());
  harness->Run(2);
  EXPECT_THAT(granted, ElementsAre(GEMS2));
}

TEST_F(Purchases, AnOrderPaidAfterItsScreenWasGoneReachesTheMenuOfTheNextLaunch) {
  Launch("accept");
  SDK::Buy(SDK::EProduct::gem2, *screen, Grant());
  screen->Destroy();
  ASSERT_TRUE(StepUntil([] { return !Waiting(); }));
  EXPECT_THAT(granted, IsEmpty());

  harness->Launch();
  ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "Main"; }));
  screen = Scenes::AddRoot("Menu");
  SDK::CheckFailOrder(*screen, Grant());
  ASSERT_TRUE(StepUntil([this] { return !granted.empty(); }));
  EXPECT_THAT(granted, ElementsAre(GEMS2));
}

TEST_F(Purchases, AStoreThatCannotSellOnlyEndsTheWait) {
  for (const char* store : {"decline", "unavailable"}) {
    Launch(store);
    SDK::Buy(SDK::EProduct::remove_ads, *screen, Grant());
    ASSERT_TRUE(StepUntil([] { return !Waiting(); })) << store;
    EXPECT_THAT(granted, IsEmpty()) << store;
  }
}

}  // namespace
}  // namespace app
