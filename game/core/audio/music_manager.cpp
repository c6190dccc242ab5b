#include "game/core/audio/music_manager.h"

#include "engine/scene/object.h"
#include "game/core/events/game_event.h"
#include "game/core/frame/global.h"

namespace game {

using namespace engine;

void MusicManager::OnStarted() {
  src = object().Get<AudioSource>();
  src->SetMuted(Global::MusicMute());
  src->Play();
  // Tied to the object, so that the listener leaves with it.
  GameEvent::On(GameEvent::MUSIC_CHANGED, EventListener::Of<&MusicManager::OnMusicChanged>(*this),
                &object());
}

void MusicManager::OnMusicChanged() {
  src->SetMuted(Global::MusicMute());
  if (!src->isPlaying()) src->Play();
}

}  // namespace game
