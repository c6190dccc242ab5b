#include "tools/synth/render.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "tools/synth/recipe_error.h"
#include "tools/synth/reverb.h"

namespace synth {
namespace {

constexpr double RUMBLE_HERTZ = 25;
/// An effect ends where it falls this many decibels below its peak for good.
constexpr double TAIL_FLOOR = -50;
constexpr double FADE_IN_SECONDS = 0.001;
constexpr double FADE_OUT_SECONDS = 0.01;

/// Adds `source` to `target` from the sample `start` on, and lengthens `target` to hold it.
void Mix(Signal& target, const Signal& source, double gain, size_t start = 0) {
  target.resize(std::max(target.size(), start + source.size()));
  const auto factor = static_cast<float>(gain);
  for (size_t i = 0; i < source.size(); ++i) target[start + i] += factor * source[i];
}

Signal PlayTrack(const Recipe& recipe, const Track& track) {
  // Music plays the same few notes over and over: each pitch and duration is made once.
  std::map<std::pair<int, size_t>, Signal> made;
  Signal signal;
  for (const Note& note : track.score.notes) {
    const double start = recipe.TimeOf(note.start);
    const size_t held = ToSamples(recipe.TimeOf(note.start + note.length) - start);
    const auto [entry, isNew] = made.try_emplace({note.pitch, held});
    if (isNew) entry->second = track.instrument.Play(note.pitch, ToSeconds(held));
    Mix(signal, entry->second, FromDecibels(track.gain + note.gain), ToSamples(start));
  }
  return signal;
}

/// A channel's share of a track, such that the power is the same wherever the track stands.
double PanGain(double pan, size_t channel) { return std::sqrt(channel == 0 ? 1 - pan : 1 + pan); }

/// A high-pass filter below all notes, which takes out any constant offset.
void RemoveRumble(Signal& signal) {
  constexpr double RATE = 2 * std::numbers::pi * RUMBLE_HERTZ / SAMPLE_RATE;
  double rumble = 0;
  for (float& sample : signal) {
    rumble += RATE * (sample - rumble);
    sample -= static_cast<float>(rumble);
  }
}

/// All tracks in their room, to the end of the last echo.
Sound MixTracks(const Recipe& recipe) {
  Sound sound;
  sound.channels.resize(recipe.music ? 2 : 1);
  Signal toRoom;
  for (const Track& track : recipe.tracks) {
    const Signal signal = PlayTrack(recipe, track);
    Mix(toRoom, signal, track.reverb);
    for (size_t channel = 0; channel < sound.channels.size(); ++channel) {
      Mix(sound.channels[channel], signal, PanGain(track.pan, channel));
    }
  }
  toRoom.resize(toRoom.size() + ToSamples(recipe.room));
  for (size_t channel = 0; channel < sound.channels.size(); ++channel) {
    Mix(sound.channels[channel], Reverberate(toRoom, recipe.room, channel), 1);
    RemoveRumble(sound.channels[channel]);
  }
  return sound;
}

/// Everything before this is linear, so the result is what endless repeats would sound like.
void WrapAround(Signal& signal, size_t length) {
  for (size_t i = length; i < signal.size(); ++i) signal[i % length] += signal[i];
  signal.resize(length);
}

void TrimAndFade(Signal& signal, double floor) {
  const size_t fadeIn = ToSamples(FADE_IN_SECONDS);
  const size_t fadeOut = ToSamples(FADE_OUT_SECONDS);
  size_t audible = signal.size();
  while (audible > fadeIn && std::abs(signal[audible - 1]) < floor) --audible;
  signal.resize(audible + fadeOut);

  const auto fade = [](auto sample, size_t length) {
    for (size_t i = 0; i < length; ++i) *sample++ *= static_cast<float>(i) / length;
  };
  fade(signal.begin(), fadeIn);
  fade(signal.rbegin(), fadeOut);
}

void SetLevel(Sound& sound, double level) {
  const double current = sound.Level();
  if (current == 0) throw RecipeError("the sound is silent");
  const double gain = FromDecibels(level) / current;
  if (const double excess = ToDecibels(gain * sound.Peak()); excess > 0) {
    throw RecipeError("level: the sound would clip by {:.1f} dB", excess);
  }
  for (Signal& channel : sound.channels) {
    for (float& sample : channel) sample *= static_cast<float>(gain);
  }
}

}  // namespace

Sound Render(const Recipe& recipe) {
  Sound sound = MixTracks(recipe);
  if (recipe.music) {
    const size_t length = ToSamples(recipe.TimeOf(recipe.tracks.front().score.steps));
    for (Signal& channel : sound.channels) WrapAround(channel, length);
  } else {
    TrimAndFade(sound.channels.front(), sound.Peak() * FromDecibels(TAIL_FLOOR));
  }
  SetLevel(sound, recipe.level);
  return sound;
}

}  // namespace synth
