/*
 * Runs the clock of one clip and draws the pose it gives. `Start` resets all playing state before
 * it sets the new clip, `Advance` moves the time, fires the events it passes and handles the end,
 * and `Draw` samples the rig afresh. Callbacks may change the clip in the middle of `Advance`,
 * which `changes_` makes visible.
 */
#include "engine/anim/rig_player.h"

#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/draw/renderer.h"
#include "engine/scene/object.h"

namespace engine {

void RigPlayer::Draw(Renderer& renderer, const ViewState& state) {
  const Affine rigToOutput = state.matrix.Scaled(state.unit);
  const Color tint = color() * state.tint;
  const std::span<const Rig::BonePose> poses = Pose();
  for (size_t i = 0; i < poses.size(); ++i) {
    if (!poses[i].sprite) continue;
    renderer.DrawSprite(*poses[i].sprite, rigToOutput * poses[i].matrix,
                        rig_.bones[i].color.WithAlpha(poses[i].alpha) * tint);
  }
}

void RigPlayer::Start(std::string_view clip, bool loop) {
  const auto found = rig_.clips.find(clip);
  if (found == rig_.clips.end()) {
    throw std::invalid_argument(fmt::format("\"{}\" has no clip \"{}\"", object().Path(), clip));
  }
  ReturnToSetUp();
  clip_ = &found->second;
  loops_ = loop;
  playing_ = true;
}

void RigPlayer::ReturnToSetUp() {
  clip_ = nullptr;
  time_ = 0;
  nextEvent_ = 0;
  playing_ = false;
  ++changes_;
}

void RigPlayer::Advance(float seconds) {
  if (!playing_ || !shown()) return;
  const Rig::Clip& clip = *clip_;
  const unsigned changes = changes_;
  time_ += seconds;
  while (nextEvent_ < clip.events.size() &&
         clip.events[nextEvent_].time <= time_ + Time::TOLERANCE) {
    OnEvent(clip.events[nextEvent_++].name);
    // After a change, `nextEvent_` and `time_` belong to the new state, and going on would apply
    // the old clip's end to it.
    if (changes != changes_ || !alive()) return;
  }
  if (time_ + Time::TOLERANCE < clip.duration) return;

  playing_ = loops_;
  // A looping clip of 2 s that reaches 2.5 s goes on at 0.5 s; events in that stretch fire on the
  // next call. `OnComplete` comes last, so that a clip it starts is not overwritten here.
  time_ = loops_ ? std::fmod(time_ - clip.duration, clip.duration) : clip.duration;
  nextEvent_ = 0;
  OnComplete(clip.name);
}

std::span<const Rig::BonePose> RigPlayer::Pose() {
  rig_.Sample(clip_, time_, poses_);
  return poses_;
}

void RigPlayer::OnCreated() { detail::Schedule<Ticker>::Current().Add(*this).player = *this; }

}  // namespace engine
