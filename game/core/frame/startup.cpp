#include "game/core/frame/startup.h"

#include <array>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace game {

using namespace engine;

namespace {

constexpr int FRAME_RATE = 60;
constexpr float CAPTION_INTERVAL = 0.3f;
constexpr std::array CAPTIONS = {"LOADING", "LOADING .", "LOADING . .", "LOADING . . ."};

}  // namespace

void Startup::OnShown() {
  loadingTextIndex_ = 0;
  captionCycle_ = InvokeRepeating(*this, 0, CAPTION_INTERVAL, [this] { SetLoadingText(); });
}

void Startup::OnStarted() {
  Log::Info("Startup");
  Application::SetTargetFrameRate(FRAME_RATE);
  Random::Seed(static_cast<int>(Time::wallClock().UnixSeconds()));
}

void Startup::OnHidden() { captionCycle_.Cancel(); }

void Startup::SetLoadingText() {
  loadingText->SetText(CAPTIONS[loadingTextIndex_++ % CAPTIONS.size()]);
}

}  // namespace game
