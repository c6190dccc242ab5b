/*
 * Gives engine tests a launched engine, an empty canvas and a shared list, `calls`, in which
 * callbacks leave their names. `Probe` writes a component's callbacks there and `Note` makes a
 * function that writes a fixed text, so one list shows the order across both. `AddAt` and
 * `ColorAt` take the same screen coordinates, so a test can place an object and read its pixel
 * without converting.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scenes.h"
#include "tests/support/harness.h"

namespace engine {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

inline void PrintTo(const Color& c, std::ostream* out) { *out << c.r << ' ' << c.g << ' ' << c.b; }

// The distance must stay below 0.01, so expected values may be rounded to two or three digits.
MATCHER_P2(IsAt, x, y, "") {
  *result_listener << "which is " << arg.x << ", " << arg.y;
  return glm::distance(arg, Vec2(x, y)) < 0.01f;
}

/// Notes each callback it gets as "<object name> <callback>", then tells `react`.
class Probe : public Component {
 public:
  explicit Probe(std::vector<std::string>& calls) : calls_(calls) {}

  std::function<void(std::string_view)> react;

 protected:
  void OnCreated() override { Note("created"); }
  void OnShown() override { Note("shown"); }
  void OnStarted() override { Note("started"); }
  void OnFrame() override { Note("frame"); }
  void OnHidden() override { Note("hidden"); }
  void OnRemoved() override { Note("removed"); }
  void OnAppPause(bool paused) override { Note(paused ? "paused" : "resumed"); }
  void OnAppFocus(bool focused) override { Note(focused ? "focused" : "unfocused"); }
  void OnAppQuit() override { Note("quit"); }

 private:
  void Note(const std::string& callback) {
    // The entry is written first, so it stands even when `react` throws.
    calls_.push_back(object().name() + " " + callback);
    if (react) react(callback);
  }

  std::vector<std::string>& calls_;
};

/// A running engine with one empty canvas.
class EngineTest : public testing::Test {
 protected:
  static Object& AddCanvas(std::string name, int order = 0) {
    return Scenes::AddRoot(std::move(name)).Add<Canvas>(order).object();
  }
  static Object& AddAt(Object& parent, std::string name, const Rect& screenRect) {
    Object& added = parent.AddChild(std::move(name));
    return added.SetSize(screenRect.size()).SetWorldPosition(screenRect.center());
  }
  static const Sprite* TestSprite(std::string_view name) {
    return Assets::GetAtlas("Assets/Res/Test.spriteatlasv2").Find(name);
  }
  static Color ColorAt(const Picture& picture, Vec2 screenPoint) {
    // The conversion to `ivec2` cuts off fractions, so points should keep a little away from an
    // edge.
    const glm::ivec2 pixel(Screen::FitInto(picture.size) * screenPoint);
    return picture.At(pixel.x, pixel.y);
  }

  std::function<void()> Note(std::string call) {
    // The closure keeps `this`, so it must not be called after the fixture is gone.
    return [this, call] { calls.push_back(call); };
  }
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  // Members are destroyed in reverse order: the list outlives the harness, so probes can still
  // write to it while the engine shuts down. `canvas` comes last because adding a root needs the
  // running engine.
  std::vector<std::string> calls;
  test::Harness harness;
  Object& canvas = AddCanvas("Canvas");
};

}  // namespace engine
