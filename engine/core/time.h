#pragma once

#include <cstdint>

#include "engine/core/service.h"

namespace engine {

/// The calendar clock and the time zone. Any thread may read it.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual int64_t UnixSeconds() const = 0;
  /// The seconds by which local time is ahead of UTC at that instant.
  virtual int UtcOffset(int64_t unixSeconds) const = 0;
};

/// Frame time and the clocks, in seconds.
class Time : public Service<Time> {
 public:
  /// The longest step a frame takes, so that a stall is not played back as one leap.
  static constexpr float MAX_DELTA = 0.1f;
  /// Waits end this much early, or rounding would make six frames of 1/60 s fall short of 0.1 s.
  static constexpr float TOLERANCE = 1e-5f;

  explicit Time(const WallClock& wallClock) : wallClock_(wallClock) {}

  static float deltaTime() { return Current().deltaTime_; }
  /// The number of the current frame, from 1.
  static int64_t frameCount() { return Current().frameCount_; }
  /// The time since the app started, stalls and pauses included.
  static double realTime() { return Current().realTime_; }
  static const WallClock& wallClock() { return Current().wallClock_; }

  void BeginFrame(double elapsed);

 private:
  const WallClock& wallClock_;
  float deltaTime_ = 0;
  int64_t frameCount_ = 0;
  double realTime_ = 0;
};

}  // namespace engine
