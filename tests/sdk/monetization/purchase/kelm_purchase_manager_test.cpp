/*
 * Takes purchases from the buy button to the game's confirmation, against a sandbox store and a
 * publisher's server that can be stopped or silenced. An order is cached first, then verified by
 * the server, then answered to the game, and it leaves the cache when the game confirms it. The
 * tests cut this path at different steps, relaunch, and expect the order to arrive after all. Two
 * tables at the end check the receipt parser and the verdict on a server answer without a store.
 */
#include "sdk/monetization/purchase/kelm_purchase_manager.h"

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/storage/save_store.h"
#include "sandbox/server/publisher_server.h"
#include "sandbox/store/sandbox_billing.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_tools.h"
#include "tests/sdk/monetization/purchase/purchase_fixture.h"
#include "tests/support/failing_disk.h"

namespace Kelm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Server = sandbox::PublisherServer;

class Purchases : public test::SdkOnPhone {
 protected:
  KelmPurchaseManager& manager() { return KelmPurchaseManager::Instance(); }
  // Also reaches the server after Stop, which is how the tests start it again.
  Server& server() { return *Server::Running(); }

  /// What the game does at its first menu entry: it asks for the undelivered orders.
  void EnterMenu() { KelmSDKManager::Instance().ReadFailOrderId(); }

  /// All log lines so far, of every level.
  std::string WholeLog() {
    std::string all;
    for (auto level :
         {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error}) {
      for (const std::string& line : harness.log.Take(level)) all += line + "\n";
    }
    return all;
  }
};

TEST_F(Purchases, APaidOrderStaysCachedUntilTheGameConfirmsIt) {
  Start();
  const test::PurchaseResult paid = Buy(GEMS, "chest-7");
  EXPECT_TRUE(paid.purchaseResult);
  EXPECT_FALSE(paid.orderAlreadyExists);
  EXPECT_EQ(paid.productId, GEMS);
  EXPECT_EQ(paid.productName, "Gems");
  EXPECT_EQ(paid.gameExtra, "chest-7");
  EXPECT_THAT(CachedOrders(), ElementsAre(paid.orderId));
  EXPECT_THAT(analytics.Names(), testing::IsSupersetOf({"Client_Finish_Channel",
                                                        "IAP_SDK_Save_Order", "IAP_Success"}));
  // The publisher's server on this phone says that the order was a test.
  EXPECT_EQ(analytics.Last("IAP_Success")["is_sandbox"], "yes");

  // No player has signed in, and the store keeps the ids it was given with the purchase.
  const sandbox::StorePurchase sold = *phone().billing().ledger()->Find(paid.orderId);
  EXPECT_EQ(sold.obfuscatedAccountId, "user_id_null");
  EXPECT_EQ(sold.obfuscatedProfileId, "chest-7");

  // With the debug log on, neither the receipt nor its purchase token is written anywhere.
  const std::string& token = sold.purchaseToken;
  const std::string log = WholeLog();
  // Shows that the purchase was logged at all; without this the missing token in the next check
  // would prove nothing.
  EXPECT_THAT(log, testing::HasSubstr("[iap] Purchase OK"));
  EXPECT_THAT(log, testing::Not(testing::HasSubstr(token)));

  Confirm(paid);
  harness.Run(1);
  EXPECT_THAT(CachedOrders(), IsEmpty());
  const std::vector<std::string> names = analytics.Names();
  // The last two events fix the order: the cached order is removed first and the check is reported
  // after that.
  EXPECT_THAT(std::vector(names.end() - 2, names.end()),
              ElementsAre("IAP_SDK_Remove_Order", "IAP_Checking_Order"));
  EXPECT_EQ(results.size(), 1u) << "nothing is verified once the cache is empty";
}

/// However the run ends between the store and the game's confirmation, the next launch delivers.
TEST_F(Purchases, AnOrderCutOffAtAnyStepIsDeliveredAfterTheNextLaunch) {
  // Charged ends the run right after the buy button. Verifying ends it with the order cached and
  // the server not answering. Verified ends it after the result has reached the game but before
  // the game confirms it.
  enum class CutOff { Charged, Verifying, Verified };
  for (const CutOff cut : {CutOff::Charged, CutOff::Verifying, CutOff::Verified}) {
    SCOPED_TRACE(static_cast<int>(cut));
    Relaunch();
    Start();
    OpenSheet(PACK, "pack-extra");
    // The server must be silent before the button is pressed, or it could answer first. The
    // harness is told not to wait for servers, because this answer does not come.
    if (cut == CutOff::Verifying) {
      server().Behave(Server::Behaviour::Silent);
      harness.waitsForServers = false;
    }
    Press("Button_Buy");
    if (cut == CutOff::Verifying) {
      ASSERT_TRUE(harness.RunUntil([&] { return !CachedOrders().empty(); }));
      // Gives an answer time to arrive, so the empty results show that the order is still being
      // verified.
      harness.Run(1);
      EXPECT_THAT(results, IsEmpty());
    }
    if (cut == CutOff::Verified) {
      ASSERT_TRUE(AwaitResult());
    }
    harness.waitsForServers = true;

    Relaunch();
    Start();
    EnterMenu();
    ASSERT_TRUE(harness.RunUntil([&] {
      return std::ranges::any_of(results, [](const auto& result) { return result.paid(); });
    }));
    const auto paid =
        std::ranges::find_if(results, [](const auto& result) { return result.paid(); });
    EXPECT_EQ(paid->productId, PACK);
    EXPECT_EQ(paid->gameExtra, "pack-extra") << "the store keeps the extra with the purchase";
    Confirm(*paid);
    harness.Run(1);
    EXPECT_THAT(CachedOrders(), IsEmpty());
    // Besides leaving the cache, the purchase must be finished with the store, or the store would
    // offer it again.
    EXPECT_THAT(phone().billing().ledger()->Unfinished(), IsEmpty());
  }
}

TEST_F(Purchases, AnOrderBoughtWhileTheServerIsDownArrivesOnceItIsBack) {
  Start();
  server().Stop();
  OpenSheet(GEMS);
  Press("Button_Buy");
  ASSERT_TRUE(AwaitResult());
  EXPECT_FALSE(results.back().paid());

  // Retried at once, then every 30 s: six requests in all, then it waits for a later run.
  harness.Run(200);
  // Two requests go out at the start and four more at about 30, 60, 90 and 120 seconds. Running
  // for 200 seconds leaves room for a seventh at 150 to show itself.
  EXPECT_EQ(results.size(), 6u);
  EXPECT_FALSE(std::ranges::any_of(results, [](const auto& result) { return result.paid(); }));

  // The menu's request in this run finds the order's attempts used up.
  server().Start();
  EnterMenu();
  harness.Run(60);
  EXPECT_EQ(results.size(), 6u);

  // The count of attempts lasts for one run, so after the relaunch the same cached order is sent
  // again and delivered.
  Relaunch();
  Start();
  EnterMenu();
  ASSERT_TRUE(AwaitResult());
  EXPECT_TRUE(results.back().purchaseResult);
  EXPECT_EQ(results.back().productId, GEMS);
}

TEST_F(Purchases, AServerThatComesBackWithinTheRetriesDeliversInTheSameRun) {
  Start();
  server().Stop();
  OpenSheet(GEMS);
  Press("Button_Buy");
  ASSERT_TRUE(AwaitResult());
  server().Start();
  // The next retry is at most 30 seconds away, so 40 are enough.
  ASSERT_TRUE(harness.RunUntil([&] { return results.back().paid(); }, 40));
  EXPECT_TRUE(results.back().purchaseResult);
}

TEST_F(Purchases, EveryPurchaseThatCantBeMadeIsAnsweredAsFailed) {
  // The store has not started yet.
  Listen();
  KelmSDKManager::Instance().BuyProductByID(GEMS, "Gems", "");
  // The refusal is given during the call itself; the harness has not run since.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].paid());

  Relaunch();
  Start();
  for (const char* product : {"com.quillmoor.gems6", "com.example.unknown"}) {
    KelmSDKManager::Instance().BuyProductByID(product, "Gems", "");  // not registered
  }
  OpenSheet(GEMS);
  Press("Button_Cancel");
  ASSERT_TRUE(AwaitResult());
  // The results start afresh with the relaunch: two products that are not registered and one
  // cancelled sheet make three, without the failure from before the store's start.
  ASSERT_EQ(results.size(), 3u);
  for (const test::PurchaseResult& result : results) {
    EXPECT_FALSE(result.paid());
    EXPECT_EQ(result.orderId, "");
  }
  EXPECT_EQ(analytics.Last("IAP_Fail")["fail_reason"],
            "Purchase failed callback reason:UserCancelledmsg:The player cancelled the purchase");
}

TEST_F(Purchases, ProductsAddedLaterAreFetchedOnceAtATime) {
  Start();
  std::vector<std::pair<bool, std::string>> answers;
  auto answer = [&](bool ok, std::string message) { answers.emplace_back(ok, message); };
  std::vector<std::string> announced;
  KelmSDKManager::Instance().OnGetProductsInfo([&](const std::vector<ProductRecord>& products) {
    for (const ProductRecord& product : products) announced.push_back(product.id);
  });
  const ProductTable more{{"com.quillmoor.gems6", ProductType::Consumable}};
  // The second call comes while the first is still fetching and is refused on the spot. Its
  // refusal is therefore answers[0], and the success of the first call follows as answers[1].
  manager().AddProducts(more, answer);
  manager().AddProducts(more, answer);
  ASSERT_TRUE(harness.RunUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers[0], std::pair(false, std::string("Now fetching additional products，don't call "
                                                     "repeatedly")));
  EXPECT_EQ(answers[1], std::pair(true, std::string("Fetched successfully!")));
  EXPECT_THAT(announced, testing::Contains("com.quillmoor.gems6"));
  EXPECT_EQ(KelmSDKManager::Instance().GetPriceByID("com.quillmoor.gems6"), "$99.99");
}

TEST_F(Purchases, AnEmptyOrderIdConfirmsNothing) {
  Start();
  OpenSheet(GEMS);  // no extra text: the order holds empty fields
  Press("Button_Buy");
  ASSERT_TRUE(AwaitResult());
  // The cached order has empty fields of its own, so an empty id must not be taken as a match for
  // it.
  KelmSDKManager::Instance().LogCheckingOrder("Gems", GEMS, "", "", "");
  harness.Run(1);
  EXPECT_THAT(CachedOrders(), ElementsAre(results[0].orderId));
}

TEST_F(Purchases, AnOrderTheServerRefusesForGoodNoLongerHoldsUpThePaidOnes) {
  Start();
  const test::PurchaseResult paid = Buy(GEMS);
  std::vector<DataConfig> cache = *KelmOrderCache::Load();
  // A copy of the paid order under another id goes to the front, so the server is asked about the
  // refused order first.
  DataConfig forged = cache[0];
  forged.msg.Set("order_id", "GPA.0000-forged");
  cache.insert(cache.begin(), forged);
  ASSERT_TRUE(KelmOrderCache::Save(cache));

  Relaunch();
  Start();
  EnterMenu();
  ASSERT_TRUE(harness.RunUntil([&] { return results.size() == 2; }));
  EXPECT_EQ(results[0].orderId, "GPA.0000-forged");
  EXPECT_FALSE(results[0].paid());
  EXPECT_EQ(results[1].orderId, paid.orderId);
  EXPECT_TRUE(results[1].orderAlreadyExists);
  // The refused order is not dropped but moved behind the paid one. If it stayed in front, it
  // would be tried first again each time.
  EXPECT_THAT(CachedOrders(), ElementsAre(paid.orderId, "GPA.0000-forged"));
}

TEST_F(Purchases, AReceiptThatCantBeReadStaysWithTheStoreAndFails) {
  Start();
  platform::Product product;
  product.definition.id = GEMS;
  product.receipt = R"({"Store":"GooglePlay","Payload":"not json, token-8f3e"})";
  // Pending leaves the purchase with the store. Since nothing was cached, completing it here would
  // lose the order.
  EXPECT_EQ(manager().ProcessPurchase(product), platform::PurchaseProcessingResult::Pending);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].paid());
  EXPECT_THAT(CachedOrders(), IsEmpty());
  EXPECT_THAT(WholeLog(), testing::Not(testing::HasSubstr("token-8f3e")));
}

TEST_F(Purchases, AnOrderThatCantBeCachedStaysWithTheStoreUntilItCan) {
  Start();
  const sandbox::StorePurchase charged =
      phone().billing().ledger()->Charge(GEMS, "user", "", 1'749'988'800'000);
  platform::Product product;
  product.definition.id = GEMS;
  product.receipt = phone().billing().ledger()->Receipt(charged);
  const int requests = server().requests();
  {
    // Writes fail while this object lives. The inner block ends that before the harness runs on.
    const test::FailingDisk full(test::DiskStep::Write);
    EXPECT_EQ(manager().ProcessPurchase(product), platform::PurchaseProcessingResult::Pending);
  }
  harness.Run(1);
  EXPECT_EQ(server().requests(), requests) << "an order is verified only once it is kept";
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].paid());
  EXPECT_THAT(harness.log.Take(engine::LogLevel::Error), testing::Not(IsEmpty()));

  Relaunch();
  Start();
  // The menu is not entered here: nothing was cached, so the store itself has to hand over the
  // unfinished purchase again after the start.
  ASSERT_TRUE(AwaitResult());
  EXPECT_EQ(results.back().orderId, charged.orderId);
  EXPECT_TRUE(results.back().purchaseResult);
}

TEST_F(Purchases, ACacheThatCantBeReadInFullIsKeptAsideAndItsReadableOrdersDelivered) {
  Start();
  const test::PurchaseResult paid = Buy(GEMS);
  // Each launch has a save store of its own.
  const auto store = []() -> engine::SaveStore& { return engine::Application::saveStore(); };
  nlohmann::ordered_json damaged = *store().Load(KelmOrderCache::KEY);
  // An order whose id is a number comes first.
  damaged["orders"].insert(
      damaged["orders"].begin(),
      nlohmann::ordered_json::parse(R"({"msg": {"order_id": 7}, "state": 0})"));
  ASSERT_TRUE(store().Save(KelmOrderCache::KEY, damaged));

  // While it can't be kept aside, nothing is written over it, and what can be read is still read.
  {
    const test::FailingDisk full(test::DiskStep::Write);
    EXPECT_THAT(CachedOrders(), ElementsAre(paid.orderId));
  }
  // The disk works again by now, yet saving is still refused in this run, because the damaged data
  // has not been set aside and would be overwritten.
  EXPECT_FALSE(KelmOrderCache::Save({}));
  EXPECT_EQ(*store().Load(KelmOrderCache::KEY), damaged);

  Relaunch();
  Start();
  EnterMenu();
  ASSERT_TRUE(AwaitResult());
  EXPECT_EQ(results.back().orderId, paid.orderId);
  EXPECT_TRUE(results.back().paid());
  Confirm(results.back());
  const test::PurchaseResult next = Buy(PACK);
  // The confirmed order is gone, and so is the entry with the numeric id, which lives on in the
  // copy set aside.
  EXPECT_THAT(CachedOrders(), ElementsAre(next.orderId));
  EXPECT_EQ(store().Load("FailOrderCacheData.damaged-1"), damaged) << "kept as it was stored";
  EXPECT_FALSE(store().HasKey("FailOrderCacheData.damaged-2"));
}

TEST_F(Purchases, AnOrderVerifiedAgainCountsOnceInThePlayersTotals) {
  Start();
  const test::PurchaseResult gems = Buy(GEMS);  // $4.99, left unconfirmed
  Relaunch();
  Start();
  EnterMenu();
  ASSERT_TRUE(AwaitResult());
  EXPECT_TRUE(results.back().orderAlreadyExists);
  const test::PurchaseResult pack = Buy(PACK);  // $2.99
  Confirm(pack);  // the gems come first in the cache now, and are verified again
  ASSERT_TRUE(AwaitResult());
  Confirm(gems);
  harness.Run(1);

  const std::vector<std::string> names = analytics.Names();
  // Four verifications succeed: the gems before the relaunch, the gems from the menu, the pack,
  // and the gems again once the pack is confirmed.
  EXPECT_EQ(std::ranges::count(names, "IAP_Success"), 4) << "one success a verification";
  EXPECT_EQ(std::ranges::count_if(analytics.events,
                                  [](const auto& event) { return event.service == "facebook"; }),
            2);
  // Just the first success of each order counts, so the totals are two payments and 4.99 plus
  // 2.99, which makes 7.98. Facebook likewise hears of two.
  EXPECT_EQ(KelmTools::GetPrefsInt("PAY_TIME"), 2);
  EXPECT_FLOAT_EQ(KelmTools::GetPrefsFloat("PURCHASE_PRICE"), 7.98f);
  EXPECT_EQ(analytics.userProperties["total_pay_times"], 2);
  EXPECT_EQ(analytics.userProperties["total_pay_amount"], 7.98);
  EXPECT_EQ(analytics.superProperties["pay_times"], 2);
}

TEST(SubscriptionReceipt, NeedsEveryLayerOfAGooglePlayReceipt) {
  using nlohmann::json;
  const test::Harness harness;  // for the debug log
  // Each layer is the JSON text of a field of the layer around it.
  auto googlePlay = [](const json& developerPayload) {
    // The payload is turned into text once per layer, so the parser has to parse four times: the
    // receipt, Payload, json and developerPayload.
    const json purchase = {{"developerPayload", developerPayload.dump()}};
    return json{{"Store", "GooglePlay"}, {"Payload", json{{"json", purchase.dump()}}.dump()}}
        .dump();
  };
  struct Case {
    std::string receipt;
    bool available;
  };
  // With both trial fields present the receipt passes; without has_introductory_price_trial it
  // does not. A missing layer, a null Payload, an unknown store or text that is not JSON gives
  // false and no exception. For AppleAppStore the payload is not parsed, since plain x is
  // accepted.
  for (const Case& c : {
           Case{googlePlay({{"is_free_trial", false}, {"has_introductory_price_trial", true}}),
                true},
           Case{googlePlay({{"is_free_trial", false}}), false},
           Case{R"({"Store":"GooglePlay","Payload":"{\"json\":\"{}\"}"})", false},
           Case{R"({"Store":"GooglePlay","Payload":null})", false},
           Case{R"({"Store":"GooglePlay"})", false},
           Case{R"({"Store":"AppleAppStore","Payload":"x"})", true},
           Case{R"({"Store":"Unknown","Payload":"x"})", false},
           Case{"not json", false},
       }) {
    EXPECT_EQ(KelmPurchaseManager::CheckIfProductIsAvailableForSubscriptionManagerC(c.receipt),
              c.available)
        << c.receipt;
  }
}

TEST(PurchaseVerdict, OnlyAVerifiedOrderIsPaid) {
  struct Case {
    int code;
    int illegal;
    const char* msg;
    bool verified, exists, retry, success;
  };
  // Code 0 or 430 counts as verified when illegal_order is 0, and 430 also means that the order
  // already exists. With another illegal_order the same codes are a final refusal, as is 901.
  // Codes 500 and -1 ask for a retry. In the last row the text illegal_order_0 in the message goes
  // with a reported success, although the order is not verified and is retried, so the two flags
  // are not interchangeable.
  for (const Case& c : {
           Case{0, 0, "", true, false, false, true},
           Case{430, 0, "", true, true, false, true},
           Case{430, 2, "", false, false, false, false},
           Case{0, 1, "", false, false, false, false},
           Case{901, -1, "", false, false, false, false},
           Case{500, -1, "", false, false, true, false},
           Case{-1, -1, "timed out", false, false, true, false},
           Case{7, 3, "see illegal_order_0", false, false, true, true},
       }) {
    const auto verdict = KelmPurchaseManager::Judge(c.code, c.msg, {.illegal_order = c.illegal});
    EXPECT_EQ(verdict.verified, c.verified) << c.code << " " << c.illegal;
    EXPECT_EQ(verdict.alreadyExists, c.exists) << c.code << " " << c.illegal;
    EXPECT_EQ(verdict.retry, c.retry) << c.code << " " << c.illegal;
    EXPECT_EQ(verdict.reportsSuccess, c.success) << c.code << " " << c.illegal;
  }
}

}  // namespace
}  // namespace Kelm
