/*
 * Renders short recipes and measures the samples: pitch, level, timing, looping and the bytes of a
 * saved file. Slice cuts out a stretch by time, and Hertz counts waves in it.
 */
#include "tools/synth/render.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace synth {
namespace {

using namespace std::string_literals;

// Takes one channel and times in seconds. The end is exclusive, and both times must lie within the
// signal.
Sound Slice(const Signal& signal, double from, double to) {
  return {{Signal(signal.begin() + ToSamples(from), signal.begin() + ToSamples(to))}};
}

/// The frequency of a simple wave, from its rising zero crossings.
double Hertz(const Sound& sound) {
  const Signal& signal = sound.channels.front();
  std::vector<size_t> crossings;
  for (size_t i = 1; i < signal.size(); ++i) {
    if (signal[i - 1] < 0 && signal[i] >= 0) crossings.push_back(i);
  }
  // The crossings enclose one wave fewer than their number. Without any, size() - 1 wraps round
  // and at() throws.
  return (crossings.size() - 1) / ToSeconds(crossings.at(crossings.size() - 1) - crossings[0]);
}

TEST(Render, PlaysNotesAtTheirPitchTimeAndLevel) {
  const Sound sound = Render(Recipe::Parse(R"({
    "level": -20, "step": 0.2, "swing": 0.25,
    "tracks": {"a": {"notes": "A4 . . C6? -", "layers": [{"release": 0.01}]}}})"));

  ASSERT_EQ(sound.channels.size(), 1u);
  const Signal& signal = sound.channels.front();
  // With the swing, the notes last from 0 to 0.25 and from 0.65 to 1.05.
  const Sound first = Slice(signal, 0.01, 0.25);
  // Starts 0.01 after the note, past its onset.
  const Sound second = Slice(signal, 0.66, 1.05);
  EXPECT_NEAR(Hertz(first), 440, 0.2);
  EXPECT_NEAR(Hertz(second), 1046.5, 0.2);
  // -20 dB is a level of 0.1, and the peak of a sine is the square root of 2 times its level. The
  // ? makes the second note 6 dB softer, hence -26.
  EXPECT_NEAR(first.Peak(), 0.1 * std::sqrt(2), 0.002);
  EXPECT_NEAR(ToDecibels(second.Level()), -26, 0.1);
  EXPECT_LT(Slice(signal, 0.27, 0.65).Peak(), 0.001);
  // The note must be well under way within 3 ms of its start, so a late or slow onset fails.
  EXPECT_GT(Slice(signal, 0.65, 0.653).Peak(), 0.05);
  EXPECT_NEAR(ToSeconds(signal.size()), 1.07, 0.005);
}

TEST(Instrument, LeavesOutHarmonicsThatWouldAlias) {
  const auto playC9 = [](std::vector<double> harmonics) {
    const Layer layer = {.source = Tone{.harmonics = harmonics}, .envelope = {.decay = 0.01}};
    return Instrument{{layer}}.Play(120, 0.1);
  };
  // Note 120 is about 8372 Hz. Its second harmonic, at 16744 Hz, lies below half the sample rate
  // of 44100 and is heard. The third, at 25116 Hz, lies above it, so adding it must change
  // nothing.
  EXPECT_NE(playC9({1, 1}), playC9({1}));
  EXPECT_EQ(playC9({1, 1, 1}), playC9({1, 1}));
}

TEST(Render, WrapsTheTailsOfMusicRoundToItsStart) {
  // The note rings for longer than the whole loop.
  const Sound sound = Render(Recipe::Parse(R"({
    "music": true, "level": -20, "step": 0.1,
    "tracks": {"a": {"notes": ". A4 . A4", "pan": -0.5, "reverb": 0.3,
                     "layers": [{"decay": 1}, {"noise": 2, "decay": 1}]}}})"));

  ASSERT_EQ(sound.channels.size(), 2u);
  ASSERT_EQ(sound.length(), ToSamples(0.4));
  // The halves play the same, so they sound the same only if the first hears the end of the second.
  const size_t half = sound.length() / 2;
  for (const Signal& channel : sound.channels) {
    for (size_t i = 0; i < half; ++i) ASSERT_NEAR(channel[i], channel[half + i], 1e-4) << i;
  }
  // A negative pan makes the left channel the louder one.
  EXPECT_GT(Slice(sound.channels[0], 0, 0.4).Level(), Slice(sound.channels[1], 0, 0.4).Level());
}

TEST(Sound, SavesAStereoWavFile) {
  const test::TempDir folder;
  // The folder "new" does not exist yet, so Save has to create it.
  Sound{{{1, 0}, {-1, 0.25}}}.Save(folder / "new/a.wav");

  std::ifstream file(folder / "new/a.wav", std::ios::binary);
  // After the headers the samples alternate between left and right: 1 and -1 become 7fff and 8001,
  // then 0 and 0.25 become 0 and 2000. The s suffix keeps the zero bytes, which would otherwise
  // end the string.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}),
            "RIFF\x2c\0\0\0WAVE"
            "fmt \x10\0\0\0\x01\0\x02\0\x44\xac\0\0\x10\xb1\x02\0\x04\0\x10\0"
            "data\x08\0\0\0\xff\x7f\x01\x80\0\0\0\x20"s);
}

}  // namespace
}  // namespace synth
