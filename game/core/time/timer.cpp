#include "game/core/time/timer.h"

#include "engine/application.h"
#include "engine/core/time.h"

namespace game {

std::shared_ptr<Timer> Timer::Call(std::function<bool()> call, float interval) {
  auto timer = std::make_shared<Timer>(std::move(call), interval);
  // The frame in which the timer is made does not count towards its first interval.
  const int64_t madeInFrame = engine::Time::frameCount();
  timer->registration_ =
      engine::InvokeRepeating(engine::Application::run(), 0, 0, [timer, madeInFrame] {
        const float delta =
            engine::Time::frameCount() == madeInFrame ? 0 : engine::Time::deltaTime();
        // The timer lets go of itself here; the frame loop frees the captures once it has ended.
        if (!timer->Step(delta)) timer->registration_.Cancel();
      });
  return timer;
}

Timer::Timer(std::function<bool()> call, float interval)
    : interval_(interval), call_(std::move(call)) {}

bool Timer::Step(float deltaTime) {
  if (!active_) return false;
  elapsed_ += deltaTime;
  if (elapsed_ < interval_) return active_;
  elapsed_ -= interval_;
  active_ = call_();
  return active_;
}

}  // namespace game
