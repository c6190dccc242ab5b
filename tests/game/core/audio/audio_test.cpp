/*
 * Checks what reaches the harness's recorded audio when the global mute settings change. Music
 * goes through an AudioSource and a MusicManager on one object and keeps its clip while the volume
 * drops to 0. Effects take three ways, by id, by clip and as a click, and leave no record at all
 * while muted.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/music_manager.h"
#include "tests/game/core/frame/frame_fixture.h"

namespace game {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using AudioTest = FrameTest;

TEST_F(AudioTest, MutingTheMusicSilencesItWithoutStoppingIt) {
  Object& music = canvas().AddChild("Music");
  music.Add<AudioSource>(&Assets::GetAudio("Assets/Res/Audio/music_menu.wav"));
  music.Add<MusicManager>();
  // The music is heard only after a frame has run with both components on the object.
  harness.Step();
  EXPECT_EQ(harness.audio.music, "music_menu");
  EXPECT_EQ(harness.audio.musicVolume, 1);

  harness.audio.music = "";  // a restart would name the clip again
  Global::SetMusicMute(true);
  EXPECT_EQ(harness.audio.musicVolume, 0);
  Global::SetMusicMute(false);
  EXPECT_EQ(harness.audio.musicVolume, 1);
  EXPECT_EQ(harness.audio.music, "");

  // A player who muted the music hears none from the start.
  music.Destroy();
  // The setting is in place before the new object exists, so its clip starts at volume 0 rather
  // than being turned down later.
  Global::SetMusicMute(true);
  Object& again = canvas().AddChild("Music");
  again.Add<AudioSource>(&Assets::GetAudio("Assets/Res/Audio/music_battle.wav"));
  again.Add<MusicManager>();
  harness.Step();
  EXPECT_EQ(harness.audio.music, "music_battle");
  EXPECT_EQ(harness.audio.musicVolume, 0);
}

TEST_F(AudioTest, BattleSoundsPlayByIdAndFollowTheEffectSetting) {
  const AudioManager& sounds = canvas()
                                   .Instantiate([](Object& object) {
                                     std::vector<AudioManager::AudioItem> items =
                                         AudioManager::BattleSounds();
                                     // Taking boss out of the list leaves an id that has no sound,
                                     // for the Play call below.
                                     std::erase_if(items, [](const AudioManager::AudioItem& item) {
                                       return item.type == GameAudioType::boss;
                                     });
                                     object.Add<AudioManager>().audioItems = items;
                                   })
                                   .Get<AudioManager>();

  sounds.Play(GameAudioType::win);
  // An id without an entry is passed over without a throw or a sound, so only win is recorded.
  sounds.Play(GameAudioType::boss);  // not in the table
  // Taking the sounds also empties the record; otherwise win would still be there at the last
  // check.
  EXPECT_THAT(TakeSounds(), ElementsAre(Pair("win", 1.0f)));

  Global::SetSFXMute(true);
  sounds.Play(GameAudioType::coin);
  Global::PlaySFX(&Assets::GetAudio("Assets/Res/Audio/reward.wav"), 1);
  Global::PlayClick(0.5f);
  EXPECT_THAT(TakeSounds(), IsEmpty());
}

}  // namespace
}  // namespace game
