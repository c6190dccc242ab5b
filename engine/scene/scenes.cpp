/*
 * Keeps named builders and swaps scenes: a builder fills a SceneBuilder, the old scene is
 * destroyed, then the new roots are shown. Both ways of loading go through Build and then Enter,
 * so nothing is destroyed before the builder has returned.
 */
#include "engine/scene/scenes.h"

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "engine/scene/stage.h"

namespace engine {

SceneBuilder::~SceneBuilder() {
  // Show empties roots_, so there is something to destroy only when the load ended before it.
  for (const Ref<Object>& root : roots_) {
    if (root) root->Destroy();
  }
}

Object& SceneBuilder::AddRoot(std::string name) {
  return *roots_.emplace_back(Stage::Current().top().NewChild(std::move(name), true));
}

void Scenes::Register(std::string name, Builder build) {
  // A second builder under the same name replaces the first.
  Current().builders_[std::move(name)] = std::move(build);
}

void Scenes::Load(const std::string& name) {
  Scenes& scenes = Current();
  SceneBuilder scene;
  scenes.Build(name, scene);
  // Comes after Build, so a builder that throws leaves an earlier asynchronous load running.
  scenes.load_.Stop();
  scenes.Enter(name, scene);
}

Task Scenes::LoadAsync(std::string name) {
  Scenes& scenes = Current();
  scenes.load_.Stop();
  return scenes.load_ = scenes.LoadOverFrames(std::move(name));
}

Object& Scenes::AddRoot(std::string name) { return Top().AddChild(std::move(name)); }

Object* Scenes::Find(std::string_view path) {
  // "A/B/C" looks for a root "A" and then for "B/C" below it. Roots may share a name, so the
  // search goes on until one leads to an active object.
  const size_t slash = path.find('/');
  for (int i = 0; i < Top().childCount(); ++i) {
    Object& root = Top().child(i);
    if (root.name() != path.substr(0, slash)) continue;
    Object* found = slash == path.npos ? &root : root.Find(path.substr(slash + 1));
    if (found && found->activeInHierarchy()) return found;
  }
  return nullptr;
}

Object& Scenes::Top() { return Stage::Current().top(); }

Task Scenes::LoadOverFrames(std::string name) {
  constexpr float BUILT = 0.9f;
  loadProgress_ = 0;
  // The pauses let a frame see the progress just set, 0 and then 0.9. The build itself runs in one
  // go.
  co_await NextFrame();
  SceneBuilder scene;
  Build(name, scene);
  loadProgress_ = BUILT;
  co_await NextFrame();
  load_ = {};  // It is too late to give this load up.
  Enter(name, scene);
}

void Scenes::Build(const std::string& name, SceneBuilder& scene) const {
  const auto builder = builders_.find(name);
  if (builder == builders_.end()) throw std::out_of_range(fmt::format("no scene \"{}\"", name));
  builder->second(scene);
}

void Scenes::Enter(const std::string& name, SceneBuilder& scene) {
  // One of the old scene's last callbacks may load a third, which then wins.
  const int entry = ++entries_;
  // If a callback in here enters another scene, entries_ goes from, say, 5 to 6 and this call,
  // still holding 5, gives up. Its caller's SceneBuilder then destroys the roots that were not
  // shown.
  Stage::Current().DestroyScene();
  if (entry != entries_) return;
  currentName_ = name;
  loadProgress_ = 1;
  scene.Show();
}

}  // namespace engine
