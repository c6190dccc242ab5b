/*
 * Builds a rig from JSON in two passes over the bones: first the names, so that a child may be
 * listed before its parent, then the fields. The finished bones give the parent-first order, and
 * then the clips are read, their tracks placed by bone index. Two tables translate the names of
 * channels and eases, and the signs in the first turn the file's directions into the engine's. A
 * fault ends the parse with an exception, so no half-read rig is returned.
 */
#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/anim/rig.h"
#include "engine/core/json.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

/// A channel as the file names it. The file's y runs down and its angles clockwise.
struct ChannelName {
  std::string_view name;
  Rig::Channel channel;
  float sign;
};

// "scale" stands twice so that one number sets both axes. The sign applies to set-up values and
// keys alike: a rotation of 30 in the file is stored as -30.
constexpr ChannelName CHANNEL_NAMES[] = {
    {"x", Rig::X, 1},           {"y", Rig::Y, -1},         {"rotation", Rig::Rotation, -1},
    {"scale", Rig::ScaleX, 1},  {"scale", Rig::ScaleY, 1}, {"scaleX", Rig::ScaleX, 1},
    {"scaleY", Rig::ScaleY, 1}, {"alpha", Rig::Alpha, 1},
};

constexpr std::pair<std::string_view, Ease> EASE_NAMES[] = {
    {"smooth", Ease::Smooth}, {"linear", Ease::Linear}, {"in", Ease::InQuad},
    {"out", Ease::OutQuad},   {"back", Ease::OutBack},  {"step", Ease::Step},
};

[[noreturn]] void Fail(std::string_view fault, std::string_view name) {
  throw std::invalid_argument(fmt::format("{} \"{}\"", fault, name));
}

/// Calls `apply` for each channel that `name` stands for; it must stand for one.
template <class F>
void ForChannels(std::string_view name, F apply) {
  bool known = false;
  for (const ChannelName& entry : CHANNEL_NAMES) {
    // Goes on after a match, as a name may have more than one entry.
    if (entry.name != name) continue;
    apply(entry);
    known = true;
  }
  if (!known) Fail("no channel", name);
}

Ease ReadEase(const std::string& name) {
  for (const auto& [known, ease] : EASE_NAMES) {
    if (known == name) return ease;
  }
  Fail("no ease", name);
}

const Sprite* ReadSprite(const std::string& name, const Atlas& atlas) {
  const Sprite* sprite = atlas.Find(name);
  // An empty name is no fault even when the atlas has no such sprite. The null that results makes
  // `RigPlayer::Draw` skip the bone, so a key can hide it.
  if (!sprite && !name.empty()) Fail("no sprite", name);
  return sprite;
}

Color ReadColor(const std::string& text) {
  uint32_t rgb = 0;
  const char* end = text.data() + text.size();
  // The length is checked first, so the later tests stay inside the text. Parsing must also use up
  // all six digits: "#ff8000" passes, "#ff80g0" stops early and fails.
  if (text.size() != 7 || text[0] != '#' || std::from_chars(&text[1], end, rgb, 16).ptr != end) {
    Fail("no colour", text);
  }
  return Color::Hex(rgb);
}

void ReadBone(const Json& json, const Rig& rig, const Atlas& atlas, Rig::Bone& bone) {
  for (const auto& item : json.items()) {
    const Json& value = item.value();
    if (item.key() == "parent") {
      // All names are known by now, but the parent may still be the bone itself or one of its
      // descendants; `ParentsFirst` finds that.
      bone.parent = static_cast<int>(rig.BoneIndex(value.get<std::string>()));
    } else if (item.key() == "pivot") {
      bone.pivot = {value.at(0).get<float>(), -value.at(1).get<float>()};
    } else if (item.key() == "sprite") {
      bone.sprite = ReadSprite(value, atlas);
    } else if (item.key() == "color") {
      bone.color = ReadColor(value);
    } else if (item.key() != "name") {
      ForChannels(item.key(), [&](const ChannelName& entry) {
        bone.setUp[entry.channel] = entry.sign * value.get<float>();
      });
    }
  }
}

// Walks the tree breadth first, with `order` as both result and queue: the second loop runs on
// while it appends. Parents {1, -1, 0} give [1], then [1, 0], then [1, 0, 2]. Bones in a cycle are
// never reached from a root, so an order that is too short reveals them.
std::vector<size_t> ParentsFirst(const std::vector<Rig::Bone>& bones) {
  std::vector<size_t> order;
  const auto addChildrenOf = [&](int parent) {
    for (size_t i = 0; i < bones.size(); ++i) {
      if (bones[i].parent == parent) order.push_back(i);
    }
  };
  addChildrenOf(-1);
  for (size_t i = 0; i < order.size(); ++i) addChildrenOf(static_cast<int>(order[i]));
  if (order.size() < bones.size()) throw std::invalid_argument("a bone is its own ancestor");
  return order;
}

Rig::Track ReadTrack(const Json& json, const Atlas& atlas) {
  Rig::Track track;
  for (const auto& item : json.items()) {
    float previousTime = 0;
    for (const Json& key : item.value()) {
      const float time = key.at(0);
      // Starting from 0, this refuses a negative first time as well as a step back. Equal times
      // pass, which allows a sudden jump. The binary searches in `Sample` depend on this order.
      if (time < std::exchange(previousTime, time)) Fail("keys out of order in", item.key());
      if (item.key() == "sprite") {
        track.sprites.push_back({time, ReadSprite(key.at(1), atlas)});
        continue;
      }
      const Ease ease = key.size() > 2 ? ReadEase(key[2]) : Ease::Smooth;
      ForChannels(item.key(), [&](const ChannelName& entry) {
        track.channels[entry.channel].push_back({time, entry.sign * key.at(1).get<float>(), ease});
      });
    }
  }
  return track;
}

Rig::Clip ReadClip(const std::string& name, const Json& json, const Rig& rig, const Atlas& atlas) {
  Rig::Clip clip{.name = name, .duration = json.at("duration")};
  // `RigPlayer::Advance` divides by the duration when it loops, so zero must not get through.
  if (clip.duration <= 0) Fail("no duration in clip", name);
  // Gives bones that the clip doesn't mention an empty track, since `Sample` looks up a track for
  // every bone.
  clip.tracks.resize(rig.bones.size());
  // Kept in a variable because `items()` only refers to its object, and a temporary would be gone
  // before the loop ran.
  const Json tracks = json.value("tracks", Json::object());
  for (const auto& item : tracks.items()) {
    clip.tracks[rig.BoneIndex(item.key())] = ReadTrack(item.value(), atlas);
  }
  for (const Json& event : json.value("events", Json::array())) {
    const Rig::Event& added = clip.events.emplace_back(Rig::Event{event.at(0), event.at(1)});
    if (added.time > clip.duration) Fail("an event after the end of clip", name);
  }
  // `Advance` fires events from front to back, so they must be in order of time; those at the same
  // time keep the file's order.
  std::ranges::stable_sort(clip.events, {}, &Rig::Event::time);
  return clip;
}

}  // namespace

Rig Rig::Parse(std::string_view text, const std::function<const Atlas&(std::string)>& getAtlas) {
  const Json json = engine::ParseJson(text);
  const Atlas& atlas = getAtlas(json.at("atlas"));
  const Json& bones = json.at("bones");

  Rig rig;
  for (const Json& bone : bones) {
    const std::string& name = rig.bones.emplace_back(Bone{.name = bone.at("name")}).name;
    // The search finds the first bone of that name, and the new one is last. With three bones, a
    // match at 2 gives 3 < 3 and passes, while one at 0 is an earlier bone.
    if (rig.BoneIndex(name) + 1 < rig.bones.size()) Fail("a second bone", name);
  }
  for (size_t i = 0; i < bones.size(); ++i) ReadBone(bones[i], rig, atlas, rig.bones[i]);
  rig.parentsFirst = ParentsFirst(rig.bones);
  for (const auto& item : json.at("clips").items()) {
    rig.clips[item.key()] = ReadClip(item.key(), item.value(), rig, atlas);
  }
  return rig;
}

}  // namespace engine
