#pragma once

namespace Kelm {

/// The advertising source that pays most for the next show. `NULL_` prints as "NULL": no source has
/// a revenue above zero.
enum class KelmRevenueAdsType {
  Topon = 0,
  MaxSpare = 1,
  Max = 2,
  H5 = 3,
  NULL_ = 4,
};

}  // namespace Kelm
