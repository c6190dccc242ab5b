#pragma once

#include <functional>

#include "engine/scene/object.h"
#include "platform/billing.h"

namespace sandbox {

/// The store's own screen over the app: the product, its price, that no money is charged, and Buy
/// and Cancel. The app is paused behind it, as behind the store of a phone. It answers once and
/// closes.
class PurchaseSheet : public engine::Component {
 public:
  static constexpr const char* ROOT = "StorePurchaseSheet";
  static constexpr const char* NOTE = "Test purchase: no money is charged";

  /// Shows the sheet over every scene; it lasts until it is answered.
  static PurchaseSheet& Open(const platform::Product& product, std::function<void()> bought,
                             std::function<void()> cancelled);

  void Buy() { Answer(bought_); }
  void Cancel() { Answer(cancelled_); }

 private:
  void Answer(const std::function<void()>& answer);

  std::function<void()> bought_;
  std::function<void()> cancelled_;
  bool answered_ = false;
};

}  // namespace sandbox
