#pragma once

#include <memory>
#include <vector>

#include "engine/core/service.h"
#include "engine/scene/object.h"

namespace engine {

/// Owns every object and makes the components' callbacks. The game goes through `Scenes`.
class Stage : public Service<Stage> {
 public:
  Stage();

  /// The parent of all roots. It is never handed to the game.
  Object& top() { return top_; }

  /// Destroys every root that is not kept across scenes or still being built.
  void DestroyScene();
  void DestroyEverything();

  void PrefetchShown() const;
  void StartPending();
  void RunFrame();
  void DrawGui(Gui& gui);
  void AnnouncePause(bool paused);
  void AnnounceFocus(bool focused);
  void AnnounceQuit();
  /// Frees what was destroyed. No callback may be under way.
  void FreeDestroyed();

  // For objects and components.
  void Enlist(Component& component) { components_.push_back(component); }
  void AwaitStart() { startPending_ = true; }
  void Bury(std::unique_ptr<Tracked> destroyed) { graveyard_.push_back(std::move(destroyed)); }
  std::vector<Ref<Component>>& scratch() { return scratch_; }

 private:
  template <class F>
  void ForEachShown(F visit);
  template <class F>
  void DestroyRoots(F doomed);

  Object top_{""};
  std::vector<Ref<Component>> components_;
  std::vector<Ref<Component>> scratch_;
  std::vector<std::unique_ptr<Tracked>> graveyard_;
  bool startPending_ = false;
};

}  // namespace engine
