#include "tools/synth/reverb.h"

#include <array>
#include <cmath>

namespace synth {
namespace {

// In samples. They are spaced unevenly, so that the echoes do not pile up into a pitch.
constexpr std::array<size_t, 8> COMB_DELAYS = {1031, 1153, 1259, 1361, 1481, 1583, 1699, 1811};
constexpr std::array<size_t, 3> ALL_PASS_DELAYS = {523, 337, 151};
constexpr size_t CHANNEL_SPREAD = 30;

/// How much of the treble each echo loses.
constexpr float ABSORPTION = 0.4f;
constexpr float DIFFUSION = 0.6f;

/// Adds a row of echoes, each quieter and duller than the last.
void AddComb(Signal& wet, const Signal& dry, size_t delay, double decay) {
  const auto feedback = static_cast<float>(Decayed(ToSeconds(delay), decay));
  // Together the combs are about as strong as the dry sound, whatever the decay.
  const float gain = std::sqrt((1 - feedback * feedback) / COMB_DELAYS.size());
  Signal line(delay);
  float echo = 0;
  for (size_t i = 0, slot = 0; i < dry.size(); ++i) {
    echo = line[slot] + ABSORPTION * (echo - line[slot]);
    line[slot] = dry[i] + feedback * echo;
    wet[i] += gain * echo;
    if (++slot == delay) slot = 0;
  }
}

/// Smears each echo into many without changing its colour.
void ApplyAllPass(Signal& signal, size_t delay) {
  Signal line(delay);
  size_t slot = 0;
  for (float& sample : signal) {
    const float delayed = line[slot];
    line[slot] = sample + DIFFUSION * delayed;
    sample = delayed - DIFFUSION * line[slot];
    if (++slot == delay) slot = 0;
  }
}

}  // namespace

Signal Reverberate(const Signal& dry, double decay, size_t channel) {
  const size_t spread = channel * CHANNEL_SPREAD;
  Signal wet(dry.size());
  for (const size_t delay : COMB_DELAYS) AddComb(wet, dry, delay + spread, decay);
  for (const size_t delay : ALL_PASS_DELAYS) ApplyAllPass(wet, delay + spread);
  return wet;
}

}  // namespace synth
