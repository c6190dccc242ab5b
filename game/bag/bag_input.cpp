/*
 * Follows the pointer that pressed first and hands its press, drags and release to the callbacks,
 * dropping events that carry another id.
 */
#include "game/bag/bag_input.h"

namespace game {

void BagInput::OnPointerDown(const engine::PointerEvent& event) {
  if (pointerExist_) return;
  pointerExist_ = true;
  pointerId_ = event.pointerId;
  if (onPointerDown) onPointerDown(event.position);
}

void BagInput::OnDrag(const engine::PointerEvent& event) {
  if (!pointerExist_ || event.pointerId != pointerId_) return;
  if (onDrag) onDrag(event.position);
}

void BagInput::OnPointerUp(const engine::PointerEvent& event) {
  if (!pointerExist_ || event.pointerId != pointerId_) return;
  // Freed before the callback, which therefore already sees pointerExist() as false.
  pointerExist_ = false;
  if (onPointerUp) onPointerUp(event.dragging, event.position);
}

}  // namespace game
