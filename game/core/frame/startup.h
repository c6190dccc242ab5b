#pragma once

#include "engine/flow/invoke.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"

namespace game {

/// Controls the first scene of every launch.
class Startup : public engine::Component {
 public:
  static constexpr const char* SCENE = "Startup";

  static void BuildScene(engine::SceneBuilder& scene);

  engine::Ref<engine::Label> loadingText;

 protected:
  void OnShown() override;
  void OnStarted() override;
  void OnHidden() override;

 private:
  void SetLoadingText();

  size_t loadingTextIndex_ = 0;
  engine::Invocation captionCycle_;
};

}  // namespace game
