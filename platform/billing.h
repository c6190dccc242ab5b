#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace platform {

/// How the store treats a product once it is bought.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

/// "Consumable", "NonConsumable" or "Subscription".
inline const char* ProductTypeName(ProductType type) {
  switch (type) {
    case ProductType::Consumable:
      return "Consumable";
    case ProductType::NonConsumable:
      return "NonConsumable";
    case ProductType::Subscription:
      return "Subscription";
  }
  return "Consumable";
}

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

/// What the store's console says about a product, in the player's currency.
struct ProductMetadata {
  /// With the currency's sign, such as "$0.99".
  std::string localizedPriceString;
  std::string localizedTitle;
  std::string localizedDescription;
  std::string isoCurrencyCode;
  /// The price as a number, such as 0.99.
  double localizedPrice = 0;
};

/// A product as the store knows it, with the receipt of its latest purchase while it has one.
struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
  /// Of the latest purchase; empty without one.
  std::string transactionId;
  /// A JSON object: "Store", "TransactionID" and "Payload"; on this store the payload is a JSON
  /// text with "json" (the purchase record) and "signature". Empty without a purchase.
  std::string receipt;

  bool hasReceipt() const { return !receipt.empty(); }
};

enum class InitializationFailure {
  PurchasingUnavailable = 0,
  NoProductsAvailable = 1,
  AppNotKnown = 2
};

inline const char* InitializationFailureName(InitializationFailure reason) {
  switch (reason) {
    case InitializationFailure::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case InitializationFailure::NoProductsAvailable:
      return "NoProductsAvailable";
    case InitializationFailure::AppNotKnown:
      return "AppNotKnown";
  }
  return "Unknown";
}

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

inline const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

struct PurchaseFailureDescription {
  std::string productId;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string message;
};

/// What the app tells the store about a purchase that it was handed.
enum class PurchaseProcessingResult {
  /// The app keeps the purchase now; the store may forget it.
  Complete,
  /// The app could not keep it yet; the store hands it over again at the next start.
  Pending,
};

/// Receives the store's answers, on the main thread.
class BillingListener {
 public:
  virtual ~BillingListener() = default;

  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(InitializationFailure reason, const std::string& message) = 0;
  /// A purchase that is paid for: just now, or earlier and never completed. The product carries
  /// its receipt.
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product,
                                const PurchaseFailureDescription& description) = 0;
};

/// The ids that the store keeps with a purchase, and hands back in its receipt.
struct GooglePlayConfiguration {
  std::string obfuscatedAccountId;
  std::string obfuscatedProfileId;
};

/// The phone's in-app store. Every call is made on the main thread, and every answer reaches the
/// listener on the main thread, later; none comes once the owner that was given is gone.
class Billing {
 public:
  virtual ~Billing() = default;

  /// Starts the store's own services. `done` runs once, on a worker thread, with the error's text
  /// when they could not be started.
  virtual void InitializeServices(const std::string& environment,
                                  std::function<void(std::optional<std::string> error)> done) = 0;

  /// Asks for the products. The answer is `OnInitialized` or `OnInitializeFailed`; after
  /// `OnInitialized` every purchase that was paid for and never completed is handed over again.
  virtual void Initialize(BillingListener& listener, engine::Ref<const engine::Tracked> owner,
                          std::vector<ProductDefinition> products) = 0;

  /// Null before `Initialize`.
  virtual GooglePlayConfiguration* googlePlayConfiguration() = 0;

  /// The products that the store sells this app, known after `OnInitialized`.
  virtual std::vector<Product> products() const = 0;

  /// Asks the player to buy; the answer is `ProcessPurchase` or `OnPurchaseFailed`.
  virtual void InitiatePurchase(const std::string& productId) = 0;

  /// Learns more products; exactly one of the two callbacks runs, on the main thread.
  virtual void FetchAdditionalProducts(
      std::vector<ProductDefinition> products, std::function<void()> succeeded,
      std::function<void(InitializationFailure reason, std::string message)> failed) = 0;

  /// Completes a purchase that the app answered as pending.
  virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
};

}  // namespace platform
