#include "game/core/frame/startup.h"

#include <chrono>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/preferences.h"
#include "game/core/frame/global.h"
#include "game/core/frame/loading_panel.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/report.h"
#include "game/core/sdk/sdk.h"
#include "game/core/time/time_util.h"

namespace game {

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr int FRAME_RATE = 60;
constexpr float CAPTION_INTERVAL = 0.3f;
constexpr auto PAUSE_AFTER_LOADING = 2000ms;
constexpr const char* MENU_SCENE = "Main";
constexpr const char* BATTLE_SCENE = "War";
constexpr int FIRST_CHAPTER = 1;

}  // namespace

void Startup::OnShown() {
  loadingTextIndex = 0;
  captionCycle_ = InvokeRepeating(*this, 0, CAPTION_INTERVAL, [this] { SetLoadingText(); });
}

void Startup::OnStarted() { Run(); }

void Startup::OnHidden() { captionCycle_.Cancel(); }

void Startup::SetLoadingText() {
  const auto& texts = LoadingPanel::loadTexts;
  loadingText->SetText(texts[static_cast<size_t>(loadingTextIndex) % texts.size()]);
  ++loadingTextIndex;
}

Task Startup::Run() {
  Log::Info("Startup");
  Application::SetTargetFrameRate(FRAME_RATE);
  Random::Seed(TimeUtil::timestampSecond());
  co_await NextFrame();
  // A missing asset or a table that fails its checks ends the launch here, with the caption still
  // cycling; the error goes to the log.
  co_await Res::Load();
  co_await Delay(PAUSE_AFTER_LOADING);

  if (!android || testLogin) {
    Login(TEST_USER);
    co_return;
  }
  SDK::Init(*this, [this] {
    SDK::Login(*this, [](bool ok, const std::string& info) {
      if (ok) {
        Login(info);
      } else {
        Global::LoginFailed(info);
      }
    });
  });
}

void Startup::Login(const std::string& userId) {
  Player::Init(userId);
  Report::LoadingStart();
  const char* scene = MENU_SCENE;
  if (Application::preferences().GetInt(GUIDE_BAG_KEY) <= 0) {
    // A first-time player goes straight into the first chapter, where the bag tutorial runs.
    Player::inst().currentChapter = FIRST_CHAPTER;
    scene = BATTLE_SCENE;
  }
  Global::LoadScene(scene, [] { Report::LoadingEnd(); });
}

}  // namespace game
