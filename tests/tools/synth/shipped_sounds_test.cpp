/*
 * Renders the recipes under SOUNDS_FOLDER and checks them as sound: no offset, no click at the
 * ends or the loop's seam, and room left below full scale. One test takes each recipe by itself,
 * the other adds up attack sounds as if they all started at once over the battle music.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "tools/synth/render.h"

namespace synth {
namespace {

namespace fs = std::filesystem;

const fs::path SOUNDS = SOUNDS_FOLDER;

/// Silence to speak of: -60 dB.
constexpr double QUIET = 0.001;

// A sound that starts or stops away from zero clicks. The signal needs at least 100 samples.
void ExpectSilentEnds(const Signal& signal) {
  EXPECT_EQ(signal.front(), 0);
  EXPECT_EQ(signal.back(), 0);
  EXPECT_LT(std::abs(signal[1]), QUIET);
  EXPECT_LT(Sound{{Signal(signal.end() - 100, signal.end())}}.Peak(), QUIET);
}

/// A jump at the seam would bend the wave more sharply than anything just before it does.
void ExpectNoSeam(const Signal& signal) {
  const size_t length = signal.size();
  // Measures how far a sample lies off the line through its neighbours. For the last sample the
  // right neighbour wraps round to the first, as in a loop.
  const auto bend = [&](size_t i) {
    return std::abs(signal[i - 1] - 2 * signal[i] + signal[(i + 1) % length]);
  };
  float sharpest = 0;
  // Needs more than 500 samples, or the index would wrap below zero.
  for (size_t i = length - 500; i < length - 1; ++i) sharpest = std::max(sharpest, bend(i));
  EXPECT_LE(bend(length - 1), 1.5f * sharpest);
}

TEST(ShippedSounds, AreCleanAndLeaveHeadroom) {
  int count = 0;
  for (const fs::path& file : fs::recursive_directory_iterator(SOUNDS)) {
    if (file.extension() != ".json") continue;
    SCOPED_TRACE(file);
    ++count;
    const Recipe recipe = Recipe::Load(file);
    const Sound sound = Render(recipe);

    // The flag in the recipe and the folder it lies in have to agree.
    EXPECT_EQ(recipe.music, file.parent_path().filename() == "music");
    EXPECT_LT(ToDecibels(sound.Peak()), recipe.music ? -12 : -3);
    for (const Signal& channel : sound.channels) {
      // A mean away from zero is a constant offset, which uses up headroom.
      EXPECT_NEAR(std::accumulate(channel.begin(), channel.end(), 0.0) / channel.size(), 0, QUIET);
      recipe.music ? ExpectNoSeam(channel) : ExpectSilentEnds(channel);
    }
  }
  EXPECT_GT(count, 0);
}

TEST(ShippedSounds, AVolleyOfShotsOverTheMusicDoesNotClip) {
  const double headroom = 1 - Render(Recipe::Load(SOUNDS / "music/music_battle.json")).Peak();
  Signal volley(ToSamples(0.25));
  for (const fs::path& file : fs::directory_iterator(SOUNDS / "battle")) {
    if (!file.filename().string().starts_with("atk_")) continue;
    SCOPED_TRACE(file);
    const Sound shot = Render(Recipe::Load(file));

    // The sum below writes into a buffer of fixed length, so a longer shot has to stop the test
    // first.
    ASSERT_LE(shot.length(), volley.size());
    // Equal weapons fire in the same frame, and then their peaks coincide.
    EXPECT_LT(4 * shot.Peak(), headroom);
    for (size_t i = 0; i < shot.length(); ++i) volley[i] += shot.channels.front()[i];
  }
  // Fails if no file matched, when the loop would have checked nothing.
  EXPECT_GT(Sound{{volley}}.Peak(), 0);
  EXPECT_LT(Sound{{volley}}.Peak(), headroom);
}

}  // namespace
}  // namespace synth
