#include "game/core/ui/roll_digit.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/flow/sequence.h"

namespace game {

using namespace engine;

namespace {

constexpr float STEPS_PER_SECOND = 60;
constexpr float LONGEST_ROLL = 1;

int ParseShown(const std::string& text) {
  int shown = 0;
  std::from_chars(text.data(), text.data() + text.size(), shown);
  return shown;
}

}  // namespace

void RollDigit::SetValue(int v, bool roll) {
  KillTweens(object());
  value_ = v;
  Label& label = object().Get<Label>();
  if (!roll) {
    label.Format("{}", v);
    return;
  }
  const int shown = ParseShown(label.text());
  // In doubles, so that no pair of ints overflows on the way.
  const double distance = static_cast<double>(v) - shown;
  const float seconds =
      std::min(static_cast<float>(std::abs(distance)) / STEPS_PER_SECOND, LONGEST_ROLL);
  Sequence(*this).Animate(seconds, [label = Ref(label), shown, distance](float progress) {
    // The step is cut toward the start, so that the target shows only when the roll ends.
    label->Format("{}", static_cast<int>(shown + std::trunc(distance * progress)));
  });
}

void RollDigit::RollTo(int v, int from) {
  SetValue(from, false);
  SetValue(v, true);
}

}  // namespace game
