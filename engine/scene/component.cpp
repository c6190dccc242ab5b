/*
 * Takes a component through its callbacks. Each step checks the flags and makes a callback only if
 * one is due, so `Object` may repeat the steps.
 */
#include "engine/scene/component.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/stage.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  ShowOrHideIfDue();
}

void Component::Destroy() {
  RemoveIfDue();
  // A callback may already have destroyed this component or its object.
  if (!alive()) return;
  Revoke();
  object_->Detach(*this);
}

bool Component::ignoresPause() const { return object_->ignoresPause(); }

void Component::CreateIfDue() {
  if (created_ || removed_ || !object_->activeInHierarchy()) return;
  created_ = true;
  Stage::Current().Enlist(*this);
  Guarded([this] { OnCreated(); });
}

void Component::ShowOrHideIfDue() {
  const bool due = created_ && !removed_ && enabled_ && object_->activeInHierarchy();
  if (due == shown_) return;
  // Stored before the callback, so that a change made inside it compares with the new state.
  shown_ = due;
  if (due && !started_) Stage::Current().AwaitStart();
  Guarded([&] { due ? OnShown() : OnHidden(); });
}

void Component::RemoveIfDue() {
  removed_ = true;
  ShowOrHideIfDue();
  if (std::exchange(created_, false)) Guarded([this] { OnRemoved(); });
}

}  // namespace engine
