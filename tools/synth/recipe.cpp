/*
 * Turns the JSON text of a recipe into a Recipe and stops at the first mistake with a RecipeError
 * that names its place. Parse wraps the document in a Value, and the Read functions below pull
 * typed, range-checked members out of it and its children. Each lookup marks its key as known, so
 * RejectOtherKeys has to follow the last lookup in an object. A Value only refers to its JSON, so
 * the parsed document must outlive them all.
 */
#include "tools/synth/recipe.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "tools/synth/recipe_error.h"

namespace synth {
namespace {

using Json = nlohmann::ordered_json;

struct Range {
  double min;
  double max;
};

// Zero is excluded, so an attack or decay read with this range can be a divisor.
constexpr Range SECONDS = {0.001, 20};
constexpr Range DECIBELS = {-60, 20};
constexpr Range SEMITONES = {-48, 48};
constexpr Range RATIO = {0.01, 64};
constexpr int DEFAULT_STEPS_PER_BAR = 8;

/// A JSON value that knows its place in the recipe, for error lines, and which of its keys have
/// been asked for, so that a misspelt one is not passed over.
class Value {
 public:
  Value(const Json& json, std::string path) : json_(json), path_(std::move(path)) {}

  // The path grows through Find and Items, so a message may open with "tracks.bass.layers[0].gain:
  // ". The root has an empty path and gets no prefix.
  [[noreturn]] void Fail(std::string_view problem) const {
    throw RecipeError("{}{}{}", path_, path_.empty() ? "" : ": ", problem);
  }

  bool Flag() const {
    if (!json_.is_boolean()) Fail("must be true or false");
    return json_.get<bool>();
  }

  double Number(Range range) const {
    if (!json_.is_number() || json_ < range.min || json_ > range.max) {
      Fail(fmt::format("must be a number from {} to {}", range.min, range.max));
    }
    return json_.get<double>();
  }

  /// A string, or a list of strings that are its lines.
  std::string Text() const {
    if (json_.is_string()) return json_.get<std::string>();
    if (!json_.is_array()) Fail("must be text");
    std::string text;
    // The space keeps the last word of a line apart from the first of the next: ["C4 D4", "E4"]
    // becomes "C4 D4 E4 ". The spare one at the end does no harm, as empty words are skipped in a
    // score.
    for (const Value& line : Items()) text += line.Text() + ' ';
    return text;
  }

  std::vector<Value> Items() const {
    if (!json_.is_array() || json_.empty()) Fail("must be a list with something in it");
    std::vector<Value> items;
    for (const Json& item : json_) {
      items.emplace_back(item, fmt::format("{}[{}]", path_, items.size()));
    }
    return items;
  }

  // Keys come in the order they are written, because the JSON type is the ordered one. That
  // decides which track counts as the first.
  std::vector<std::string> Keys() const {
    RequireObject();
    std::vector<std::string> keys;
    for (const auto& member : json_.items()) keys.push_back(member.key());
    return keys;
  }

  std::optional<Value> Find(const std::string& key) {
    RequireObject();
    // The key is marked before the test for its presence. The returned Value starts with no known
    // keys of its own, so a nested object needs its own call to RejectOtherKeys.
    knownKeys_.insert(key);
    if (!json_.contains(key)) return std::nullopt;
    return Value(json_.at(key), path_.empty() ? key : path_ + '.' + key);
  }

  Value Get(const std::string& key) {
    const std::optional<Value> value = Find(key);
    if (!value) Fail(fmt::format("\"{}\" is missing", key));
    return *value;
  }

  /// Leaves `number` as it is if the key is absent.
  void Read(const std::string& key, Range range, auto& number) {
    // `number` may also be an optional, as for a layer's release, which then stays empty when the
    // key is absent.
    if (const std::optional<Value> value = Find(key)) number = value->Number(range);
  }

  void RejectOtherKeys() const {
    for (const std::string& key : Keys()) {
      if (!knownKeys_.contains(key)) Fail(fmt::format("\"{}\" has no meaning here", key));
    }
  }

 private:
  void RequireObject() const {
    if (!json_.is_object()) Fail("must be an object");
  }

  const Json& json_;
  std::string path_;
  std::set<std::string> knownKeys_;
};

// Takes the layer by reference, so that the keys looked up here count as known when ReadLayer
// rejects the rest.
Tone ReadTone(Value& layer) {
  Tone tone;
  if (const auto harmonics = layer.Find("harmonics")) {
    // A given list replaces the default single harmonic instead of adding to it. Items refuses an
    // empty list, so at least one strength remains.
    tone.harmonics.clear();
    for (const Value& item : harmonics->Items()) tone.harmonics.push_back(item.Number({-1, 1}));
  }
  layer.Read("damping", SECONDS, tone.damping);
  if (auto fm = layer.Find("fm")) {
    fm->Read("ratio", RATIO, tone.fm.ratio);
    fm->Read("depth", {0, 10}, tone.fm.depth);
    fm->Read("decay", SECONDS, tone.fm.decay);
    fm->RejectOtherKeys();
  }
  return tone;
}

Layer ReadLayer(Value value) {
  Layer layer;
  // Noise skips ReadTone, so "harmonics", "damping" or "fm" beside "noise" are never looked up and
  // are rejected below.
  if (const auto noise = value.Find("noise")) {
    layer.source = Noise{.q = noise->Number({0.3, 100})};
  } else {
    layer.source = ReadTone(value);
  }
  value.Read("gain", DECIBELS, layer.gain);
  value.Read("ratio", RATIO, layer.ratio);
  value.Read("attack", SECONDS, layer.envelope.attack);
  value.Read("decay", SECONDS, layer.envelope.decay);
  value.Read("release", SECONDS, layer.envelope.release);
  if (auto sweep = value.Find("sweep")) {
    sweep->Read("from", SEMITONES, layer.sweep.from);
    sweep->Read("to", SEMITONES, layer.sweep.to);
    sweep->Read("time", SECONDS, layer.sweep.time);
    sweep->RejectOtherKeys();
  }
  if (auto vibrato = value.Find("vibrato")) {
    vibrato->Read("rate", {0.1, 200}, layer.vibrato.rate);
    vibrato->Read("depth", {0, 12}, layer.vibrato.depth);
    vibrato->Read("onset", SECONDS, layer.vibrato.onset);
    vibrato->RejectOtherKeys();
  }
  value.RejectOtherKeys();
  // FOREVER lies outside the range of "decay", so finding it here means the key was absent.
  // Without a release either, Duration would be infinite.
  if (layer.envelope.decay == FOREVER && !layer.envelope.release) {
    value.Fail("needs a \"decay\" or a \"release\"");
  }
  return layer;
}

Patterns ReadPatterns(Value& recipe) {
  Patterns patterns;
  if (auto value = recipe.Find("patterns")) {
    // Only the text is taken here. Its notation is parsed where a score plays the pattern.
    for (const std::string& name : value->Keys()) patterns[name] = value->Get(name).Text();
  }
  return patterns;
}

int ReadStepsPerBar(Value& recipe) {
  const auto value = recipe.Find("bar");
  // The lower limit of 1 matters because the bar line check takes a remainder by this number.
  return value ? static_cast<int>(value->Number({1, 64})) : DEFAULT_STEPS_PER_BAR;
}

// The parser knows nothing of the JSON, so its errors are thrown again with the path of the notes.
// Text is called outside the try block, as its errors already carry a path.
Score ReadScore(const Value& notes, const Patterns& patterns, int stepsPerBar) {
  const std::string notation = notes.Text();
  try {
    return Score::Parse(notation, patterns, stepsPerBar);
  } catch (const RecipeError& error) {
    notes.Fail(error.what());
  }
}

std::vector<Track> ReadTracks(Value& recipe, bool music) {
  const Patterns patterns = ReadPatterns(recipe);
  const int stepsPerBar = ReadStepsPerBar(recipe);
  Value values = recipe.Get("tracks");

  std::vector<Track> tracks;
  for (const std::string& name : values.Keys()) {
    Value value = values.Get(name);
    // This reference holds only until the next emplace_back, so the track is filled completely
    // within one pass.
    Track& track = tracks.emplace_back();
    track.score = ReadScore(value.Get("notes"), patterns, stepsPerBar);
    for (const Value& layer : value.Get("layers").Items()) {
      track.instrument.layers.push_back(ReadLayer(layer));
    }
    value.Read("gain", DECIBELS, track.gain);
    value.Read("reverb", {0, 1}, track.reverb);
    // An effect is mono: "pan" is not looked up for it and is therefore rejected as a key without
    // meaning.
    if (music) value.Read("pan", {-1, 1}, track.pan);
    value.RejectOtherKeys();

    if (track.score.notes.empty()) value.Fail("plays no note");
    // The first track is compared with itself and passes. The others must match it, since Render
    // takes the length of the loop from the first track alone.
    if (const int steps = tracks.front().score.steps; music && track.score.steps != steps) {
      value.Fail(fmt::format("has {} steps, but the first track {}", track.score.steps, steps));
    }
  }
  if (tracks.empty()) values.Fail("needs a track");
  return tracks;
}

Json ParseJson(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& error) {
    // If there were no space, npos + 1 would wrap to 0 and keep the whole message.
    const std::string_view message = error.what();
    // The message opens with the library's own code for the error, in brackets.
    throw RecipeError("{}", message.substr(message.find(' ') + 1));
  }
}

}  // namespace

Recipe Recipe::Parse(std::string_view json) {
  const Json document = ParseJson(json);
  Value value(document, "");
  value.Find("about");  // It is for people only.

  Recipe recipe;
  // Read before the tracks, whose checks depend on it.
  if (const auto music = value.Find("music")) recipe.music = music->Flag();
  recipe.level = value.Get("level").Number({-60, 0});
  value.Read("step", SECONDS, recipe.step);
  value.Read("swing", {0, 0.5}, recipe.swing);
  value.Read("room", SECONDS, recipe.room);
  recipe.tracks = ReadTracks(value, recipe.music);
  // Has to stay after ReadTracks, which looks up "patterns", "bar" and "tracks" in this same
  // object.
  value.RejectOtherKeys();
  return recipe;
}

Recipe Recipe::Load(const std::filesystem::path& file) {
  const std::ifstream stream(file);
  if (!stream) throw RecipeError("cannot be read");
  std::ostringstream text;
  // An empty file leaves the text empty, which ParseJson reports as an error.
  text << stream.rdbuf();
  return Parse(text.str());
}

}  // namespace synth
