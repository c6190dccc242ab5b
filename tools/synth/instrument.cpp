/*
 * Builds the samples of one note by adding up an instrument's layers. For each layer, Play hands
 * AddLayer a fresh oscillator, from which it draws a sample at a time at a frequency bent by sweep
 * and vibrato, then scales it by envelope and gain. The oscillators carry phase, fading and filter
 * state from call to call, so Next has to run exactly once per sample, in order.
 */
#include "tools/synth/instrument.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

namespace synth {
namespace {

constexpr double PI = std::numbers::pi;
// At 19845 Hz this stays below half the sample rate, where harmonics would fold back into the
// audible range and the tangent in NoiseOscillator would blow up.
constexpr double MAX_FREQUENCY = 0.45 * SAMPLE_RATE;

double Frequency(double pitch) { return 440 * std::exp2((pitch - 69) / 12); }

/// How far `elapsed` is through `duration`, from 0 to 1.
double Progress(double elapsed, double duration) {
  // A duration of 0 gives 1 without dividing, so a vibrato with no onset has its full depth at
  // once.
  return elapsed < duration ? elapsed / duration : 1;
}

/// Rises from 0 to 1 without a corner, which would be heard as a tick.
double Smooth(double progress) { return progress * progress * (3 - 2 * progress); }

/// The layer's distance from its note, in semitones.
double Bend(const Layer& layer, double time) {
  // Squaring what remains makes the glide settle: from 12 to 0 semitones, only 3 are left at half
  // time.
  const double remaining = 1 - Progress(time, layer.sweep.time);
  const Vibrato& vibrato = layer.vibrato;
  return std::lerp(layer.sweep.to, layer.sweep.from, remaining * remaining) +
         vibrato.depth * Progress(time, vibrato.onset) * std::sin(2 * PI * vibrato.rate * time);
}

// The sound ends with its decay or its release, whichever is sooner. With attack 0.002, decay 1,
// release 0.5 and held 0.1, that is min(1.002, 0.6) = 0.6 seconds. If both were endless, the
// result would be infinite and have no sample count.
double Duration(const Envelope& envelope, double held) {
  return std::min(envelope.attack + envelope.decay, held + envelope.release.value_or(FOREVER));
}

double Amplitude(const Envelope& envelope, double time, double held) {
  double amplitude = time < envelope.attack ? Smooth(time / envelope.attack)
                                            : Decayed(time - envelope.attack, envelope.decay);
  // The release scales the running envelope instead of replacing it, so a note let go during its
  // attack fades from the level it has reached.
  if (envelope.release && time > held) {
    amplitude *= 1 - Smooth(Progress(time - held, *envelope.release));
  }
  return amplitude;
}

// Fades by constant factors per sample, which spares a power for each one. It keeps a reference to
// the tone, which must outlive it.
class ToneOscillator {
 public:
  explicit ToneOscillator(const Tone& tone)
      : tone_(tone),
        dulling_(Decayed(ToSeconds(1), tone.damping)),
        fmFading_(Decayed(ToSeconds(1), tone.fm.decay)),
        fmDepth_(tone.fm.depth) {}

  double Next(double frequency) {
    const double angle = phase_ + fmDepth_ * std::sin(phase_ * tone_.fm.ratio);
    // sin((n + 1)x) = 2 cos(x) sin(nx) - sin((n - 1)x) saves a sine for each harmonic.
    const double twiceCosine = 2 * std::cos(angle);
    double sine = std::sin(angle);
    double sineBelow = 0;
    double weight = 1;
    double harmonicFrequency = frequency;
    double sum = 0;
    for (const double strength : tone_.harmonics) {
      if (harmonicFrequency > MAX_FREQUENCY) break;
      sum += strength * weight * sine;
      // Starting from sin(x) and sin(0) = 0, the first pass yields 2 cos(x) sin(x) = sin(2x).
      sineBelow = std::exchange(sine, twiceCosine * sine - sineBelow);
      weight *= brightness_;
      harmonicFrequency += frequency;
    }
    // Adding up the phase keeps the wave unbroken while the frequency bends. It is not wrapped at
    // a full turn, since a fractional `fm.ratio` would then make the modulator jump.
    phase_ += 2 * PI * frequency / SAMPLE_RATE;
    brightness_ *= dulling_;
    fmDepth_ *= fmFading_;
    return sum;
  }

 private:
  const Tone& tone_;
  const double dulling_;
  const double fmFading_;
  double fmDepth_;
  double brightness_ = 1;
  double phase_ = 0;
};

/// White noise through two state-variable band-pass filters, which stay stable while they sweep.
class NoiseOscillator {
 public:
  NoiseOscillator(const Noise& noise, int seed) : q_(noise.q), random_(seed) {}

  double Next(double frequency) {
    const double g = std::tan(PI * std::min(frequency, MAX_FREQUENCY) / SAMPLE_RATE);
    // The standard fixes the generator's numbers, but not those of a distribution.
    double sample = 2 * static_cast<double>(random_()) / std::mt19937::max() - 1;
    for (Filter& filter : filters_) {
      const double band = (filter.band + g * (sample - filter.low)) / (1 + g * (g + 1 / q_));
      filter.band = 2 * band - filter.band;
      filter.low += 2 * g * band;
      // The band's gain at its centre is `q_`, so this brings it back to 1 before the next filter.
      sample = band / q_;
    }
    // Makes up for the power that lies outside the band.
    return sample * std::sqrt(q_ * SAMPLE_RATE / frequency);
  }

 private:
  struct Filter {
    double band = 0;
    double low = 0;
  };

  const double q_;
  std::mt19937 random_;
  std::array<Filter, 2> filters_;
};

void AddLayer(Signal& signal, const Layer& layer, auto oscillator, int pitch, double held) {
  const size_t length = ToSamples(Duration(layer.envelope, held));
  const double gain = FromDecibels(layer.gain);
  signal.resize(std::max(signal.size(), length));
  for (size_t i = 0; i < length; ++i) {
    const double time = ToSeconds(i);
    const double sample = oscillator.Next(layer.ratio * Frequency(pitch + Bend(layer, time)));
    signal[i] += static_cast<float>(gain * Amplitude(layer.envelope, time, held) * sample);
  }
}

}  // namespace

Signal Instrument::Play(int pitch, double held) const {
  Signal signal;
  // Seeds depend only on pitch and layer order, so a note always gets the same noise. The shift
  // leaves 256 seeds per pitch: 60 starts at 15360, 61 at 15616.
  int seed = pitch << 8;
  for (const Layer& layer : layers) {
    if (const Tone* tone = std::get_if<Tone>(&layer.source)) {
      AddLayer(signal, layer, ToneOscillator(*tone), pitch, held);
    } else {
      AddLayer(signal, layer, NoiseOscillator(std::get<Noise>(layer.source), seed++), pitch, held);
    }
  }
  return signal;
}

}  // namespace synth
