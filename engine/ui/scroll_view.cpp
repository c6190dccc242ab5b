#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/view.h"
#include "engine/ui/mask.h"

namespace engine {
namespace {

// A glide loses speed at this rate a second, so it runs out after speed / FRICTION units.
constexpr float FRICTION = 4;
constexpr float RESTING_SPEED = 10;
// The seconds over which the speed of a drag is averaged.
constexpr float DRAG_MEMORY = 0.04f;
constexpr float UNITS_PER_NOTCH = 220;

}  // namespace

float ScrollView::verticalPosition() const {
  return MaxOffset() > 0 ? 1 - Offset() / MaxOffset() : 1;
}

void ScrollView::SetVerticalPosition(float position) {
  View::Arrange(object());  // The content may have grown since the last frame.
  velocity_ = 0;
  ScrollBy(MaxOffset() * (1 - position) - Offset());
}

void ScrollView::OnGrab(const PointerEvent& event) {
  if (holder_) return;
  holder_ = event.pointerId;
  velocity_ = 0;
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (holder_ != event.pointerId) return;
  const Vec2 way =
      object().WorldToLocal(event.position) - object().WorldToLocal(event.position - event.delta);
  draggedThisFrame_ += way.y;
  ScrollBy(way.y);
}

void ScrollView::OnLetGo(const PointerEvent& event) {
  if (holder_ == event.pointerId) holder_.reset();
}

void ScrollView::OnWheel(float notches) {
  if (holder_) return;
  if (velocity_ * notches > 0) velocity_ = 0;  // Turning the wheel back stops the glide.
  velocity_ -= notches * UNITS_PER_NOTCH * FRICTION;
}

void ScrollView::OnAttached() {
  object().Add<Mask>();
  content_ = object().AddChild("Content").SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1});
}

void ScrollView::OnFrame() {
  const float dt = Time::deltaTime();
  const float dragged = std::exchange(draggedThisFrame_, 0.0f);
  if (dt <= 0) return;
  if (holder_) {
    velocity_ = glm::mix(dragged / dt, velocity_, std::exp(-dt / DRAG_MEMORY));
    return;
  }
  const float kept = std::exp(-FRICTION * dt);
  const bool glides =
      std::abs(velocity_) > RESTING_SPEED && ScrollBy(velocity_ * (1 - kept) / FRICTION);
  velocity_ = glides ? velocity_ * kept : 0;
}

float ScrollView::MaxOffset() const {
  return std::max(content_->size().y - object().size().y, 0.0f);
}

bool ScrollView::ScrollBy(float distance) {
  const float wanted = Offset() + distance;
  content_->SetAnchoredPosition({0, std::clamp(wanted, 0.0f, MaxOffset())});
  return Offset() == wanted;
}

}  // namespace engine
