#pragma once

#include <memory>

#include "engine/audio/audio_device.h"

namespace engine {

/// The desktop's sound output. It opens the device at the first sound; without one it says so once
/// and stays silent.
class Mixer : public AudioDevice {
 public:
  Mixer();
  ~Mixer() override;

  void PlayEffect(const AudioClip& clip, float volume) override;
  void PlayMusic(const AudioClip* clip) override;
  void SetMusicVolume(float volume) override;
  void SetPaused(bool paused) override;

 private:
  struct Output;

  bool Open();

  std::unique_ptr<Output> output_;
  bool triedToOpen_ = false;
};

}  // namespace engine
