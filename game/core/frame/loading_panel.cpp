#include "game/core/frame/loading_panel.h"

#include "engine/assets/assets.h"
#include "engine/scene/scenes.h"

namespace game {

using namespace engine;

namespace {

constexpr float CAPTION_INTERVAL = 0.3f;
constexpr int FULL = 100;

}  // namespace

void LoadingPanel::LoadScene(std::string scene, std::function<void()> onComplete) {
  Load(std::move(scene), std::move(onComplete));
}

Task LoadingPanel::Load(std::string scene, std::function<void()> onComplete) {
  object().SetActive(true);
  SetProgress(0);
  co_await NextFrame();
  const Task load = Scenes::LoadAsync(std::move(scene));
  int percent = 0;
  while (load.running()) {
    percent = static_cast<int>(Scenes::loadProgress() * FULL);
    SetProgress(Scenes::loadProgress());
    co_await NextFrame();
  }
  co_await Assets::UnloadUnused();
  // The bar counts on from where the load left it, so that it never jumps.
  for (int i = percent + 1; i <= FULL; ++i) {
    SetProgress(static_cast<float>(i) / FULL);
    co_await NextFrame();
  }
  object().SetActive(false);
  if (onComplete) onComplete();
}

void LoadingPanel::SetProgress(float p) {
  progressText->Format("{}%", static_cast<int>(p * FULL));
  progressBar->SetValue(p);
}

void LoadingPanel::SetLoadingText() {
  loadingText->SetText(loadTexts[static_cast<size_t>(loadingTextIndex) % loadTexts.size()]);
  ++loadingTextIndex;
}

void LoadingPanel::OnShown() {
  loadingTextIndex = 0;
  captionCycle_ = InvokeRepeating(*this, 0, CAPTION_INTERVAL, [this] { SetLoadingText(); });
}

void LoadingPanel::OnHidden() { captionCycle_.Cancel(); }

}  // namespace game
