#pragma once

#include <map>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"
#include "game/core/audio/game_audio_type.h"

namespace game {

/// The battle scene's table of sounds by id. Effects play through `Global`, so that they follow
/// the sound-effect setting.
class AudioManager : public engine::Component {
 public:
  struct AudioItem {
    GameAudioType type = GameAudioType::bag_pickup;
    const engine::AudioClip* clip = nullptr;
  };

  /// Every sound id with the baked sound of its name.
  static std::vector<AudioItem> BattleSounds();

  /// Filled in the scene; a later entry of a type replaces an earlier one.
  std::vector<AudioItem> audioItems;

  /// An id without a clip plays nothing.
  void Play(GameAudioType type) const;

 protected:
  void OnCreated() override;

 private:
  std::map<GameAudioType, const engine::AudioClip*> audios_;
};

}  // namespace game
