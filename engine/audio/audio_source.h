#pragma once

#include "engine/audio/audio_device.h"
#include "engine/core/service.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource;

/// The run's audio device, and the source whose music it plays.
struct Audio : Service<Audio> {
  explicit Audio(AudioDevice& output) : device(output) {}

  AudioDevice& device;
  Ref<AudioSource> musicSource;
};

/// Plays sound effects and, given a clip of its own, loops that as music while it is shown. Only
/// one source plays music at a time.
class AudioSource : public Component {
 public:
  explicit AudioSource(const AudioClip* music = nullptr) : music_(music) {}

  void PlayOneShot(const AudioClip& clip, float volume) const;

  /// Starts the music from its beginning.
  void Play();
  bool isPlaying() const { return Audio::Current().musicSource.get() == this; }

  /// Muted music plays on unheard.
  bool muted() const { return muted_; }
  void SetMuted(bool muted);

 protected:
  void OnHidden() override;

 private:
  const AudioClip* music_;
  bool muted_ = false;
};

}  // namespace engine
