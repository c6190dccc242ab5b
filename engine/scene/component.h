#pragma once

#include "engine/core/ref.h"

namespace engine {

class Gui;
class Object;

/// A piece of behaviour or appearance on an `Object`, which owns it. Add one with `Object::Add`.
class Component : public Tracked {
 public:
  Object& object() const { return *object_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy: between `OnShown` and `OnHidden`.
  bool shown() const { return shown_; }

  /// Takes this component off its object, in the way `Object::Destroy` ends an object.
  void Destroy();

  bool ignoresPause() const override;

 protected:
  /// Inside `Object::Add`, as soon as `object()` is known; the object may still be half built.
  virtual void OnAttached() {}
  /// Once, when the object first becomes active. Children come before their parent.
  virtual void OnCreated() {}
  /// Whenever it becomes shown, after `OnCreated` of everything that became active with it.
  virtual void OnShown() {}
  /// Once, before its first frame. Components start, and run each frame, in order of creation.
  virtual void OnStarted() {}
  virtual void OnFrame() {}
  virtual void OnDrawGui(Gui&) {}
  virtual void OnHidden() {}
  /// When it is destroyed, if it was ever created. What is destroyed with it can still be reached.
  virtual void OnRemoved() {}

  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppFocus(bool /*focused*/) {}
  virtual void OnAppQuit() {}

 private:
  friend class Object;
  friend class Stage;

  // Each of these makes the callback that is due, if any, so callbacks may re-enter them.
  void CreateIfDue();
  void ShowOrHideIfDue();
  void RemoveIfDue();

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool shown_ = false;
  bool started_ = false;
  bool removed_ = false;
};

}  // namespace engine
