#pragma once

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/ease.h"
#include "engine/draw/sprite.h"

namespace engine {

/// A cut-out figure or effect: bones that carry sprites, and clips that move them. The format is
/// described in assets/README.md; in here y runs up and angles counter-clockwise, as everywhere.
struct Rig {
  enum Channel { X, Y, Rotation, ScaleX, ScaleY, Alpha, ChannelCount };

  struct Bone {
    std::string name;
    int parent = -1;
    Vec2 pivot{0};
    Color color;
    std::array<float, ChannelCount> setUp = {0, 0, 0, 1, 1, 1};
    const Sprite* sprite = nullptr;
  };

  struct Key {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Smooth;
  };
  struct SpriteKey {
    float time = 0;
    const Sprite* sprite = nullptr;
  };
  struct Track {
    std::array<std::vector<Key>, ChannelCount> channels;
    std::vector<SpriteKey> sprites;
  };
  struct Event {
    float time = 0;
    std::string name;
  };
  struct Clip {
    std::string name;
    float duration = 0;
    /// One for each bone.
    std::vector<Track> tracks;
    std::vector<Event> events;
  };

  /// A bone at one moment, in the rig's space.
  struct BonePose {
    Affine matrix;
    float alpha = 1;
    const Sprite* sprite = nullptr;
  };

  /// Throws, naming what is at fault, when the text is no valid rig.
  static Rig Parse(std::string_view json, const std::function<const Atlas&(std::string)>& getAtlas);

  /// Throws when there is no such bone.
  size_t BoneIndex(std::string_view name) const;
  /// Fills one pose for each bone. Without a clip that is the set-up pose.
  void Sample(const Clip* clip, float time, std::span<BonePose> poses) const;

  /// From back to front.
  std::vector<Bone> bones;
  /// Bone indices, every parent before its children.
  std::vector<size_t> parentsFirst;
  std::map<std::string, Clip, std::less<>> clips;
};

}  // namespace engine
