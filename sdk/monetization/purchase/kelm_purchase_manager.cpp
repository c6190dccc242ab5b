/*
 * Carries a purchase from the store's start to a paid order that is handed to verification. The
 * product tables become definitions for the store, whose answer in OnInitialized opens the lookups
 * and purchases. BuyProductByID remembers the product name and the game's text, then asks the
 * store; the outcome comes back through ProcessPurchase or OnPurchaseFailed, which read those
 * remembered texts. ProcessPurchase caches an order before it asks the server, and only then tells
 * the store that the purchase is complete. NotifyPurchaseDone is the one way by which results
 * reach the game.
 */
#include "sdk/monetization/purchase/kelm_purchase_manager.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/flow/main_thread.h"
#include "platform/phone.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/kelm_analytics_manager.h"

namespace Kelm {

using platform::Product;
using platform::PurchaseProcessingResult;

namespace {

/// The price as the analytics events and the cached order carry it: the bare number.
std::string DecimalPrice(const Product& product) {
  // The number has no currency sign, so 0.99 becomes "0.99"; the currency code travels beside it
  // as a field of its own.
  return fmt::format("{}", product.metadata.localizedPrice);
}

// The receipt and the transaction id are left out, so listeners of OnGetProductsInfo do not
// receive them.
ProductRecord RecordOf(const Product& product) {
  const platform::ProductMetadata& about = product.metadata;
  return {.id = product.definition.id,
          .type = product.definition.type,
          .title = about.localizedTitle,
          .description = about.localizedDescription,
          .localizedPriceString = about.localizedPriceString,
          .isoCurrencyCode = about.isoCurrencyCode,
          .localizedPrice = about.localizedPrice,
          .availableToPurchase = product.availableToPurchase};
}

}  // namespace

// BuyProductByID writes this and the store's later answers read it, because those answers name
// only the product. It is empty when the store hands over a purchase before this run has started
// one.
std::string& KelmPurchaseManager::mProductName() {
  static engine::RunStatic<std::string> name;
  return *name;
}

// Shared in the same way as mProductName, but ProcessPurchase uses it for the order only when the
// receipt carries no text of its own.
std::string& KelmPurchaseManager::mGameExtraParam() {
  static engine::RunStatic<std::string> extra;
  return *extra;
}

platform::Billing* KelmPurchaseManager::billing() { return platform::CurrentPhone().billing; }

// Until OnInitialized has run the list is empty, so every lookup built on it finds nothing instead
// of failing.
std::vector<Product> KelmPurchaseManager::StoreProducts() const {
  return storeInitialized_ && billing() ? billing()->products() : std::vector<Product>{};
}

void KelmPurchaseManager::PreInitialize() {
  if (!mServiceInit && billing()) {
    try {
      // The services answer on a thread of their own; the flag and the log are the main thread's.
      billing()->InitializeServices(Environment, [owner = engine::Ref<const engine::Tracked>(*this),
                                                  this](std::optional<std::string> error) {
        // Only the outcome crosses to the main thread, copied as a bool, so the error text need
        // not outlive the callback.
        engine::MainThread::Post(owner, [this, ok = !error] {
          mServiceInit = true;
          KelmDebugger::LogDebug(ok ? "[iap] Services initialized successfully"
                                    : "[iap] Services initialized with an error");
        });
      });
    } catch (const std::exception& error) {
      KelmDebugger::LogError(fmt::format("[iap] {}", error.what()));
    }
  }
  KelmAnalyticsManager::Instance().AddPurchaseInit([] {
    KelmAnalyticsManager::Instance().TrackEvent("Purchase_Init", TrackEventPlatform::All);
  });
}

void KelmPurchaseManager::Initialize() {
  if (!storeInitialized_) InitEnginePurchase();
}

// Builds the store's product list from the registered table and from those that AddProducts left
// behind. It returns without waiting for the store: IsInitialized turns true only when
// OnInitialized arrives.
void KelmPurchaseManager::InitEnginePurchase() {
  if (IsInitialized()) return;
  // Clearing the counts gives each cached order its full MAX_VERIFICATIONS again. The set of
  // requests in flight is left alone, as their answers can still come.
  mRepeatCountDic = {};
  reportedPaid_ = {};
  std::vector<platform::ProductDefinition> definitions;
  int counted = 0;
  auto addAll = [&](const ProductTable& products) {
    for (const auto& [id, type] : products) {
      // Entries with a blank id are counted too, although they are not passed on. The check below
      // therefore asks whether anything was registered: two blank entries give a count of 2 and an
      // empty list of definitions.
      ++counted;
      if (!id.empty()) {
        definitions.push_back({.id = id, .type = type});
      }
    }
  };
  addAll(KelmInnerPurchaseProducts::ProductDic());
  // Both tables are unset until AddProducts is called for the first time.
  if (mInitProductDic) addAll(*mInitProductDic);
  if (mAddProductsDic) addAll(*mAddProductsDic);
  if (!billing()) return KelmDebugger::LogDebug("[iap] This phone has no store");
  if (counted == 0) {
    return KelmDebugger::LogDebug("[iap] The store will not initialise: no product is registered");
  }
  billing()->Initialize(*this, engine::Ref<const engine::Tracked>(*this), std::move(definitions));
  // The store's part that carries the player's ids with each purchase.
  googlePlayConfiguration = billing()->googlePlayConfiguration();
}

void KelmPurchaseManager::OnInitialized() {
  KelmDebugger::LogDebug("[iap] IAP initialize Succeed!");
  // This must come before RaiseProductsInfo, since StoreProducts returns an empty list while the
  // flag is false and listeners would be told of no products.
  storeInitialized_ = true;
  RaiseProductsInfo();
  // With the flag down, the next order that is worth retrying can start the repeating retry in
  // SaveVerifyFailOrderId.
  inDealFailOrder = false;
  if (std::optional<std::vector<DataConfig>> orders = KelmOrderCache::Load();
      orders && !orders->empty()) {
    // A request that was in flight when the last run ended will never be answered.
    for (DataConfig& order : *orders) order.state = DataState::def;
    if (!KelmOrderCache::Save(*orders))
      KelmDebugger::LogError("[iap] The order cache can't be saved");
  }
  CheckSubscribeReceipt();
}

// Serves both the store's start and each later fetch. It sends all of the store's products each
// time, not just the new ones, so a listener can replace what it had.
void KelmPurchaseManager::RaiseProductsInfo() {
  std::vector<ProductRecord> records;
  for (const Product& product : StoreProducts()) records.push_back(RecordOf(product));
  OnGetProductsInfo.Emit(records);
  for (const ProductRecord& record : records) {
    KelmDebugger::LogDebug(fmt::format(
        "{}|{}|{}|{}|{}|{}", record.title, record.localizedPriceString, record.description,
        record.isoCurrencyCode, record.id, ProductTypeName(record.type)));
  }
}

// The reason only chooses what is logged. The store stays marked as not started, so a later
// Initialize or AddProducts call tries again.
void KelmPurchaseManager::OnInitializeFailed(platform::InitializationFailure reason,
                                             const std::string& message) {
  KelmDebugger::LogDebug(fmt::format("[iap] IAP OnInitializeFailed error：{}",
                                     platform::InitializationFailureName(reason)));
  KelmDebugger::LogDebug("[iap] IAP OnInitializeFailed message：" + message);
  switch (reason) {
    case platform::InitializationFailure::PurchasingUnavailable:
      KelmDebugger::LogDebug(
          "[iap] Billing disabled! Ask the user if billing is disabled in device settings.");
      break;
    case platform::InitializationFailure::NoProductsAvailable:
      KelmDebugger::LogDebug(
          "[iap] No products available for purchase! Developer configuration error; check "
          "product metadata!");
      break;
    case platform::InitializationFailure::AppNotKnown:
      KelmDebugger::LogError(
          "[iap] Is your App correctly uploaded on the relevant publisher console?");
      break;
  }
}

// Before the store is up, the products are remembered and the start is attempted with them;
// `result` belongs to the fetch path only. Once it is up, they are fetched in addition to those it
// has. The given table replaces the remembered one and is not appended to it.
void KelmPurchaseManager::AddProducts(const ProductTable& products,
                                      std::function<void(bool ok, std::string message)> result) {
  mInitProductDic = products;
  if (!IsInitialized()) {
    mAddProductsDic = products;
    KelmDebugger::LogDebug("[iap] The store is not initialised; it starts with the added products");
    return InitEnginePurchase();
  }
  if (IsFetchingAdditionalProducts) {
    if (result) result(false, "Now fetching additional products，don't call repeatedly");
    return;
  }
  IsFetchingAdditionalProducts = true;
  std::vector<platform::ProductDefinition> definitions;
  for (const auto& [id, type] : products) {
    definitions.push_back({.id = id, .type = type});
  }
  billing()->FetchAdditionalProducts(
      std::move(definitions),
      engine::OwnedBy(*this,
                      [this, result] {
                        // Lowered before the listeners and `result` run, so that either of them
                        // may call AddProducts again at once without being turned away.
                        IsFetchingAdditionalProducts = false;
                        KelmDebugger::LogDebug("[iap] Fetched successfully!");
                        RaiseProductsInfo();
                        if (result) result(true, "Fetched successfully!");
                      }),
      engine::OwnedBy(*this, [this, result](platform::InitializationFailure reason,
                                            const std::string& message) {
        // A failed fetch must lower the flag as well, or every later call would be refused as a
        // repeat.
        IsFetchingAdditionalProducts = false;
        const std::string text =
            fmt::format("Fetching failed for the specified reason: {}  msg: {}",
                        platform::InitializationFailureName(reason), message);
        if (result) result(false, text);
        KelmDebugger::LogDebug("[iap] " + text);
      }));
}

// Checks that the store is up, that no purchase is running and that the product can be bought,
// then hands the purchase over. A return from here means nothing about payment; that answer comes
// later from the store and the server.
void KelmPurchaseManager::BuyProductByID(const std::string& productId,
                                         const std::string& productName,
                                         const std::string& gameExtraParam) {
  mProductName() = productName;
  mGameExtraParam() = gameExtraParam;
  // Looked up before the checks so that the click event can carry currency and price. Both stay
  // empty when the product is unknown or the store is not up.
  const std::optional<Product> product = StoreProduct(productId);
  const std::string currency = product ? product->metadata.isoCurrencyCode : "";
  const std::string price = product ? DecimalPrice(*product) : "";
  // Sent on every call, whereas "IAP_Button_Click" at the end follows only a request that reached
  // the store. The difference between the two is the number of clicks refused here.
  KelmAnalyticsManager::Instance().IAPBtnClick("IAP_Button_Click_Game", productName, productId,
                                               currency, price, gameExtraParam);
  if (!IsInitialized()) {
    NotifyPurchaseDone("", productName, productId, false, gameExtraParam, false);
    KelmAnalyticsManager::Instance().IAPFail(
        productName, productId, "", "", "", gameExtraParam,
        "BuyProductID FAIL. IAP Not initialized or Not add product.");
    return;
  }
  // One purchase runs at a time, because the remembered name and text hold just one. The flag
  // falls in ProcessPurchase, in both forms of OnPurchaseFailed and in
  // DoConfirmPendingPurchaseByID.
  if (m_PurchaseInProgress) {
    return KelmDebugger::LogDebug(
        "[iap] The payment is in progress, please do not initiate the payment repeatedly.");
  }
  if (!product || !product->availableToPurchase) {
    KelmAnalyticsManager::Instance().IAPFail(
        productName, productId, "", "", "", gameExtraParam,
        "BuyProductID FAIL. Not purchasing product, either is not found or is not available for "
        "purchase");
    // The game waits for an answer to every purchase it starts.
    NotifyPurchaseDone("", productName, productId, false, gameExtraParam, false);
    return;
  }
  OnPurchaseBegin.Emit();
  // Raised before the store is asked; set afterwards, it could overwrite the reset made by an
  // answer that arrives during the call.
  m_PurchaseInProgress = true;
  KelmDebugger::LogDebug(fmt::format("[iap] Purchasing product asychronously: '{}'", productId));
  if (googlePlayConfiguration) {
    // The two placeholders tell the cases apart: "user_id_null" means that no id was ever stored,
    // "user_id_IsNullOrEmpty" that the stored one is empty.
    std::string accountId = "user_id_null";
    if (KelmTools::HasKey("UserID")) {
      accountId = KelmTools::GetPrefsString("UserID", "");
      if (accountId.empty()) accountId = "user_id_IsNullOrEmpty";
    }
    googlePlayConfiguration->obfuscatedAccountId = accountId;
    // The game's text travels with the purchase and returns in the receipt, where ProcessPurchase
    // reads it. It has to be set before InitiatePurchase.
    googlePlayConfiguration->obfuscatedProfileId = gameExtraParam;
  }
  billing()->InitiatePurchase(productId);
  KelmAnalyticsManager::Instance().IAPBtnClick("IAP_Button_Click", productName, productId, currency,
                                               price, gameExtraParam);
}

// Turns the store's receipt into an order, caches it and starts its verification. Pending leaves
// the purchase with the store; Complete is returned only once the order is in the cache. An order
// handed over twice is found there, is not added again and still ends as Complete.
PurchaseProcessingResult KelmPurchaseManager::ProcessPurchase(const Product& product) {
  m_PurchaseInProgress = false;
  const std::string& productId = product.definition.id;
  // The receipt stays out of the log: it carries the purchase token.
  KelmDebugger::LogDebug("[iap] Purchase OK: " + productId);
  const GooglePurchaseData purchase(product.receipt);
  const std::string currency = product.metadata.isoCurrencyCode;
  const std::string price = DecimalPrice(product);
  if (!purchase.valid() || purchase.json.orderId.empty()) {
    // Without its order id the order can't be kept; the store keeps it and hands it over again.
    ReportPurchaseFailure(productId, currency, price, "Purchase receipt could not be read");
    return PurchaseProcessingResult::Pending;
  }
  // The receipt's text wins because the purchase may be older than this run. If it was started
  // with "level7" before a restart, mGameExtraParam() is empty now, but the receipt still says
  // "level7".
  const std::string extra = purchase.json.obfuscatedProfileId.empty()
                                ? mGameExtraParam()
                                : purchase.json.obfuscatedProfileId;
  // These keys are a contract: the whole set goes to the server as JSON, and the verification code
  // reads fields back by the same names. Rename one only together with its readers.
  const DataConfig order{
      .msg = {{"price", price},
              {"product_id", productId},
              {"iap_name", mProductName()},
              {"purchase_token", purchase.json.purchaseToken},
              {"order_id", purchase.json.orderId},
              {"currency", currency},
              {"payment_method", "googleplay"},
              {"product_type", std::string(ProductTypeName(product.definition.type))},
              {"mGameExtraParam", extra}}};
  // This marks the end of the store's part, before the server has judged the order, so it is no
  // proof of a valid payment.
  KelmAnalyticsManager::Instance().IAPClientFinish(
      mProductName(), productId, purchase.json.orderId, currency, price, mGameExtraParam(),
      std::string(ProductTypeName(product.definition.type)));
  if (!SaveOrder(order)) {
    // Only the cache keeps a paid order alive once the store is told that it is complete.
    ReportPurchaseFailure(productId, currency, price, "The paid order could not be kept");
    return PurchaseProcessingResult::Pending;
  }
  // Must follow SaveOrder, since the verification marks the cached copy. The reply comes later and
  // tells the game the result; the store gets Complete whatever the verdict will be.
  VerifyPurchase(order);
  return PurchaseProcessingResult::Complete;
}

// The game gets false with an empty order id. That need not be final: both callers return Pending,
// so the same purchase can come back and succeed.
void KelmPurchaseManager::ReportPurchaseFailure(const std::string& productId,
                                                const std::string& currency,
                                                const std::string& price,
                                                const std::string& reason) {
  KelmDebugger::LogError("[iap] " + reason);
  NotifyPurchaseDone("", mProductName(), productId, false, mGameExtraParam(), false);
  KelmAnalyticsManager::Instance().IAPFail(mProductName(), productId, "", currency, price,
                                           mGameExtraParam(), reason);
}

void KelmPurchaseManager::OnPurchaseFailed(
    const Product& product, const platform::PurchaseFailureDescription& description) {
  KelmDebugger::LogError(
      fmt::format("{},{},{}", product.transactionId, description.productId, description.message));
  m_PurchaseInProgress = false;
  NotifyPurchaseDone("", mProductName(), product.definition.id, false, mGameExtraParam(), false);
  KelmAnalyticsManager::Instance().IAPFail(
      mProductName(), description.productId, "", product.metadata.isoCurrencyCode,
      DecimalPrice(product), mGameExtraParam(),
      fmt::format("Purchase failed callback reason:{}msg:{}",
                  platform::PurchaseFailureReasonName(description.reason), description.message));
  // A failed purchase is also an occasion to verify the first cached order that was not yet
  // reported paid. That order may have nothing to do with this failure.
  ReadFailOrderId();
}

// For callers that have a bare reason and no message; it is not part of the listener's interface.
void KelmPurchaseManager::OnPurchaseFailed(const Product& product,
                                           platform::PurchaseFailureReason reason) {
  KelmDebugger::LogDebug(fmt::format(
      "[iap] OnPurchaseFailed -> productId : {} , transactionID : {} , localizedPrice : {} , "
      "isoCurrencyCode : {}",
      product.definition.id, product.transactionId, product.metadata.localizedPriceString,
      product.metadata.isoCurrencyCode));
  m_PurchaseInProgress = false;
  NotifyPurchaseDone("", mProductName(), product.definition.id, false, mGameExtraParam(), false);
  KelmAnalyticsManager::Instance().IAPFail(
      mProductName(), product.definition.id, "", product.metadata.isoCurrencyCode,
      product.metadata.localizedPriceString, mGameExtraParam(),
      fmt::format("Purchase fail,reason：{}", platform::PurchaseFailureReasonName(reason)));
  ReadFailOrderId();
}

// The game gets a false result, but no failure event is sent and the cache is not touched, so a
// deferred purchase is not counted as failed.
void KelmPurchaseManager::OnDeferred(const Product& product) {
  KelmDebugger::LogDebug(
      fmt::format("[iap] Purchase deferred: {} , maybe slow internet.", product.definition.id));
  NotifyPurchaseDone("", mProductName(), product.definition.id, false, mGameExtraParam(), false);
}

// The two flags give three answers: true and false for a newly verified order, false and true for
// a paid order that the server already knew, and false twice for a failure. Without a registered
// callback the result is dropped.
void KelmPurchaseManager::NotifyPurchaseDone(const std::string& orderId,
                                             const std::string& productName,
                                             const std::string& productId, bool purchaseResult,
                                             const std::string& gameExtra,
                                             bool orderAlreadyExists) {
  const auto& done = KelmSDKManager::Instance().OnPurchaseDone;
  if (done)
    done(orderId, productName, productId, purchaseResult, gameExtra, orderAlreadyExists, false);
}

// Returns a copy, because the list searched is a temporary that ends with the loop. The first
// match wins.
std::optional<Product> KelmPurchaseManager::StoreProduct(const std::string& id) const {
  for (const Product& product : StoreProducts()) {
    if (product.definition.id == id) return product;
  }
  return std::nullopt;
}

std::optional<ProductRecord> KelmPurchaseManager::GetProductInfoByID(const std::string& id) const {
  const std::optional<Product> product = StoreProduct(id);
  return product ? std::optional(RecordOf(*product)) : std::nullopt;
}

// Empty text means that the price is not known, which includes the time before the store is up; it
// does not mean free.
std::string KelmPurchaseManager::GetPriceByID(const std::string& id) const {
  const std::optional<Product> product = StoreProduct(id);
  return product ? product->metadata.localizedPriceString : "";
}

// Asks for the receipt that the store holds, not for the order cache or the server's verdict.
bool KelmPurchaseManager::IsPurchased(const std::string& id) const {
  const std::optional<Product> product = StoreProduct(id);
  return product && product->hasReceipt();
}

void KelmPurchaseManager::DoConfirmPendingPurchaseByID(const std::string& id) {
  const std::optional<Product> product = StoreProduct(id);
  // A product is found only when there is a store, so billing() cannot be null inside this branch.
  // Lowering the flag lets the next BuyProductByID through.
  if (product && product->availableToPurchase && m_PurchaseInProgress) {
    billing()->ConfirmPendingPurchase(id);
    m_PurchaseInProgress = false;
  }
}

void KelmPurchaseManager::RestorePurchases() {
  if (!IsInitialized()) {
    // Before the store is up, the game is told at once that nothing was restored, provided that it
    // has set the callback.
    if (const auto& done = KelmSDKManager::Instance().OnRestoreDone) done(false);
    return KelmDebugger::LogDebug("[iap] RestorePurchases FAIL. Not initialized.");
  }
  // Only the stores of Apple restore on request; this phone's store hands purchases over itself.
  KelmDebugger::LogDebug(
      "[iap] RestorePurchases FAIL. Not supported on this platform. Current = Android");
}

// Leaves a trace in the log only; no flag and no cached order changes.
void KelmPurchaseManager::OnTransactionsRestored(bool success) {
  KelmDebugger::LogDebug(fmt::format("[iap] Transactions restored: {}", success));
}

}  // namespace Kelm
