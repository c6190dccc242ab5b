#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/billing.h"

namespace Kelm {

/// The store's kinds of product are the phone's own; their names are sent as texts.
using platform::ProductType;
using platform::ProductTypeName;

/// Product ids with their kinds, in the order they were registered.
using ProductTable = std::vector<std::pair<std::string, ProductType>>;

/// What the store tells about one of its products.
struct ProductRecord {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::string title;
  std::string description;
  /// The price as the store shows it to the player, such as "$0.99".
  std::string localizedPriceString;
  std::string isoCurrencyCode;
  double localizedPrice = 0;
  bool availableToPurchase = false;
};

/// The products that the game registers before the SDK starts; the store is set up with them.
class KelmInnerPurchaseProducts {
 public:
  /// Empty at the start of each run.
  static ProductTable& ProductDic();
};

}  // namespace Kelm
