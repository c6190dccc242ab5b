#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double elapsed, bool paused) {
  ++frameCount_;
  deltaTime_ = std::min(static_cast<float>(elapsed), MAX_DELTA);
  realTime_ += elapsed;
  if (!paused) gameTime_ += deltaTime_;
}

}  // namespace engine
