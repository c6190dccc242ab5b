/*
 * Drives a sandbox store through a simulated app and checks what its listener is told. The harness
 * builds a new store at each launch on the same data folder, and Start() adds a fresh Shopper and
 * waits until the store has answered it. A purchase is then settled by pressing a button on the
 * sheet or by an answer given beforehand with SetAnswer. Results are read from the lists the
 * Shopper fills and from the store's ledger, so a test has to run the harness between asking and
 * looking.
 */
#include "sandbox/store/sandbox_billing.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/run_static.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "sandbox/store/purchase_sheet.h"
#include "tests/support/deep_json.h"
#include "tests/support/harness.h"

namespace sandbox {
namespace {

using namespace engine;
using namespace testing;
using nlohmann::json;
using platform::PurchaseProcessingResult;

constexpr const char* GEMS = "com.quillmoor.gems2";

/// Takes the store's answers in place of the app, and answers purchases as it is told.
class Shopper : public Component, public platform::BillingListener {
 public:
  void OnInitialized() override { initialized = true; }
  void OnInitializeFailed(platform::InitializationFailure reason, const std::string&) override {
    initFailure = reason;
  }
  PurchaseProcessingResult ProcessPurchase(const platform::Product& product) override {
    handed.push_back(product);
    // Complete finishes the purchase at once; Pending leaves it open, and the store hands it over
    // again at the next launch.
    return answer;
  }
  void OnPurchaseFailed(const platform::Product&,
                        const platform::PurchaseFailureDescription& description) override {
    failures.push_back(description);
  }

  bool initialized = false;
  // Empty as long as no failure was reported, so Start() can wait for either this or
  // `initialized`.
  std::optional<platform::InitializationFailure> initFailure;
  std::vector<platform::Product> handed;
  std::vector<platform::PurchaseFailureDescription> failures;
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
};

// Each launch puts a new store in here and destroys the one before, so tests go through `store`
// again after Launch() instead of keeping a reference.
RunStatic<std::unique_ptr<SandboxBilling>> store;

class SandboxStore : public testing::Test {
 protected:
  /// A new launch on the same data folder: a store, and a shopper that asks it for `products`.
  Shopper& Start(std::vector<std::string> products = {GEMS, "com.example.unlisted"}) {
    std::vector<platform::ProductDefinition> definitions;
    // Sets nothing but the id, so the product type keeps its default; a test that needs
    // subscriptions passes full definitions to the other overload.
    for (std::string& id : products) definitions.push_back({.id = std::move(id)});
    return Start(std::move(definitions));
  }
  Shopper& Start(std::vector<platform::ProductDefinition> definitions) {
    Shopper& shopper = Scenes::AddRoot("Shopper").Add<Shopper>();
    (*store)->Initialize(shopper, shopper, definitions);
    // Ends on success or failure alike. A store that refuses to start therefore does not fail
    // here, and the test reads `initFailure` itself.
    EXPECT_TRUE(harness.RunUntil([&] { return shopper.initialized || shopper.initFailure; }));
    return shopper;
  }

  // Null while no sheet is open, which tests use to check that a purchase asked nothing of the
  // player.
  Object* Sheet() const { return Scenes::Find(PurchaseSheet::ROOT); }

  void Press(const char* button) {
    // ASSERT leaves only this helper: the test is marked as failed but goes on after Press().
    ASSERT_TRUE(Sheet());
    harness.Run(0.5);  // the sheet slides in
    harness.Tap(Sheet()->At(std::string("Panel/") + button));
    // Gives the tap time to settle the purchase; the tests look at the shopper and the closed
    // sheet right after this.
    harness.Run(1);
  }

  // The function runs at each launch, so the store is made anew while the data folder keeps what
  // earlier stores wrote.
  test::Harness harness{test::BuildFolder(), [] {
                          *store = std::make_unique<SandboxBilling>("com.quillmoor.game",
                                                                    Application::dataDir());
                        }};
};

TEST_F(SandboxStore, SellsWhatTheConsoleListsAndHandsOverAReceiptWithTheGivenIds) {
  Shopper& shopper = Start();
  const std::vector<platform::Product> products = (*store)->products();
  // The unlisted product is not dropped: it keeps its place in the list and is marked as not
  // available.
  ASSERT_EQ(products.size(), 2u);
  EXPECT_TRUE(products[0].availableToPurchase);
  EXPECT_EQ(products[0].metadata.localizedPriceString, "$4.99");
  EXPECT_FALSE(products[1].availableToPurchase);

  *(*store)->googlePlayConfiguration() = {.obfuscatedAccountId = "u42", .obfuscatedProfileId = "x"};
  (*store)->InitiatePurchase(GEMS);
  // One step is enough for the sheet to open and pause the app.
  harness.Step();
  EXPECT_TRUE(Application::paused()) << "the app waits behind the sheet";
  Press("Button_Buy");
  EXPECT_FALSE(Application::paused());
  ASSERT_EQ(shopper.handed.size(), 1u);

  // The receipt is JSON within JSON: "Payload" is a string that holds a document, and its "json"
  // is again a string that holds the purchase. Each layer needs a parse of its own.
  const json receipt = json::parse(shopper.handed[0].receipt);
  EXPECT_EQ(receipt["Store"], "GooglePlay");
  const json payload = json::parse(receipt["Payload"].get<std::string>());
  EXPECT_TRUE(payload["signature"].is_string());
  const json purchase = json::parse(payload["json"].get<std::string>());
  EXPECT_EQ(purchase["productId"], GEMS);
  EXPECT_EQ(purchase["orderId"], receipt["TransactionID"]);
  EXPECT_EQ(purchase["obfuscatedAccountId"], "u42");
  EXPECT_EQ(purchase["obfuscatedProfileId"], "x");
  EXPECT_TRUE((*store)->ledger()->Sold(purchase["orderId"], purchase["purchaseToken"], GEMS));
  // The order id and product match here, so it is the purchase token alone that makes the ledger
  // say no.
  EXPECT_FALSE((*store)->ledger()->Sold(purchase["orderId"], "forged", GEMS));
  // The shopper answered Complete, so no purchase is left to hand over at the next launch.
  EXPECT_TRUE((*store)->ledger()->Unfinished().empty());
}

TEST_F(SandboxStore, RefusesWhatItDoesNotSellAndReportsACancel) {
  Shopper& shopper = Start();
  (*store)->InitiatePurchase("com.example.unlisted");
  harness.Run(1);
  EXPECT_FALSE(Sheet());

  (*store)->InitiatePurchase(GEMS);
  // Opens the first sheet, so that the second request for the same product meets a purchase still
  // under way.
  harness.Step();
  (*store)->InitiatePurchase(GEMS);
  Press("Button_Cancel");
  EXPECT_FALSE(Sheet());
  using Reason = platform::PurchaseFailureReason;
  std::vector<Reason> reasons;
  for (const auto& failure : shopper.failures) reasons.push_back(failure.reason);
  // The order matters: the second request is refused while the first sheet is still up, so its
  // failure comes before the cancel of the first.
  EXPECT_THAT(reasons,
              testing::ElementsAre(Reason::ProductUnavailable, Reason::ExistingPurchasePending,
                                   Reason::UserCancelled));
  EXPECT_TRUE(shopper.handed.empty());
}

TEST_F(SandboxStore, HandsOverAPendingPurchaseAtEveryLaunchUntilItIsComplete) {
  // A pointer, since each launch below brings a new shopper to look at.
  Shopper* shopper = &Start();
  shopper->answer = PurchaseProcessingResult::Pending;
  (*store)->InitiatePurchase(GEMS);
  harness.Step();
  Press("Button_Buy");
  ASSERT_EQ(shopper->handed.size(), 1u);
  const std::string receipt = shopper->handed[0].receipt;

  harness.Launch();
  // A new Shopper answers Complete by default. This launch therefore finishes the purchase, and
  // the launch after it has nothing to hand over.
  shopper = &Start();
  harness.Run(1);
  ASSERT_EQ(shopper->handed.size(), 1u);
  EXPECT_EQ(shopper->handed[0].receipt, receipt);

  harness.Launch();
  shopper = &Start();
  harness.Run(1);
  EXPECT_TRUE(shopper->handed.empty());
}

TEST_F(SandboxStore, ABoughtSubscriptionIsOwnedWithItsReceiptFromEveryLaunchOn) {
  using platform::ProductType;
  const std::vector<platform::ProductDefinition> products = {
      {"com.amberloft.test1", ProductType::Subscription},
      {"com.amberloft.test2", ProductType::Subscription},
      {GEMS, ProductType::Consumable}};
  (*store)->SetAnswer(StoreAnswer::Accept);
  Shopper* shopper = &Start(products);
  (*store)->InitiatePurchase("com.amberloft.test1");
  // Lets the subscription finish before the next purchase, so that it is the first entry in
  // `handed`.
  harness.Run(1);
  (*store)->InitiatePurchase(GEMS);
  harness.Run(1);
  ASSERT_EQ(shopper->handed.size(), 2u);
  const std::string receipt = shopper->handed[0].receipt;

  // Two rounds, to show that the first launch does not use up the ownership.
  for (int launch = 0; launch < 2; ++launch) {
    harness.Launch();
    shopper = &Start(products);
    // Read before the harness runs on: the receipt is there as soon as the store has started.
    const std::vector<platform::Product> owned = (*store)->products();
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(owned[0].receipt, receipt);
    EXPECT_FALSE(owned[1].hasReceipt()) << "never bought";
    EXPECT_FALSE(owned[2].hasReceipt()) << "consumed";
    harness.Run(1);
    EXPECT_TRUE(shopper->handed.empty()) << "completed, so not handed over again";
  }
}

TEST_F(SandboxStore, AnswersAsItIsToldWithoutItsSheet) {
  (*store)->SetAnswer(StoreAnswer::Unavailable);
  EXPECT_EQ(Start().initFailure, platform::InitializationFailure::PurchasingUnavailable);

  // Replaces the store that was told to be unavailable; the new one starts normally.
  harness.Launch();
  Shopper& shopper = Start();
  (*store)->SetAnswer(StoreAnswer::Decline);
  (*store)->InitiatePurchase(GEMS);
  (*store)->SetAnswer(StoreAnswer::Accept);
  (*store)->InitiatePurchase(GEMS);
  // Both purchases were asked for before time moves on. One is declined and one accepted, so each
  // keeps the answer that was set when it was asked for.
  harness.Run(1);
  EXPECT_FALSE(Sheet());
  ASSERT_EQ(shopper.failures.size(), 1u);
  EXPECT_EQ(shopper.failures[0].reason, platform::PurchaseFailureReason::PaymentDeclined);
  ASSERT_EQ(shopper.handed.size(), 1u);
  EXPECT_EQ(shopper.handed[0].definition.id, GEMS);
}

TEST_F(SandboxStore, FailsToStartWithoutAListedProduct) {
  const Shopper& shopper = Start({"com.example.unlisted"});
  EXPECT_EQ(shopper.initFailure, platform::InitializationFailure::NoProductsAvailable);
}

TEST_F(SandboxStore, DamagedBooksAreKeptAsideWithoutQuotingThem) {
  Shopper* shopper = &Start();
  (*store)->InitiatePurchase(GEMS);
  harness.Step();
  Press("Button_Buy");
  ASSERT_EQ(shopper->handed.size(), 1u);
  const std::filesystem::path books = harness.dataDir / "sandbox" / "store.json";
  const std::string text = ReadFile(books);
  const json purchase = json::parse(
      json::parse(json::parse(shopper->handed[0].receipt)["Payload"].get<std::string>())["json"]
          .get<std::string>());
  const std::string token = purchase["purchaseToken"];
  // Cuts the file in the middle of the token. With a token of 40 characters found at 100, the cut
  // is at 120 and the damaged file ends in token text.
  const size_t cut = text.find(token) + token.size() / 2;
  ASSERT_LT(cut, text.size());

  // One text breaks off early, the other nests arrays 70,000 deep; both have to be survived at
  // launch.
  for (const std::string& damaged :
       {text.substr(0, cut), R"({"charged": )" + test::NestedArrays(70'000) + "}"}) {
    harness.Quit();
    ReplaceFile(books, damaged);
    // Empties the error log, so that the next Take() holds nothing but the errors of the coming
    // launch.
    harness.log.Take(LogLevel::Error);
    harness.Launch();
    Start();

    EXPECT_TRUE((*store)->ledger()->Unfinished().empty());
    const std::vector<std::string> errors = harness.log.Take(LogLevel::Error);
    ASSERT_THAT(errors, ElementsAre(HasSubstr("store.json.damaged-")));
    // Looks for the 8 characters just before the cut, for 40 characters those at 12 to 19. They
    // are the last ones a parser reads, and so the likeliest to turn up in its message.
    EXPECT_THAT(errors[0], Not(HasSubstr(token.substr(token.size() / 2 - 8, 8))));
    std::filesystem::path copy = books;
    // The copies are numbered: the first damage goes to 1 and the second to 2, so a later copy
    // does not overwrite an earlier one.
    copy += fmt::format(".damaged-{}", damaged.size() == cut ? 1 : 2);
    EXPECT_EQ(ReadFile(copy), damaged);
  }
}

}  // namespace
}  // namespace sandbox
