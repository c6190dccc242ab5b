#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "game/core/profile/player.h"
#include "tests/game/core/frame/frame_fixture.h"

namespace game {

class MainScene;

/// The tables, a profile and the menu scene, entered as after start-up. A test may shape the
/// profile before it enters the menu.
class MenuTest : public FrameTest {
 protected:
  MenuTest();
  ~MenuTest() override;

  /// Loads the menu and lets it build every page.
  void EnterMenu();
  MainScene& scene() const;
  /// The active object at a path under the menu's canvas.
  engine::Object& At(const std::string& path) const;
  /// Taps the middle of the object at a path under the canvas.
  void TapAt(const std::string& path);
  /// Changes the saved profile in place, as a file from an earlier run could hold it.
  void EditProfile(const std::function<void(UserData&)>& edit);
  /// Writes a screenshot beside the test program's folder, to be looked at.
  void Shoot(const std::string& name);
  /// The texts of the toasts on show.
  std::vector<std::string> Toasts() const;
  /// Leaves advertisements out, so that every rewarded one grants at once.
  void RemoveAds();
  /// The profile of a player who has done it all: every level, every star, seven-digit amounts.
  void MaxProfile();
};

}  // namespace game
