#include "game/core/frame/loading_panel.h"

#include "engine/assets/assets.h"
#include "engine/scene/scenes.h"
#include "game/core/profile/saturate.h"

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
    percent = WholePercent(Scenes::loadProgress());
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
  progressText->Format("{}%", WholePercent(p));
  progressBar->SetValue(p);
}

int LoadingPanel::WholePercent(float p) {
  // In single precision i / 100 x 100 falls just short of i for some i (53 would show as 52), so
  // the percent is the largest i whose i / 100 is not above p.
  int percent = TruncToInt(p * FULL);
  if (percent < FULL && static_cast<float>(percent + 1) / FULL <= p) ++percent;
  return percent;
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
