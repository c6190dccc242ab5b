/*
 * Sends short-lived copies of an image across the canvas to that image, and fills the value rows
 * of a panel. The flight is a coroutine that starts one copy per frame; each copy then runs its
 * own sequence.
 */
#include "game/widgets/flying_icons.h"

#include <algorithm>

#include <fmt/core.h>
#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/flow/sequence.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"

namespace game {

using namespace engine;

namespace {

constexpr int MAX_ICONS = 10;
constexpr float SCATTER = 200;
constexpr float BURST_SECONDS = 0.1f;
constexpr float HOLD_SECONDS = 0.2f;
constexpr float SPEED = 2400;

}  // namespace

Task FlyIcons(const Tracked& /*owner*/, Ref<Image> target, int amount, Vec2 from) {
  const Ref<Object> root = Scenes::Find("Canvas");
  if (!root || !target) co_return;
  const Vec2 start = root->WorldToLocal(from);
  // Taken once, so icons don't follow a target that moves later.
  const Vec2 end = root->WorldToLocal(target->object().worldPosition());
  const Vec2 size = target->object().size();
  // An amount of zero or less starts none.
  for (int i = 0; i < std::min(amount, MAX_ICONS) && target; ++i) {
    Object& icon = root->AddChild("FlyingIcon").SetSize(size).SetLocalPosition(start);
    icon.Add<Image>(target->sprite(), target->color()).SetCatchesPointer(false);
    const float r1 = Random::Value();
    const float r2 = Random::Value();
    // A random value of 0.75 shifts the icon by 0.25 * 200 = 50 units.
    const Vec2 scattered{start.x + (r1 - 0.5f) * SCATTER, start.y + (r2 - 0.5f) * SCATTER};
    // Flight time follows distance: 1200 units take 0.5 seconds.
    Sequence(icon)
        .MoveTo(scattered, BURST_SECONDS)
        .Wait(HOLD_SECONDS)
        .MoveTo(end, glm::distance(scattered, end) / SPEED)
        .Call([&icon] { icon.Destroy(); });
    co_await NextFrame();
    // The canvas may have gone during the wait.
    if (!root) co_return;
  }
}

void StatRow::SetText(Object& row, std::string_view text) {
  row.SetActive(true);
  row.At("Bg/Value").Get<Label>().SetText(text);
}

void StatRow::SetNumber(Object& row, float value) {
  // Written as a negation so that NaN hides the row too.
  if (!(value > 0)) {
    row.SetActive(false);
    return;
  }
  if (value < 1)
    SetText(row, fmt::format("{:.7g}%", value * 100));
  else
    SetText(row, fmt::format("{}", static_cast<int>(value)));
}

}  // namespace game
