/*
 * Checks music handed from one source to another through the harness's recorded audio, and a real
 * `Mixer` under SDL drivers that give no audible sound.
 */
#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/desktop/mixer.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

class AudioTest : public EngineTest {
 protected:
  void PlayThrough(const char* driver) {
    // SDL reads the variable when its audio starts, so it is set before the mixer is built and
    // removed afterwards to keep it from later tests.
    setenv("SDL_AUDIODRIVER", driver, 1);
    const AudioClip missing{"missing.wav"};
    Mixer mixer;
    // The second round repeats each request to the same mixer, so a fault reported per request
    // would show up twice in the log.
    for (int i = 0; i < 2; ++i) {
      mixer.PlayEffect(beep, 1);
      mixer.PlayEffect(missing, 1);
      mixer.PlayMusic(&beep);
      mixer.SetPaused(i == 0);
    }
    unsetenv("SDL_AUDIODRIVER");
  }

  const AudioClip& beep = Assets::GetAudio("Assets/Res/Audio/beep.wav");
};

TEST_F(AudioTest, MusicPlaysOnWhileMutedAndEndsWithItsSource) {
  auto& first = canvas.AddChild("First").Add<AudioSource>(&beep);
  first.SetMuted(true);
  first.Play();
  EXPECT_TRUE(first.isPlaying());
  EXPECT_EQ(harness.audio.musicVolume, 0);

  auto& second = canvas.AddChild("Second").Add<AudioSource>(&beep);
  second.Play();
  // The second source has taken over the music by now, so the end of the first must not silence
  // it.
  first.object().Destroy();
  EXPECT_EQ(harness.audio.music, "beep");
  EXPECT_EQ(harness.audio.musicVolume, 1);
  second.object().Destroy();
  EXPECT_EQ(harness.audio.music, "");
}

TEST_F(AudioTest, TheMixerReportsAMissingFileOrDeviceOnceAndGoesOn) {
  PlayThrough("no-such-device");
  EXPECT_THAT(harness.log.Take(LogLevel::Warning), ElementsAre(HasSubstr("without sound")));
  EXPECT_THAT(harness.log.Take(LogLevel::Error), IsEmpty());

  PlayThrough("dummy");
  EXPECT_THAT(harness.log.Take(LogLevel::Warning), IsEmpty());
  EXPECT_THAT(harness.log.Take(LogLevel::Error), ElementsAre(HasSubstr("missing.wav")));
}

}  // namespace
}  // namespace engine
