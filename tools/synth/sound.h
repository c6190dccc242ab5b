#pragma once

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <vector>

namespace synth {

constexpr int SAMPLE_RATE = 44100;

/// One channel of samples; full scale is 1.
using Signal = std::vector<float>;

inline size_t ToSamples(double seconds) {
  return static_cast<size_t>(std::llround(seconds * SAMPLE_RATE));
}
inline double ToSeconds(size_t samples) { return static_cast<double>(samples) / SAMPLE_RATE; }
inline double FromDecibels(double decibels) { return std::pow(10.0, decibels / 20); }
inline double ToDecibels(double amplitude) { return 20 * std::log10(amplitude); }

/// What is left after `elapsed` of something that falls by 60 dB in `decay` seconds.
inline double Decayed(double elapsed, double decay) { return FromDecibels(-60 * elapsed / decay); }

/// One or two channels of the same length.
struct Sound {
  std::vector<Signal> channels;

  size_t length() const { return channels.front().size(); }

  double Peak() const;
  /// The RMS amplitude of the loudest tenth of a second, which is about how long the ear takes to
  /// judge loudness.
  double Level() const;
  /// Writes a 16-bit WAV file, and the folders that lead to it.
  void Save(const std::filesystem::path& file) const;
};

}  // namespace synth
