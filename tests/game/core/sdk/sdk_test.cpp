#include "game/core/sdk/sdk.h"

#include <gmock/gmock.h>

#include "tests/game/core/sdk/profile_fixture.h"

namespace game {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* GEMS1 = "com.quillmoor.gems1";
constexpr const char* GEMS2 = "com.quillmoor.gems2";

/// A screen that buys, noting what it is given and granting as it is told.
class Buyer : public Component {
 public:
  SDK::GrantCallback Grant() {
    return [this](const std::string& productId) {
      granted.push_back(productId);
      return grants;
    };
  }
  std::vector<std::string> granted;
  bool grants = true;
};

class SdkTest : public ProfileTest {
 protected:
  explicit SdkTest(bool logIn = true) : ProfileTest(logIn) {}
  Buyer& AddBuyer() { return canvas().AddChild("Buyer").Add<Buyer>(); }
  static void Paid(const std::string& order, const std::string& productId,
                   bool alreadyExists = false) {
    SDK::PurchaseCallback(order, "name of " + productId, productId, !alreadyExists, "",
                          alreadyExists, false);
  }
  static bool Waiting() { return Global::instance()->wait->parent()->active(); }
  /// The orders confirmed to the SDK since the last call.
  std::vector<std::string> TakeConfirmed() {
    std::vector<std::string> orders;
    for (const RecordingAnalytics::Call& event : analytics.TakeEvents()) {
      if (event.name == "IAP_Checking_Order")
        orders.push_back(event.properties.value("order_id", ""));
    }
    return orders;
  }
};

TEST_F(SdkTest, ABuyerIsAnsweredOnlyForItsProductAndAnyOtherPaidOrderWaitsForTheMenu) {
  Buyer& shop = AddBuyer();
  SDK::Buy(SDK::EProduct::gem1, shop, shop.Grant());
  EXPECT_TRUE(Waiting());

  Paid("other", GEMS2);  // an older order, verified again meanwhile
  EXPECT_THAT(shop.granted, IsEmpty());
  EXPECT_TRUE(Waiting());
  Paid("mine", GEMS1, true);  // already known to the server, still paid
  EXPECT_THAT(shop.granted, ElementsAre(GEMS1));
  EXPECT_FALSE(Waiting());
  EXPECT_THAT(TakeConfirmed(), ElementsAre("mine"));

  Buyer& menu = AddBuyer();
  SDK::CheckFailOrder(menu, menu.Grant());
  EXPECT_THAT(menu.granted, ElementsAre(GEMS2));
  EXPECT_THAT(TakeConfirmed(), ElementsAre("other"));
  // The order is handed over once; the next check asks the SDK's cache.
  SDK::CheckFailOrder(menu, menu.Grant());
  EXPECT_THAT(menu.granted, ElementsAre(GEMS2));
}

TEST_F(SdkTest, OnlyGrantedGoodsAreConfirmedAndAGoneScreenGrantsNothing) {
  Buyer& shop = AddBuyer();
  shop.grants = false;  // a pack already sold today
  SDK::Buy(SDK::EProduct::starter_pack_1, shop, shop.Grant());
  Paid("refused", "com.quillmoor.dailydeal");
  EXPECT_THAT(shop.granted, ElementsAre("com.quillmoor.dailydeal"));
  EXPECT_THAT(TakeConfirmed(), IsEmpty());

  Buyer& gone = AddBuyer();
  SDK::Buy(SDK::EProduct::gem1, gone, gone.Grant());
  gone.object().Destroy();
  Paid("late", GEMS1);
  EXPECT_FALSE(Waiting());
  EXPECT_THAT(TakeConfirmed(), IsEmpty());

  Buyer& menu = AddBuyer();
  SDK::CheckFailOrder(menu, menu.Grant());
  EXPECT_THAT(menu.granted, ElementsAre(GEMS1));
  EXPECT_THAT(TakeConfirmed(), ElementsAre("late"));
}

TEST_F(SdkTest, AFailedPurchaseOnlyEndsTheWait) {
  Buyer& shop = AddBuyer();
  SDK::Buy(SDK::EProduct::gem3, shop, shop.Grant());
  SDK::PurchaseCallback("", "GEMS3", "com.quillmoor.gems3", false, "", false, false);
  EXPECT_FALSE(Waiting());
  EXPECT_THAT(shop.granted, IsEmpty());
  SDK::CheckFailOrder(shop, shop.Grant());
  EXPECT_THAT(shop.granted, IsEmpty());
}

TEST_F(SdkTest, TheMenuWaitsThroughFailedVerificationsForAPaidOrder) {
  Buyer& menu = AddBuyer();
  SDK::CheckFailOrder(menu, menu.Grant());
  // The server is down: the cached order's verification fails, and is retried.
  SDK::PurchaseCallback("cached", "GEMS2", GEMS2, false, "", false, false);
  EXPECT_THAT(menu.granted, IsEmpty());
  Paid("cached", GEMS2, true);
  EXPECT_THAT(menu.granted, ElementsAre(GEMS2));
  EXPECT_THAT(TakeConfirmed(), ElementsAre("cached"));
}

TEST_F(SdkTest, RemovingAdsTakesEffectWithoutABuyerAndThenRewardsComeAtOnce) {
  int completions = 0;
  int failures = 0;
  Buyer& screen = AddBuyer();
  Paid("ads", "com.quillmoor.removeads");
  EXPECT_TRUE(Player::inst().removeAd());
  ASSERT_NE(global().Find("Toast"), nullptr);
  EXPECT_EQ(global().At("Toast/Text").Get<Label>().text(), "Remove AD Success");
  // The menu has no goods of its own for it, and the order is confirmed all the same.
  Buyer& menu = AddBuyer();
  menu.grants = false;
  SDK::CheckFailOrder(menu, menu.Grant());
  EXPECT_THAT(TakeConfirmed(), ElementsAre("ads"));

  SDK::ShowRewardedAD(
      SDK::KelmRVPos::RV_Energy, screen, [&] { ++completions; }, [&] { ++failures; });
  SDK::ShowRewardedAD(SDK::KelmRVPos::RV_Sweep, screen, {});
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(failures, 0);
}

class SdkBeforeLogin : public SdkTest {
 protected:
  SdkBeforeLogin() : SdkTest(false) {}
};

TEST_F(SdkBeforeLogin, ARemovalOfAdvertisementsPaidBeforeTheProfileTakesEffectAtTheMenu) {
  // The store hands an unfinished purchase over while the player is still logging in.
  Paid("ads", "com.quillmoor.removeads");
  Player::Init("player");
  EXPECT_FALSE(Player::inst().removeAd());

  Buyer& menu = AddBuyer();
  menu.grants = false;
  SDK::CheckFailOrder(menu, menu.Grant());
  EXPECT_TRUE(Player::inst().removeAd());
  EXPECT_THAT(TakeConfirmed(), ElementsAre("ads"));
}

TEST_F(SdkTest, ProductsHaveTheirStoreIdsAndDisplayNames) {
  EXPECT_EQ(SDK::ProductID(SDK::EProduct::starter_pack_1), "com.quillmoor.dailydeal");
  EXPECT_EQ(SDK::ProductName(SDK::EProduct::starter_pack_1), "Starter Pack l");
  EXPECT_EQ(SDK::ProductName(SDK::EProduct::remove_ads), "Remove Ads");
  EXPECT_EQ(SDK::Name(SDK::KelmRVPos::RV_Energy), "RV_Energy");
  EXPECT_EQ(SDK::Name(SDK::KelmIVPos::IV_SelectSkill), "IV_SelectSkill");
}

}  // namespace
}  // namespace game
