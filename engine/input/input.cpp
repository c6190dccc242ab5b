/*
 * Turns queued pointer input into calls on the handlers under the pointer. Dispatch takes inputs
 * off the queue and hands them to Handle, which matches each to a held press by its pointer id. A
 * press remembers the handlers found when it went down, one for presses and one for drags, and
 * they receive its later events wherever the pointer goes. The polled state follows the primary
 * press alone.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/view.h"

namespace engine {
namespace {

// Climbs from the object that was hit through its parents to the first shown handler that takes
// this kind of input, so a press on a label can reach the button around it.
PointerHandler* HandlerAt(Vec2 point, bool (PointerHandler::*takes)() const) {
  const View::Hit hit = View::Pick(point);
  if (!hit.interactable) return nullptr;
  for (const Object* object = hit.object; object; object = object->parent()) {
    for (Visual* visual : object->visuals()) {
      auto* handler = dynamic_cast<PointerHandler*>(visual);
      if (handler && handler->shown() && (handler->*takes)()) return handler;
    }
  }
  return nullptr;
}

// Handlers are held by Ref because an earlier callback may have destroyed them; the event is then
// dropped.
void Send(Ref<PointerHandler> handler, void (PointerHandler::*callback)(const PointerEvent&),
          const PointerEvent& event) {
  if (handler) Guarded([&] { (*handler.*callback)(event); });
}

}  // namespace

void Input::Dispatch() {
  pressed_ = released_ = false;
  // The primary pointer goes down or up once a frame at most, so that code which polls sees even
  // the quickest tap as a press and then a release.
  auto next = queue_.begin();
  while (next != queue_.end() && !pressed_ && !released_) Handle(*next++);
  queue_.erase(queue_.begin(), next);
}

void Input::Handle(const PointerInput& input) {
  using Kind = PointerInput::Kind;
  if (input.kind == Kind::Wheel) {
    PointerHandler* handler = HandlerAt(input.position, &PointerHandler::takesDrags);
    if (handler) Guarded([&] { handler->OnWheel(input.notches); });
    return;
  }
  const auto press = std::ranges::find(presses_, input.pointerId,
                                       [](const Press& held) { return held.event.pointerId; });
  if (press != presses_.end()) {
    // A release may carry a new position, which has to be delivered as a move before the lift
    // tests for a click. The position of a second down belongs to the new press.
    if (input.kind != Kind::Down) Move(*press, input.position);
    if (input.kind == Kind::Move) return;
    // A second down means that the release of the first was lost.
    const bool released = input.kind == Kind::Up;
    released_ = released && press->primary;
    Lift(*press, released);
    presses_.erase(press);
  }
  if (input.kind == Kind::Down) Down(input);
}

// The handlers still hear that the press is over, but get no click.
void Input::CancelPresses() {
  for (const Press& press : presses_) Lift(press, false);
  presses_.clear();
}

// A button in a scrolling list is pressed while the list is dragged, hence two lookups. Only a
// press made while no other is held is primary; a second finger does not become primary when the
// first one lifts.
void Input::Down(const PointerInput& input) {
  const Press press{.event = {.pointerId = input.pointerId, .position = input.position},
                    .start = input.position,
                    .primary = presses_.empty(),
                    .pressed = HandlerAt(input.position, &PointerHandler::takesPresses),
                    .dragged = HandlerAt(input.position, &PointerHandler::takesDrags)};
  presses_.push_back(press);
  if (press.primary) {
    position_ = input.position;
    pressed_ = true;
  }
  Send(press.dragged, &PointerHandler::OnGrab, press.event);
  Send(press.pressed, &PointerHandler::OnPointerDown, press.event);
}

void Input::Move(Press& press, Vec2 position) {
  PointerEvent& event = press.event;
  if (position == event.position) return;
  event.delta = position - event.position;
  event.position = position;
  // Once set, this stays set, even if the pointer returns to where it started.
  event.dragging |= glm::distance(position, press.start) > TAP_SLOP;
  if (press.primary) position_ = position;

  if (!press.dragged) return;
  // With two handlers, movement within the slop is held back so that a shaky tap still clicks.
  // Beyond it the pressed handler is released and forgotten, which rules out a click, and the drag
  // goes to the other. A single handler for both gets each movement at once.
  if (press.pressed != press.dragged) {
    if (!event.dragging) return;
    Send(std::exchange(press.pressed, nullptr), &PointerHandler::OnPointerUp, event);
  }
  Send(press.dragged, &PointerHandler::OnDrag, event);
}

void Input::Lift(Press press, bool mayClick) {
  Send(press.pressed, &PointerHandler::OnPointerUp, press.event);
  // A click needs the release to be over the handler that was pressed. If both are null they
  // compare equal, and Send does nothing.
  if (mayClick &&
      press.pressed.get() == HandlerAt(press.event.position, &PointerHandler::takesPresses)) {
    Send(press.pressed, &PointerHandler::OnClick, press.event);
  }
  Send(press.dragged, &PointerHandler::OnLetGo, press.event);
}

}  // namespace engine
