#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/flow/invoke.h"
#include "engine/flow/task.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace game {

/// The screen shown while a scene loads. Its bar follows the load and then counts on to 100% one
/// percent a frame, so that it never jumps. It lives under `Global`, so that it outlasts the loads
/// that it shows.
class LoadingPanel : public engine::Component {
 public:
  static constexpr std::array<const char*, 4> loadTexts = {"LOADING", "LOADING .", "LOADING . .",
                                                           "LOADING . . ."};

  /// Starts the load and returns at once; `onComplete` runs once the panel has hidden.
  void LoadScene(std::string scene, std::function<void()> onComplete);
  void SetProgress(float p);
  /// The whole percent of a progress from 0 to 1, the fraction dropped.
  static int WholePercent(float p);
  void SetLoadingText();

  engine::Ref<engine::Label> loadingText;
  engine::Ref<engine::Label> progressText;
  engine::Ref<engine::Label> versionText;
  engine::Ref<engine::Slider> progressBar;
  int loadingTextIndex = 0;

 protected:
  void OnShown() override;
  void OnHidden() override;

 private:
  engine::Task Load(std::string scene, std::function<void()> onComplete);

  engine::Invocation captionCycle_;
};

}  // namespace game
