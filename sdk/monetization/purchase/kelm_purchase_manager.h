#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/flow/invoke.h"
#include "platform/billing.h"
#include "sdk/core/kelm_server.h"
#include "sdk/core/kelm_singleton.h"
#include "sdk/monetization/kelm_store_products.h"
#include "sdk/monetization/purchase/kelm_purchase_records.h"

namespace Kelm {

/// Runs the in-app purchases: it starts the store with the registered products, buys with the
/// player's ids attached, keeps every paid order in a cache that outlasts the run, verifies it with
/// the publisher's server, retries what is worth retrying, and forgets an order only when the game
/// confirms that it delivered the goods.
class KelmPurchaseManager : public KelmSingleton<KelmPurchaseManager>,
                            public platform::BillingListener {
 public:
  using DataInfo = KelmServer::DataInfo;

  /// What a verification reply means for its order.
  struct Verdict {
    /// The order is paid: the game may deliver. The order is new when not `alreadyExists`.
    bool verified = false;
    bool alreadyExists = false;
    /// Worth asking again; otherwise the server has refused the order for good, unless verified.
    bool retry = false;
    /// The success event is sent, also for some orders that are not verified.
    bool reportsSuccess = false;
  };
  static Verdict Judge(int code, const std::string& msg, const DataInfo& data);

  /// Verification codes after which no retry is scheduled.
  static constexpr int NotRetryCode[] = {0, 430, 900, 901, 902, 903, 904, 905};
  /// Verifications of one order in one run.
  static constexpr int MAX_VERIFICATIONS = 6;
  static constexpr float RETRY_INTERVAL = 30;
  static constexpr const char* Environment = "production";

  /// Raised with all the store's products after it starts and after each added fetch.
  engine::Signal<const std::vector<ProductRecord>&> OnGetProductsInfo;
  /// Raised when a purchase is started.
  engine::Signal<> OnPurchaseBegin;

  void PreInitialize();
  void Initialize();
  bool IsInitialized() const { return storeInitialized_; }

  void AddProducts(const ProductTable& products,
                   std::function<void(bool ok, std::string message)> result);
  void BuyProductByID(const std::string& productId, const std::string& productName,
                      const std::string& gameExtraParam);
  /// Verifies the oldest cached order again.
  void ReadFailOrderId();
  /// The game has delivered the goods of this order: it leaves the cache.
  void RemoveVerifyFailOrderId(const std::string& orderId);

  std::optional<ProductRecord> GetProductInfoByID(const std::string& id) const;
  std::string GetPriceByID(const std::string& id) const;
  void RestorePurchases();
  bool IsPurchased(const std::string& id) const;
  void DoConfirmPendingPurchaseByID(const std::string& id);
  static bool CheckIfProductIsAvailableForSubscriptionManagerC(const std::string& receipt);
  void OnDeferred(const platform::Product& product);
  void OnTransactionsRestored(bool success);
  bool IsRestoring() const { return mIsRestoring; }

  // The store's answers.
  void OnInitialized() override;
  void OnInitializeFailed(platform::InitializationFailure reason,
                          const std::string& message) override;
  void OnInitializeFailed(platform::InitializationFailure reason) {
    OnInitializeFailed(reason, "");
  }
  platform::PurchaseProcessingResult ProcessPurchase(const platform::Product& product) override;
  void OnPurchaseFailed(const platform::Product& product,
                        const platform::PurchaseFailureDescription& description) override;
  void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason);

  /// The product name and the game's extra text of the last purchase started in this run.
  static std::string& mProductName();
  static std::string& mGameExtraParam();

 private:
  void InitEnginePurchase();
  /// True once the order is safely in the cache, also when it was there before.
  bool SaveOrder(const DataConfig& order);
  void VerifyPurchase(const DataConfig& order);
  void OnVerifyPurchaseReply(const OrderFields& order, const std::string& extra, int code,
                             const std::string& msg, const DataInfo& data);
  void SaveVerifyFailOrderId(const DataConfig& order);
  /// Puts an order that the server refused for good behind the others, so that it does not hold
  /// them up, and verifies the one that comes first now unless it was tried in this run.
  void SetAsideRefusedOrder(const std::string& orderId);
  void StopRetrying();
  void CheckSubscribeReceipt();
  void CheckOrderFromServer(const OrderFields& fields);
  void OnCheckOrderReply(const OrderFields& fields, int code, const DataInfo& data);
  void ReportPurchaseFailure(const std::string& productId, const std::string& currency,
                             const std::string& price, const std::string& reason);
  void NotifyPurchaseDone(const std::string& orderId, const std::string& productName,
                          const std::string& productId, bool purchaseResult,
                          const std::string& gameExtra, bool orderAlreadyExists);

  /// Null on a phone without a store.
  static platform::Billing* billing();
  std::vector<platform::Product> StoreProducts() const;
  std::optional<platform::Product> StoreProduct(const std::string& id) const;
  void RaiseProductsInfo();

  platform::GooglePlayConfiguration* googlePlayConfiguration = nullptr;
  bool mIsRestoring = false;
  bool storeInitialized_ = false;
  bool m_PurchaseInProgress = false;
  std::optional<ProductTable> mInitProductDic;
  bool mServiceInit = false;
  bool IsFetchingAdditionalProducts = false;
  std::optional<ProductTable> mAddProductsDic;
  std::map<std::string, int> mRepeatCountDic;
  /// Orders that this run has reported to the game as paid. The game has had those, so the next
  /// request for an undelivered order asks for another.
  std::set<std::string> reportedPaid_;
  /// Orders whose verification request of this run has not been answered yet.
  std::set<std::string> inFlight_;
  bool inDealFailOrder = false;
  engine::Invocation retry_;
};

}  // namespace Kelm
