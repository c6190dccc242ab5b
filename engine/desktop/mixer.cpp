/*
 * Plays effects and one music track through SDL_mixer. Effects, music and music volume go through
 * Open, which tries the device once and creates the Output that holds whatever is loaded; after a
 * failure they return without doing anything. An effect stays loaded under its file path for as
 * long as the Output lives, while a new track replaces the one before.
 */
#include "engine/desktop/mixer.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int VOICES = 24;
// Copies of one sound that start together would only add up to a crackle.
constexpr Uint64 MIN_REPEAT_MS = 40;

struct MixDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

// Clamping also keeps negative values out, which SDL_mixer takes as a query that changes nothing.
// 0.5 gives 64 of 128.
int ToMixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

void LogUnreadable(const AudioClip& clip) {
  Log::Error("Cannot load {}: {}", clip.file.string(), SDL_GetError());
}

}  // namespace

struct Mixer::Output {
  // Sounds have to be freed before the audio is closed, and the members' own destructors would run
  // only after this body.
  ~Output() {
    effects.clear();
    music.reset();
    Mix_CloseAudio();
    Mix_Quit();
  }

  struct Effect {
    std::unique_ptr<Mix_Chunk, MixDeleter> samples;
    Uint64 repeatableAt = 0;
  };

  std::map<std::string, Effect> effects;
  std::unique_ptr<Mix_Music, MixDeleter> music;
};

Mixer::Mixer() = default;

Mixer::~Mixer() = default;

void Mixer::PlayEffect(const AudioClip& clip, float volume) {
  if (!Open()) return;
  const auto [entry, isNew] = output_->effects.try_emplace(clip.file.native());
  Output::Effect& effect = entry->second;
  // A file that can't be loaded keeps its entry with null samples, so later calls neither read nor
  // log it again.
  if (isNew) {
    effect.samples.reset(Mix_LoadWAV(clip.file.c_str()));
    if (!effect.samples) LogUnreadable(clip);
  }
  // Negative when all voices are busy; the new sound is then dropped instead of cutting another
  // off.
  const int voice = Mix_GroupAvailable(-1);
  if (!effect.samples || voice < 0 || SDL_GetTicks64() < effect.repeatableAt) return;
  effect.repeatableAt = SDL_GetTicks64() + MIN_REPEAT_MS;
  Mix_Volume(voice, ToMixVolume(volume));
  Mix_PlayChannel(voice, effect.samples.get(), 0);
}

void Mixer::PlayMusic(const AudioClip* clip) {
  if (!Open()) return;
  // The new track is loaded first, then the old one is freed, which also stops it. A null clip
  // therefore ends the music.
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
  // Only the first call gets past this line; later ones report how that attempt went.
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
