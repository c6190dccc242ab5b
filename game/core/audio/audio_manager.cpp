/*
 * Pairs sound ids with clips and plays them by id; audioItems must be filled before OnCreated,
 * which copies it into the map that Play searches.
 */
#include "game/core/audio/audio_manager.h"

#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "game/core/frame/global.h"

namespace game {

using namespace engine;

namespace {

constexpr float EFFECT_VOLUME = 1;

}  // namespace

std::vector<AudioManager::AudioItem> AudioManager::BattleSounds() {
  std::vector<AudioItem> items;
  for (size_t i = 0; i < GAME_AUDIO_NAMES.size(); ++i) {
    // The index serves as the id: 4 is coin and loads coin.wav.
    items.push_back(
        {static_cast<GameAudioType>(i),
         &Assets::GetAudio(fmt::format("Assets/Res/Audio/{}.wav", GAME_AUDIO_NAMES[i]))});
  }
  return items;
}

void AudioManager::OnCreated() {
  for (const AudioItem& item : audioItems) audios_[item.type] = item.clip;
}

void AudioManager::Play(GameAudioType type) const {
  const auto found = audios_.find(type);
  if (found != audios_.end() && found->second) Global::PlaySFX(found->second, EFFECT_VOLUME);
}

}  // namespace game
