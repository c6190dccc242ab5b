#pragma once

#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include "tools/synth/sound.h"

namespace synth {

/// As a decay time: it does not fade.
constexpr double FOREVER = std::numeric_limits<double>::infinity();

/// Phase modulation by a sine, which makes bells and metal.
struct Modulation {
  double ratio = 1;  ///< To the frequency of the tone.
  double depth = 0;  ///< In radians.
  double decay = FOREVER;
};

/// A sum of harmonics. Those that the sample rate cannot hold are left out.
struct Tone {
  std::vector<double> harmonics = {1};
  /// The decay of each harmonic against the one below it: the tone dulls like a plucked string.
  double damping = FOREVER;
  Modulation fm;
};

/// A band of noise around the layer's frequency, about as strong as a sine.
struct Noise {
  double q = 1;  ///< The higher, the narrower.
};

/// A glide that starts fast and settles, in semitones from the note.
struct Sweep {
  double from = 0;
  double to = 0;
  double time = 0.1;
};

struct Vibrato {
  double rate = 5;   ///< In hertz.
  double depth = 0;  ///< In semitones.
  double onset = 0;  ///< How long it takes to reach that depth.
};

/// It needs a decay or a release, or it would never end.
struct Envelope {
  double attack = 0.002;
  double decay = FOREVER;
  /// The fade once the note is let go. Without one the note rings out, however short it is.
  std::optional<double> release;
};

/// One strand of an instrument's sound. Times are in seconds; a decay is a fall by 60 dB.
struct Layer {
  std::variant<Tone, Noise> source;
  double gain = 0;   ///< In decibels.
  double ratio = 1;  ///< To the frequency of the note.
  Envelope envelope;
  Sweep sweep;
  Vibrato vibrato;
};

/// Layers that sound together for each note.
struct Instrument {
  std::vector<Layer> layers;

  /// One note of a MIDI pitch, held for `held` seconds, to the end of its tail.
  Signal Play(int pitch, double held) const;
};

}  // namespace synth
