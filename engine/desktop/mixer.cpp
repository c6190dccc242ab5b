#include "engine/desktop/mixer.h"

#include <algorithm>
#include <map>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int VOICES = 24;
// More copies of one sound at once would only add up to a crackle.
constexpr int MAX_VOICES_PER_CLIP = 3;

struct MixDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

int ToMixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

void LogUnreadable(const AudioClip& clip) {
  Log::Error("Can't load {}: {}", clip.file.string(), SDL_GetError());
}

}  // namespace

struct Mixer::Output {
  ~Output() {
    effects.clear();
    music.reset();
    Mix_CloseAudio();
    Mix_Quit();
  }

  std::map<std::string, std::unique_ptr<Mix_Chunk, MixDeleter>> effects;
  std::unique_ptr<Mix_Music, MixDeleter> music;
};

Mixer::Mixer() = default;

Mixer::~Mixer() = default;

void Mixer::PlayEffect(const AudioClip& clip, float volume) {
  if (!Open()) return;
  const auto [entry, isNew] = output_->effects.try_emplace(clip.file.native());
  if (isNew) entry->second.reset(Mix_LoadWAV(clip.file.c_str()));
  Mix_Chunk* chunk = entry->second.get();
  if (!chunk) return isNew ? LogUnreadable(clip) : void();

  int freeVoice = -1;
  int copies = 0;
  for (int voice = 0; voice < VOICES; ++voice) {
    if (!Mix_Playing(voice)) {
      freeVoice = voice;
    } else if (Mix_GetChunk(voice) == chunk) {
      ++copies;
    }
  }
  if (freeVoice < 0 || copies >= MAX_VOICES_PER_CLIP) return;
  Mix_Volume(freeVoice, ToMixVolume(volume));
  Mix_PlayChannel(freeVoice, chunk, 0);
}

void Mixer::PlayMusic(const AudioClip* clip) {
  if (!Open()) return;
  output_->music.reset(clip ? Mix_LoadMUS(clip->file.c_str()) : nullptr);
  if (output_->music) {
    Mix_PlayMusic(output_->music.get(), -1);
  } else if (clip) {
    LogUnreadable(*clip);
  }
}

void Mixer::SetMusicVolume(float volume) {
  if (Open()) Mix_VolumeMusic(ToMixVolume(volume));
}

void Mixer::SetPaused(bool paused) {
  if (!output_) return;
  paused ? Mix_Pause(-1) : Mix_Resume(-1);
  paused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

bool Mixer::Open() {
  if (std::exchange(triedToOpen_, true)) return output_ != nullptr;
  if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, BUFFER_SAMPLES) != 0) {
    Log::Warning("Playing without sound: {}", SDL_GetError());
    return false;
  }
  Mix_AllocateChannels(VOICES);
  output_ = std::make_unique<Output>();
  return true;
}

}  // namespace engine
