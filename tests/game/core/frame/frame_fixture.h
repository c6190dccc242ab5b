#pragma once

#include <gmock/gmock.h>

#include "engine/scene/canvas.h"
#include "engine/scene/scenes.h"
#include "game/core/frame/global.h"
#include "tests/support/harness.h"

namespace game {

/// A running app with the shipped assets and the `Global` object of the start-up scene, on an
/// empty canvas of its own.
class FrameTest : public testing::Test {
 protected:
  FrameTest() {
    engine::Scenes::Register("Frame", [](engine::SceneBuilder& scene) {
      scene.AddRoot("Canvas").Add<engine::Canvas>();
      Global::Build(scene);
    });
    engine::Scenes::Load("Frame");
    harness.Step();
  }

  static engine::Object& canvas() { return *engine::Scenes::Find("Canvas"); }
  static engine::Object& global() { return *engine::Scenes::Find(Global::NAME); }
  /// The sounds played since the last call.
  std::vector<std::pair<std::string, float>> TakeSounds() {
    return std::exchange(harness.audio.effects, {});
  }

  test::Harness harness{test::BuildFolder()};
};

}  // namespace game
