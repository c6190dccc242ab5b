#include "game/core/events/game_event.h"

#include <algorithm>
#include <map>

#include "engine/core/run_static.h"
#include "engine/scene/object.h"

namespace game {

namespace {

// An id is present only while it has a listener.
engine::RunStatic<std::map<int, std::vector<EventListener>>> listeners;

}  // namespace

GameEvent::GameEventHandle::~GameEventHandle() { Unsubscribe(); }

void GameEvent::GameEventHandle::AddEvent(int eventID, EventListener listener) {
  listeners_.emplace_back(eventID, std::move(listener));
}

void GameEvent::GameEventHandle::OnRemoved() { Unsubscribe(); }

void GameEvent::GameEventHandle::Unsubscribe() {
  for (const auto& [eventID, listener] : std::exchange(listeners_, {})) Off(eventID, listener);
}

void GameEvent::On(int eventID, EventListener listener, engine::Object* target) {
  (*listeners)[eventID].push_back(listener);
  if (!target) return;
  auto* handle = target->TryGet<GameEventHandle>();
  if (!handle) handle = &target->Add<GameEventHandle>();
  handle->AddEvent(eventID, std::move(listener));
}

void GameEvent::Off(int eventID, const EventListener& listener) {
  const auto found = listeners->find(eventID);
  if (found == listeners->end()) return;
  std::vector<EventListener>& list = found->second;
  const auto latest = std::find(list.rbegin(), list.rend(), listener);
  if (latest == list.rend()) return;
  list.erase(std::next(latest).base());
  if (list.empty()) listeners->erase(found);
}

void GameEvent::Off(engine::Object& target) {
  auto* handle = target.TryGet<GameEventHandle>();
  if (!handle) return;
  // A handle on an object that never became active gets no removal callback, so it lets go here.
  handle->Unsubscribe();
  handle->Destroy();
}

void GameEvent::Dispatch(int eventID) {
  const auto found = listeners->find(eventID);
  if (found == listeners->end()) return;
  // Listeners that subscribe or unsubscribe meanwhile change the next dispatch, not this one.
  const std::vector<EventListener> current = found->second;
  for (const EventListener& listener : current) listener();
}

bool GameEvent::HasListeners(int eventID) { return listeners->contains(eventID); }

}  // namespace game
