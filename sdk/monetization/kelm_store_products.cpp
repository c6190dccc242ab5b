/*
 * Holds the run's single product table and hands it out by reference for callers to fill.
 */
#include "sdk/monetization/kelm_store_products.h"

#include "engine/core/run_static.h"

namespace Kelm {

ProductTable& KelmInnerPurchaseProducts::ProductDic() {
  static engine::RunStatic<ProductTable> table;
  return *table;
}

}  // namespace Kelm
