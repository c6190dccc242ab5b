#include "sdk/core/kelm_static_params.h"

#include "engine/core/run_static.h"

namespace Kelm {

KelmStaticParams& KelmStaticParams::Current() {
  static engine::RunStatic<KelmStaticParams> params;
  return *params;
}

}  // namespace Kelm
