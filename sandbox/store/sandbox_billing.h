#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ref.h"
#include "platform/billing.h"
#include "sandbox/store/store_answer.h"
#include "sandbox/store/store_ledger.h"

namespace sandbox {

/// The phone's store, simulated: it sells the products of its console listing through a sheet that
/// charges nothing, and keeps its books in the data folder. A purchase that the app did not
/// complete is handed over again after the next initialisation, in this run or a later one, and a
/// subscription once bought is owned: from every initialisation on its product carries the receipt.
class SandboxBilling : public platform::Billing {
 public:
  /// How long the store takes to answer, in seconds of frame time.
  static constexpr float ANSWER_DELAY = 0.2f;

  SandboxBilling(std::string packageName, const std::filesystem::path& dataDir,
                 StoreAnswer answer = StoreAnswer::Ask);
  ~SandboxBilling() override;

  void InitializeServices(const std::string& environment,
                          std::function<void(std::optional<std::string> error)> done) override;
  void Initialize(platform::BillingListener& listener, engine::Ref<const engine::Tracked> owner,
                  std::vector<platform::ProductDefinition> products) override;
  platform::GooglePlayConfiguration* googlePlayConfiguration() override;
  std::vector<platform::Product> products() const override { return products_; }
  void InitiatePurchase(const std::string& productId) override;
  void FetchAdditionalProducts(
      std::vector<platform::ProductDefinition> products, std::function<void()> succeeded,
      std::function<void(platform::InitializationFailure, std::string)> failed) override;
  void ConfirmPendingPurchase(const std::string& productId) override;

  /// From the next request on.
  void SetAnswer(StoreAnswer answer) { answer_ = answer; }

  /// The books, which the publisher's server checks orders against.
  const std::shared_ptr<StoreLedger>& ledger() const { return ledger_; }

 private:
  platform::Product* FindProduct(const std::string& id);
  void AddProducts(const std::vector<platform::ProductDefinition>& definitions);
  void Later(std::function<void()> action) const;
  void Fail(const std::string& productId, platform::PurchaseFailureReason reason,
            std::string message);
  void Charge(const std::string& productId);
  void HandOver(const StorePurchase& purchase);
  void HandOverUnfinished();
  /// Gives each subscription that the player has bought the receipt of its latest purchase.
  void AttachOwnedReceipts();

  std::shared_ptr<StoreLedger> ledger_;
  StoreAnswer answer_;
  platform::BillingListener* listener_ = nullptr;
  engine::Ref<const engine::Tracked> owner_;
  std::optional<platform::GooglePlayConfiguration> googlePlay_;
  std::vector<platform::Product> products_;
  bool initialized_ = false;
  bool sheetOpen_ = false;
  std::jthread services_;
};

}  // namespace sandbox
