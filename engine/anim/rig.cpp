/*
 * Turns a clip and a time into one pose per bone. Each channel starts from the bone's set-up value
 * and is replaced by the interpolated keys where its track has some. The values become a matrix
 * that is multiplied onto the parent's, so walking `parentsFirst` carries placement and alpha down
 * the tree.
 */
#include "engine/anim/rig.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

namespace engine {
namespace {

// Needs at least one key, sorted by time. Outside the keys the nearest value holds. Linear keys of
// 0 at 0 s and 10 at 2 s give 5 at 1 s.
float ValueAt(std::span<const Rig::Key> keys, float time) {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Rig::Key::time);
  if (next == keys.begin()) return next->value;
  const Rig::Key& previous = next[-1];
  if (next == keys.end()) return previous.value;
  // `next` lies strictly after `time` and `previous` does not, so the divisor is above zero even
  // where two keys share a time.
  const float progress = (time - previous.time) / (next->time - previous.time);
  return glm::mix(previous.value, next->value, Eased(next->ease, progress));
}

const Sprite* SpriteAt(std::span<const Rig::SpriteKey> keys, float time) {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Rig::SpriteKey::time);
  return (next == keys.begin() ? next : next - 1)->sprite;
}

}  // namespace

size_t Rig::BoneIndex(std::string_view name) const {
  const auto found = std::ranges::find(bones, name, &Bone::name);
  if (found == bones.end()) throw std::invalid_argument(fmt::format("no bone \"{}\"", name));
  return static_cast<size_t>(found - bones.begin());
}

void Rig::Sample(const Clip* clip, float time, std::span<BonePose> poses) const {
  for (const size_t index : parentsFirst) {
    const Bone& bone = bones[index];
    BonePose& pose = poses[index];
    auto values = bone.setUp;
    pose.sprite = bone.sprite;
    if (clip) {
      const Track& track = clip->tracks[index];
      for (size_t i = 0; i < ChannelCount; ++i) {
        if (!track.channels[i].empty()) values[i] = ValueAt(track.channels[i], time);
      }
      if (!track.sprites.empty()) pose.sprite = SpriteAt(track.sprites, time);
    }

    const Vec2 right = values[Rotation] == 0 ? Vec2(1, 0) : Direction(values[Rotation]);
    pose.matrix = Affine::Compose(bone.pivot + Vec2(values[X], values[Y]), right,
                                  {values[ScaleX], values[ScaleY]});
    // Moves the origin so that the pivot is what rotation and scale leave in place: with the pivot
    // at x = 2 and a scale of 2, the origin becomes 2 - 4 = -2, and 2 maps to 4 - 2 = 2.
    pose.matrix.origin = pose.matrix * -bone.pivot;
    pose.alpha = values[Alpha];
    if (bone.parent >= 0) {
      const BonePose& parent = poses[static_cast<size_t>(bone.parent)];
      pose.matrix = parent.matrix * pose.matrix;
      pose.alpha *= parent.alpha;
    }
  }
}

}  // namespace engine
