#pragma once

namespace Kelm {

/// The kind of an interstitial request: its value is the index of the rule that decides whether it
/// may show. `NULL_` prints as "NULL".
enum class KelmIVADType {
  NULL_ = -1,
  IV1 = 0,
  IV2 = 1,
  IV3 = 2,
  IV4 = 3,
  IV5 = 4,
  IV6 = 5,
  IV7 = 6,
  IV8 = 7,
};

}  // namespace Kelm
