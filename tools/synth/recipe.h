#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/synth/instrument.h"
#include "tools/synth/score.h"

namespace synth {

/// An instrument, what it plays and its place in the mix.
struct Track {
  Instrument instrument;
  Score score;
  double gain = 0;    ///< In decibels.
  double pan = 0;     ///< From -1 (left) to 1.
  double reverb = 0;  ///< The strength of its reverberation against its direct sound.
};

/// All that one sound file is made from; assets/sounds/README.md gives its written form.
struct Recipe {
  /// Music is a stereo loop, all of whose tracks are equally long. The rest are mono effects.
  bool music = false;
  double level = 0;   ///< The `Sound::Level` to reach, in decibels.
  double step = 0.1;  ///< In seconds.
  double swing = 0;   ///< How late every second step is, in steps.
  double room = 0.6;  ///< The decay of the reverberation, in seconds.
  std::vector<Track> tracks;

  /// Both throw `RecipeError`.
  static Recipe Parse(std::string_view json);
  static Recipe Load(const std::filesystem::path& file);

  /// When a step begins, in seconds.
  double TimeOf(int index) const { return step * (index + (index % 2) * swing); }
};

}  // namespace synth
