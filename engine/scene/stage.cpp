/*
 * Lists the components and runs their callbacks, which go through ForEachShown so that components
 * may come and go during a pass. What is destroyed waits in graveyard_ until FreeDestroyed, which
 * also removes empty entries from the list.
 */
#include "engine/scene/stage.h"

#include <utility>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/prefetch.h"

namespace engine {

// The top has no parent to take this from.
Stage::Stage() { top_.activeInHierarchy_ = true; }

template <class F>
void Stage::ForEachShown(F visit) {
  // By index: a callback may create components.
  for (size_t i = 0; i < components_.size(); ++i) {
    // Entries are erased only in FreeDestroyed, so no index shifts during a pass; a component that
    // has gone leaves a null.
    Component* component = components_[i].get();
    if (component && component->shown_) Guarded([&] { visit(*component); });
  }
}

template <class F>
void Stage::DestroyRoots(F doomed) {
  // Under one parent they end together, so each can still reach the others in its last callbacks.
  Object& leaving = top_.AddChild("Leaving");
  // The index moves on only past a root that stays, since a moved one lets the next slip into its
  // slot. With A, B, C and only B staying, A goes at 0, B stays at 0, C goes at 1, and then
  // "Leaving" at 1 ends the loop.
  for (int i = 0; &top_.child(i) != &leaving;) {
    Object& root = top_.child(i);
    !root.dying_&& doomed(root) ? root.SetParent(&leaving) : void(++i);
  }
  leaving.Destroy();
}

void Stage::DestroyScene() {
  DestroyRoots([](const Object& root) { return !root.persistent_ && !root.held_; });
}

// Last callbacks may add roots, so this repeats until none is left.
void Stage::DestroyEverything() {
  while (top_.childCount() > 0) DestroyRoots([](const Object&) { return true; });
}

void Stage::PrefetchShown() const {
  for (const Ref<Component>& component : components_) {
    if (component) Prefetch(component.get());
  }
  // A pass of its own, because reading shown_ and object_ touches the component, which the first
  // pass has already asked for.
  for (const Ref<Component>& component : components_) {
    if (component && component->shown_) Prefetch(component->object_);
  }
}

void Stage::StartPending() {
  bool heldBack = false;
  // The flag is cleared before the pass, so a component that OnStarted creates can raise it again
  // and get another pass.
  while (std::exchange(startPending_, false)) {
    ForEachShown([&](Component& component) {
      if (component.started_) return;
      if (!Application::Runs(component)) return void(heldBack = true);
      // Set before the call, so a callback that fails is not run again.
      component.started_ = true;
      component.OnStarted();
    });
  }
  // Raised only after the loop: components that may not run yet would otherwise keep it going
  // forever.
  startPending_ = heldBack;
}

void Stage::RunFrame() {
  ForEachShown([](Component& component) {
    if (component.started_ && Application::Runs(component)) component.OnFrame();
  });
}

void Stage::DrawGui(Gui& gui) {
  ForEachShown([&](Component& component) {
    if (component.started_ && Application::Runs(component)) component.OnDrawGui(gui);
  });
}

void Stage::AnnouncePause(bool paused) {
  // Unlike OnFrame, the announcements also reach shown components that have not started or may not
  // run now.
  ForEachShown([&](Component& component) { component.OnAppPause(paused); });
}

void Stage::AnnounceFocus(bool focused) {
  ForEachShown([&](Component& component) { component.OnAppFocus(focused); });
}

void Stage::AnnounceQuit() {
  ForEachShown([](Component& component) { component.OnAppQuit(); });
}

// Each pointer is moved out before its destructor runs, so a Bury from there may grow the vector.
void Stage::FreeDestroyed() {
  if (graveyard_.empty()) return;
  // Oldest first, so that a component that went before its object is freed before it too. A
  // destructor may destroy more.
  for (size_t i = 0; i < graveyard_.size(); ++i) std::exchange(graveyard_[i], nullptr).reset();
  graveyard_.clear();
  std::erase_if(components_, [](Ref<Component> component) { return !component; });
}

}  // namespace engine
