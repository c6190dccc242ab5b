/*
 * Plays named states on a rig, passes their events to listeners and keeps child objects attached
 * to bones. `Play` and `Tick` move the state first and then place the followers, so that these
 * match the pose just reached.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/ui/canvas_group.h"

namespace engine {

void Animator::Play(std::string_view state) {
  Start(state, false);
  PlaceFollowers();
}

// Every listener receives every event's name, and the wrapper lets through only its own.
void Animator::On(std::string event, const Tracked& owner, std::function<void()> callback) {
  events_.Add(owner,
              [event = std::move(event), callback = std::move(callback)](std::string_view name) {
                if (name == event) callback();
              });
}

Object& Animator::AddFollower(std::string_view bone) {
  const size_t index = rig().BoneIndex(bone);
  Object& follower = object().AddChild(std::string(bone));
  follower.Add<CanvasGroup>();
  followers_.push_back({index, follower});
  PlaceFollowers();
  return follower;
}

// The state advances even while not shown; only placing the followers is skipped.
void Animator::Tick() {
  Advance(Time::deltaTime());
  if (shown()) PlaceFollowers();
}

void Animator::PlaceFollowers() {
  if (followers_.empty()) return;
  const std::span<const Rig::BonePose> poses = Pose();
  for (const auto& [bone, follower] : followers_) {
    if (!follower) continue;
    const Affine& matrix = poses[bone].matrix;
    // Turn and scale are read off the matrix's columns: an x column of (0, 2) gives 90 degrees and
    // an x scale of 2.
    follower->SetLocalPosition(matrix * rig().bones[bone].pivot)
        .SetRotation(glm::degrees(std::atan2(matrix.x.y, matrix.x.x)))
        .SetScale(Vec2(glm::length(matrix.x), glm::length(matrix.y)));
    follower->Get<CanvasGroup>().SetAlpha(poses[bone].alpha);
  }
}

}  // namespace engine
