/*
 * Steps the frame clocks, capping the delta but not the real time.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double elapsed) {
  ++frameCount_;
  deltaTime_ = std::min(static_cast<float>(elapsed), MAX_DELTA);
  realTime_ += elapsed;
}

}  // namespace engine
