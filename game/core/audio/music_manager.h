#pragma once

#include "engine/audio/audio_source.h"

namespace game {

/// Plays its object's music and follows the music setting. Muting never stops the music, so that
/// unmuting goes on where it is.
class MusicManager : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> src;

 protected:
  void OnStarted() override;

 private:
  void OnMusicChanged();
};

}  // namespace game
