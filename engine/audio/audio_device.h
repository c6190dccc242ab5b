#pragma once

#include <filesystem>

namespace engine {

/// A baked sound file. Clips belong to `Assets` and last for the run.
struct AudioClip {
  std::filesystem::path file;
};

/// Where sound goes: any number of effects, and one loop of music.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual void PlayEffect(const AudioClip& clip, float volume) = 0;
  /// Replaces the music; null stops it.
  virtual void PlayMusic(const AudioClip* clip) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
