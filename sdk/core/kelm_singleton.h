#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/ref.h"
#include "engine/core/run_static.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"

namespace Kelm {

namespace detail {
/// The full name of a type with its namespaces joined by ".", such as "Kelm.KelmAdsManager".
std::string TypeName(const std::type_info& type);
}  // namespace detail

/// Base of every SDK manager: one component per manager class, on an object of its own that
/// survives scene loads, made at the first access. A component of the class that a scene already
/// holds is used instead.
///
/// `OnInstanceCreate` runs while the component is added, before `Instance` has stored it, so a
/// manager's creation hook must not reach its own `Instance`.
template <class T>
class KelmSingleton : public engine::Component {
 public:
  static T& Instance() {
    engine::Ref<T>& instance = *instance_;
    if (instance) return *instance;
    instance = engine::Scenes::FindComponent<T>();
    if (!instance) {
      engine::Object& holder = engine::Scenes::AddRoot(detail::TypeName(typeid(T)));
      // Before the component is added, so that its creation hook may already rely on it.
      holder.KeepAcrossScenes();
      T& created = holder.Add<T>();
      instance = created;
    }
    return *instance;
  }

  /// Whether the manager exists now, without making it.
  static bool HasInstance() { return static_cast<bool>(*instance_); }

 protected:
  /// Runs once, when the component is created.
  virtual void OnInstanceCreate() {}

  void OnCreated() override { OnInstanceCreate(); }

 private:
  static inline engine::RunStatic<engine::Ref<T>> instance_;
};

}  // namespace Kelm
