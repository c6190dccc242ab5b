#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/service.h"
#include "engine/flow/task.h"
#include "engine/scene/object.h"

namespace engine {

/// Takes the roots of a scene while it is built. They become active together once it is whole.
class SceneBuilder {
 public:
  SceneBuilder() = default;
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;
  /// Discards a scene that was never shown.
  ~SceneBuilder();

  Object& AddRoot(std::string name);

 private:
  friend class Scenes;

  void Show() { Object::Release(std::exchange(roots_, {})); }

  std::vector<Ref<Object>> roots_;
};

/// The scenes that can be loaded, and the objects that are loaded now.
class Scenes : public Service<Scenes> {
 public:
  using Builder = std::function<void(SceneBuilder&)>;

  static void Register(std::string name, Builder build);

  /// Replaces the current scene at once. When the new one can't be built, this throws and the old
  /// one stays. A load that was under way is given up.
  static void Load(const std::string& name);
  /// As `Load`, spread over the next frames.
  static Task LoadAsync(std::string name);
  /// How far the latest load has come, from 0 to 1.
  static float loadProgress() { return Current().loadProgress_; }
  static const std::string& currentName() { return Current().currentName_; }

  /// Adds a root to the current scene.
  static Object& AddRoot(std::string name);

  /// The active object at a path that begins with a root's name; null without one.
  static Object* Find(std::string_view path);
  /// The first component of a type on an active object; null without one.
  template <class T>
  static T* FindComponent() {
    for (const Ref<T>& component : Top().FindAllBelow<T>()) {
      if (component->object().activeInHierarchy()) return component.get();
    }
    return nullptr;
  }

 private:
  static Object& Top();

  Task LoadOverFrames(std::string name);
  void Build(const std::string& name, SceneBuilder& scene) const;
  void Enter(const std::string& name, SceneBuilder& scene);

  std::map<std::string, Builder> builders_;
  std::string currentName_;
  Task load_;
  int entries_ = 0;
  float loadProgress_ = 1;
};

}  // namespace engine
