#include "engine/anim/rig_player.h"

#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/draw/renderer.h"
#include "engine/scene/object.h"

namespace engine {

void RigPlayer::Draw(Renderer& renderer, const ViewState& state) {
  Pose();
  DrawPose(renderer, state, color(), Blend::Normal);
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
    if (changes != changes_) return;
  }
  if (time_ + Time::TOLERANCE < clip.duration) return;

  playing_ = loops_;
  time_ = loops_ ? std::fmod(time_ - clip.duration, clip.duration) : clip.duration;
  nextEvent_ = 0;
  OnComplete(clip.name);
}

std::span<const Rig::BonePose> RigPlayer::Pose() {
  rig_.Sample(clip_, time_, poses_);
  return poses_;
}

void RigPlayer::DrawPose(Renderer& renderer, const ViewState& state, Color tint,
                         Blend blend) const {
  const Affine rigToOutput = state.matrix.Scaled(state.unit);
  for (size_t i = 0; i < poses_.size(); ++i) {
    const Rig::BonePose& pose = poses_[i];
    if (!pose.sprite) continue;
    renderer.DrawSprite(*pose.sprite, rigToOutput * pose.matrix,
                        rig_.bones[i].color.WithAlpha(pose.alpha) * tint * state.tint, blend);
  }
}

void RigPlayer::OnCreated() { detail::Schedule<Ticker>::Current().Add(*this).player = *this; }

}  // namespace engine
