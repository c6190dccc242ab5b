#include "game/core/sdk/sdk.h"

#include <gmock/gmock.h>

#include "game/core/profile/cplayer.h"
#include "game/core/profile/crypto.h"
#include "tests/game/core/sdk/profile_fixture.h"
#include "tests/support/failing_disk.h"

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

/// The shop's grant of the first gem pack, which saves the profile.
SDK::GrantCallback GemPackGrant() {
  return [](const std::string&) { return Player::inst().BuyGemPack(0, "GEMS1") == 0; };
}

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

TEST_F(SdkTest, AnOrderIsGrantedOnceInARunHoweverOftenItIsVerified) {
  Buyer& shop = AddBuyer();
  SDK::Buy(SDK::EProduct::gem1, shop, shop.Grant());
  Paid("mine", GEMS1);
  EXPECT_THAT(TakeConfirmed(), ElementsAre("mine"));
  Paid("held", GEMS2);  // no buyer: held for the menu

  // Verifications that were under way when each was granted answer late, to buyers of the same
  // products.
  SDK::Buy(SDK::EProduct::gem2, shop, shop.Grant());
  Paid("held", GEMS2, true);
  EXPECT_THAT(TakeConfirmed(), ElementsAre("held"));
  SDK::Buy(SDK::EProduct::gem1, shop, shop.Grant());
  Paid("mine", GEMS1, true);
  EXPECT_TRUE(Waiting()) << "the buyer still waits for its own order";
  EXPECT_THAT(shop.granted, ElementsAre(GEMS1, GEMS2));
  // Confirmed again, so that a copy that the SDK cached anew leaves its cache.
  EXPECT_THAT(TakeConfirmed(), ElementsAre("mine"));

  Buyer& menu = AddBuyer();
  SDK::CheckFailOrder(menu, menu.Grant());
  EXPECT_THAT(menu.granted, IsEmpty());
  EXPECT_THAT(TakeConfirmed(), IsEmpty());
}

/// The record of granted orders is the profile's: a later run, which knows nothing of what an
/// earlier one granted, grants nothing for an order that the profile holds, and confirms it,
/// whether the SDK verified it again before the profile was loaded or once the menu asked.
TEST_F(SdkTest, AnOrderInTheProfilesRecordIsConfirmedAndNeverGrantedAgain) {
  Buyer& shop = AddBuyer();
  SDK::Buy(SDK::EProduct::gem1, shop, GemPackGrant());
  Paid("mine", GEMS1);
  EXPECT_THAT(TakeConfirmed(), ElementsAre("mine"));
  EXPECT_TRUE(CPlayer::Load("player")->HasGrantedOrder("mine")) << "saved with the gems";

  for (const bool beforeLogin : {true, false}) {
    SCOPED_TRACE(beforeLogin ? "verified before the profile was loaded" : "verified for the menu");
    harness.Launch();  // a new run on the same data folder
    Scenes::Register("Frame", [](SceneBuilder& scene) {
      scene.AddRoot("Canvas").Add<Canvas>();
      Global::Build(scene);
    });
    Scenes::Load("Frame");
    harness.Step();
    const Task load = Res::Load();
    ASSERT_TRUE(harness.RunUntil([&] { return !load.running(); }, 5));
    // The key and the analytics are the run's.
    Crypto::Configure("0123456789abcdef", "fedcba9876543210");
    platform::CurrentPhone().analytics = &analytics;
    Kelm::KelmStaticParams::Current().TDAppID = "reports";
    // The store handed it over again, or it was verified again.
    if (beforeLogin) Paid("mine", GEMS1, true);
    Player::Init("player");
    ASSERT_TRUE(Player::inst().HasGrantedOrder("mine")) << "the profile of the first run";
    analytics.Take();
    const int gems = Player::inst().gem();
    Buyer& menu = AddBuyer();
    SDK::CheckFailOrder(menu, GemPackGrant());
    if (!beforeLogin) Paid("mine", GEMS1, true);
    EXPECT_EQ(Player::inst().gem(), gems);
    EXPECT_THAT(TakeConfirmed(), ElementsAre("mine")) << "so that it leaves the SDK's cache";
    Paid("next-" + std::to_string(beforeLogin), GEMS1, true);  // the menu goes on to the next order
    EXPECT_EQ(Player::inst().gem(), gems + 120);
  }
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

TEST_F(SdkBeforeLogin, GoodsThatCantBeSavedAreShownButNotConfirmedNorGrantedAgain) {
  enum class Cause { WrongKeyLength, FailingDisk };
  for (const Cause cause : {Cause::WrongKeyLength, Cause::FailingDisk}) {
    SCOPED_TRACE(static_cast<int>(cause));
    Crypto::Configure(cause == Cause::WrongKeyLength ? "0123456789" : "0123456789abcdef",
                      "fedcba9876543210");
    const std::string order = "paid-" + std::to_string(static_cast<int>(cause));
    Player::Init("player-" + std::to_string(static_cast<int>(cause)));
    std::optional<test::FailingDisk> disk;
    if (cause == Cause::FailingDisk) disk.emplace(test::DiskStep::Write);
    Buyer& shop = AddBuyer();
    SDK::Buy(SDK::EProduct::gem1, shop, GemPackGrant());
    Paid(order, GEMS1);
    EXPECT_EQ(Player::inst().gem(), 120) << "the player has the goods in this run";
    EXPECT_FALSE(Waiting());
    EXPECT_THAT(TakeConfirmed(), IsEmpty()) << "left cached for a run that can save them";

    // Verified again in this run, it is neither handed to the menu nor granted to a new buyer.
    Buyer& menu = AddBuyer();
    SDK::CheckFailOrder(menu, menu.Grant());
    Paid(order, GEMS1, true);
    EXPECT_THAT(menu.granted, IsEmpty());
    SDK::Buy(SDK::EProduct::gem1, shop, GemPackGrant());
    Paid(order, GEMS1, true);
    EXPECT_EQ(Player::inst().gem(), 120);
    EXPECT_TRUE(Waiting()) << "the buyer still waits for its own order";
    SDK::PurchaseCallback("", "GEMS1", GEMS1, false, "", false, false);
    Player::inst().Save();
    EXPECT_THAT(TakeConfirmed(), IsEmpty());
  }
}

TEST_F(SdkTest, AGrantThatCouldNotBeSavedIsConfirmedByTheSaveThatLandsIt) {
  Buyer& shop = AddBuyer();
  {
    const test::FailingDisk full(test::DiskStep::Rename);
    SDK::Buy(SDK::EProduct::gem1, shop, GemPackGrant());
    Paid("paid", GEMS1);
  }
  EXPECT_THAT(TakeConfirmed(), IsEmpty());
  Player::inst().Save();
  EXPECT_THAT(TakeConfirmed(), ElementsAre("paid"));
  Player::inst().Save();
  EXPECT_THAT(TakeConfirmed(), IsEmpty()) << "confirmed once";
  EXPECT_EQ(CPlayer::Load("player")->gem(), 120);
}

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
