/*
 * Adds a white pass over the figure while `flash_` is above zero, and scales its frame time.
 */
#include "engine/anim/skeleton.h"

namespace engine {

void Skeleton::Draw(Renderer& renderer, const ViewState& state) {
  RigPlayer::Draw(renderer, state);
  if (flash_ > 0) DrawPose(renderer, state, {1, 1, 1, flash_ * alpha()}, Blend::Add);
}

void Skeleton::Tick() {
  if (!paused_) Advance(Time::deltaTime() * timeScale_);
}

}  // namespace engine
