/*
 * Keeps the seconds left in `time` and lets a repeating one-second invocation lower it and redraw
 * the label, until zero cancels the invocation.
 */
#include "game/core/ui/count_down_text.h"

#include "engine/scene/object.h"

namespace game {

using namespace engine;

namespace {

constexpr int SECONDS_PER_HOUR = 3600;
constexpr int SECONDS_PER_MINUTE = 60;

}  // namespace

void CountDownText::OnCreated() { Text().SetText("00:00:00"); }

void CountDownText::SetTime(int seconds) {
  time = seconds;
  // Without this, a restart would leave the earlier count ticking beside the new one.
  ticking_.Cancel();
  ticking_ = InvokeRepeating(*this, 1, 1, [this] { UpdateSecond(); });
}

void CountDownText::UpdateSecond() {
  if (time <= 0) return;
  --time;
  // 3661 reads "01:01:01"; hours are not wrapped at 24.
  Text().Format("{:02}:{:02}:{:02}", time / SECONDS_PER_HOUR,
                time / SECONDS_PER_MINUTE % SECONDS_PER_MINUTE, time % SECONDS_PER_MINUTE);
  if (time == 0) ticking_.Cancel();
}

Label& CountDownText::Text() {
  // The count may be set before the label's object was first shown.
  if (!textObj) textObj = object().Get<Label>();
  return *textObj;
}

}  // namespace game
