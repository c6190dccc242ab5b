/*
 * Sends effects and music to the shared device, where `musicSource` decides which source may
 * change or stop the music.
 */
#include "engine/audio/audio_source.h"

namespace engine {

void AudioSource::PlayOneShot(const AudioClip& clip, float volume) const {
  if (!muted_) Audio::Current().device.PlayEffect(clip, volume);
}

void AudioSource::Play() {
  if (!music_ || !shown()) return;
  Audio::Current().musicSource = *this;
  // Needs `musicSource` set first, or the volume left by another source would remain.
  SetMuted(muted_);
  Audio::Current().device.PlayMusic(music_);
}

void AudioSource::SetMuted(bool muted) {
  muted_ = muted;
  if (isPlaying()) Audio::Current().device.SetMusicVolume(muted ? 0 : 1);
}

void AudioSource::OnHidden() {
  if (!isPlaying()) return;
  Audio::Current().musicSource = nullptr;
  Audio::Current().device.PlayMusic(nullptr);
}

}  // namespace engine
