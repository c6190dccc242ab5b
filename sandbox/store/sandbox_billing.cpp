/*
 * Plays a phone's store for the app: it answers billing requests from a fixed product listing and
 * a ledger on disk. A purchase runs from InitiatePurchase, by way of the sheet or a preset answer,
 * to Charge, which writes the ledger, and then to HandOver, which gives the product to the
 * listener. The listener's answers go through Later, so they arrive after a short delay and not
 * inside the request. Initialize has to come first, because it sets the listener and the owner
 * that those delayed answers use.
 */
#include "sandbox/store/sandbox_billing.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/flow/invoke.h"
#include "engine/flow/main_thread.h"
#include "sandbox/store/purchase_sheet.h"
#include "sandbox/store/store_catalogue.h"

namespace sandbox {

using namespace engine;
using platform::PurchaseFailureReason;

SandboxBilling::SandboxBilling(std::string packageName, const std::filesystem::path& dataDir,
                               StoreAnswer answer)
    : ledger_(std::make_shared<StoreLedger>(dataDir / "sandbox" / "store.json",
                                            std::move(packageName))),
      answer_(answer) {}

SandboxBilling::~SandboxBilling() = default;

void SandboxBilling::InitializeServices(
    const std::string& environment, std::function<void(std::optional<std::string> error)> done) {
  // A second call waits here until the first call's thread has run its callback, so two answers
  // don't overlap.
  if (services_.joinable()) services_.join();
  // As on a phone, the services answer from a thread of their own.
  MainThread::Owe();
  // The callback runs on this thread and not on the caller's, so what it touches must allow for
  // that. An empty environment name gives an error text, any other name gives nullopt.
  services_ = std::jthread([environment, done = std::move(done)] {
    done(environment.empty() ? std::optional<std::string>("no environment is named")
                             : std::nullopt);
    MainThread::Settled();
  });
}

void SandboxBilling::Initialize(platform::BillingListener& listener, Ref<const Tracked> owner,
                                std::vector<platform::ProductDefinition> products) {
  // The listener is kept as a plain pointer and has to outlive the delayed answers. The
  // configuration is created anew here, so ids set in it before a second Initialize are gone
  // afterwards.
  listener_ = &listener;
  owner_ = owner;
  googlePlay_.emplace();
  AddProducts(products);
  Later([this] {
    if (answer_ == StoreAnswer::Unavailable) {
      return listener_->OnInitializeFailed(platform::InitializationFailure::PurchasingUnavailable,
                                           "The store can't be reached");
    }
    // One listed product is enough to start. Unlisted ones stay in products_ but can't be bought.
    const bool any = std::ranges::any_of(
        products_, [](const platform::Product& product) { return product.availableToPurchase; });
    if (!any) {
      return listener_->OnInitializeFailed(platform::InitializationFailure::NoProductsAvailable,
                                           "The console lists none of the products");
    }
    // The order matters: the flag is set first so that the listener can buy from inside
    // OnInitialized, and the receipts are attached so that it already finds its subscriptions
    // there. Unfinished purchases follow after a further delay.
    initialized_ = true;
    AttachOwnedReceipts();
    listener_->OnInitialized();
    HandOverUnfinished();
  });
}

platform::GooglePlayConfiguration* SandboxBilling::googlePlayConfiguration() {
  return googlePlay_ ? &*googlePlay_ : nullptr;
}

void SandboxBilling::InitiatePurchase(const std::string& productId) {
  const platform::Product* product = FindProduct(productId);
  // This test comes before the preset answers, so an unlisted product fails as unavailable even
  // when the store is set to decline or accept.
  if (!initialized_ || !product || !product->availableToPurchase) {
    return Fail(productId, PurchaseFailureReason::ProductUnavailable,
                "The store does not sell this product");
  }
  if (sheetOpen_) {
    return Fail(productId, PurchaseFailureReason::ExistingPurchasePending,
                "Another purchase is under way");
  }
  if (answer_ == StoreAnswer::Decline) {
    return Fail(productId, PurchaseFailureReason::PaymentDeclined, "The payment was declined");
  }
  if (answer_ == StoreAnswer::Accept) return Charge(productId);
  sheetOpen_ = true;
  // The sheet's callbacks capture the id and not the product pointer, because products_ may grow
  // and move its elements while the sheet is open.
  PurchaseSheet::Open(
      *product,
      [this, productId] {
        // Cleared before the charge, so that the next purchase isn't refused as one under way.
        sheetOpen_ = false;
        Charge(productId);
      },
      [this, productId] {
        sheetOpen_ = false;
        Fail(productId, PurchaseFailureReason::UserCancelled, "The player cancelled the purchase");
      });
}

void SandboxBilling::FetchAdditionalProducts(
    std::vector<platform::ProductDefinition> products, std::function<void()> succeeded,
    std::function<void(platform::InitializationFailure, std::string)> failed) {
  Later([this, products = std::move(products), succeeded = std::move(succeeded),
         failed = std::move(failed)] {
    // Tested when the delay has passed and not when the call was made, so a fetch asked for during
    // initialisation can still succeed.
    if (!initialized_) {
      return failed(platform::InitializationFailure::PurchasingUnavailable,
                    "The store is not initialised");
    }
    AddProducts(products);
    succeeded();
  });
}

void SandboxBilling::ConfirmPendingPurchase(const std::string& productId) {
  // Unfinished returns copies, so completing entries inside the loop doesn't disturb it. A
  // purchase whose completion can't be written stays unfinished and is handed over again after the
  // next initialisation.
  for (const StorePurchase& purchase : ledger_->Unfinished()) {
    if (purchase.productId != productId) continue;
    try {
      ledger_->Complete(purchase.orderId);
    } catch (const std::exception& error) {
      Log::Error("The store could not complete a purchase: {}", error.what());
    }
  }
}

// The pointer is good until products_ next grows; don't hold it across AddProducts.
platform::Product* SandboxBilling::FindProduct(const std::string& id) {
  auto found = std::ranges::find(
      products_, id, [](const platform::Product& product) { return product.definition.id; });
  return found == products_.end() ? nullptr : &*found;
}

void SandboxBilling::AddProducts(const std::vector<platform::ProductDefinition>& definitions) {
  for (const platform::ProductDefinition& definition : definitions) {
    // A product already known is kept as it is, together with its receipt, so asking for the same
    // id twice leaves one entry.
    if (definition.id.empty() || FindProduct(definition.id)) continue;
    platform::Product product{.definition = definition};
    if (const platform::ProductMetadata* listed = FindListedProduct(definition.id)) {
      product.metadata = *listed;
      product.availableToPurchase = true;
    }
    products_.push_back(std::move(product));
  }
}

void SandboxBilling::Later(std::function<void()> action) const {
  // The owner is looked at when the delay ends: if it is gone by then, the action is dropped and
  // the listener isn't called.
  Invoke(Application::run(), ANSWER_DELAY, [this, action = std::move(action)] {
    if (owner_) action();
  });
}

void SandboxBilling::Fail(const std::string& productId, PurchaseFailureReason reason,
                          std::string message) {
  Later([this, productId, reason, message = std::move(message)] {
    // An id that the store doesn't know still gets a product that carries just that id, so the
    // listener can tell which request failed.
    platform::Product product{.definition = {.id = productId}};
    if (const platform::Product* known = FindProduct(productId)) product = *known;
    listener_->OnPurchaseFailed(product,
                                {.productId = productId, .reason = reason, .message = message});
  });
}

void SandboxBilling::Charge(const std::string& productId) {
  const platform::GooglePlayConfiguration ids =
      googlePlay_.value_or(platform::GooglePlayConfiguration{});
  StorePurchase purchase;
  try {
    // The clock gives seconds and the ledger keeps milliseconds: 1700000000 becomes 1700000000000.
    purchase = ledger_->Charge(productId, ids.obfuscatedAccountId, ids.obfuscatedProfileId,
                               Time::wallClock().UnixSeconds() * 1000);
  } catch (const std::exception& error) {
    Log::Error("The store could not record a purchase: {}", error.what());
    return Fail(productId, PurchaseFailureReason::Unknown,
                "The store could not record the purchase");
  }
  // The purchase is in the ledger before this delay starts, so if the run ends in between, the
  // next initialisation finds it unfinished and hands it over.
  Later([this, purchase] { HandOver(purchase); });
}

void SandboxBilling::HandOver(const StorePurchase& purchase) {
  platform::Product* product = FindProduct(purchase.productId);
  if (!product) return;  // Not asked for in this run; it waits for one that asks.
  product->transactionId = purchase.orderId;
  product->receipt = ledger_->Receipt(purchase);
  // The listener gets a copy, which stays whole even if products_ changes during the call.
  const platform::Product handed = *product;
  // With another result the purchase stays open until ConfirmPendingPurchase completes it.
  if (listener_->ProcessPurchase(handed) != platform::PurchaseProcessingResult::Complete) return;
  try {
    ledger_->Complete(purchase.orderId);
  } catch (const std::exception& error) {
    Log::Error("The store could not complete a purchase: {}", error.what());
  }
}

void SandboxBilling::AttachOwnedReceipts() {
  for (platform::Product& product : products_) {
    if (product.definition.type != platform::ProductType::Subscription) continue;
    // Latest doesn't ask whether the purchase was completed, so a subscription has its receipt
    // from the moment it was charged.
    if (const std::optional<StorePurchase> owned = ledger_->Latest(product.definition.id)) {
      product.transactionId = owned->orderId;
      product.receipt = ledger_->Receipt(*owned);
    }
  }
}

void SandboxBilling::HandOverUnfinished() {
  for (const StorePurchase& purchase : ledger_->Unfinished()) {
    Later([this, purchase] { HandOver(purchase); });
  }
}

}  // namespace sandbox
