#pragma once

#include <string>

#include "engine/flow/invoke.h"
#include "engine/flow/task.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"

namespace game {

/// Controls the first scene of every launch: it loads the atlases and tables, finds the user, by
/// the SDK's login or as the test user, creates the profile and loads the first real scene.
class Startup : public engine::Component {
 public:
  static constexpr const char* SCENE = "Startup";
  static constexpr const char* TEST_USER = "test";
  /// The preference that the battle sets once the bag tutorial has begun.
  static constexpr const char* GUIDE_BAG_KEY = "GuideBag";

  /// How a launch finds its user.
  struct Setup {
    /// Skips the SDK and its login for the test user.
    bool testLogin = false;
    /// Only an Android phone has the SDK's login.
    bool android = false;
  };

  static void BuildScene(engine::SceneBuilder& scene, const Setup& setup);
  /// Creates the profile of the user and loads the first scene; also the end of a login retry.
  static void Login(const std::string& userId);

  bool testLogin = false;
  bool android = false;
  engine::Ref<engine::Label> loadingText;
  int loadingTextIndex = 0;

  void SetLoadingText();

 protected:
  void OnShown() override;
  void OnStarted() override;
  void OnHidden() override;

 private:
  engine::Task Run();

  engine::Invocation captionCycle_;
};

}  // namespace game
