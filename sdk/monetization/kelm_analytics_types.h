#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Kelm {

/// Which analytics services an event goes to. Any other value sends it nowhere.
enum class TrackEventPlatform {
  All = 0,
  Firebase = 1,
  TD = 2,
};

/// How a level ended; the name of the value is the name of its event.
enum class StageResult {
  Level_Success = 0,
  Level_Fail = 1,
  Level_Retry = 2,
  Level_Back = 3,
};

/// The parameters of an event or a set of properties: a JSON object, whose order is kept. A null
/// stands for none.
using EventParams = nlohmann::ordered_json;

}  // namespace Kelm
