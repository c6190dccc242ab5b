#include "tests/bots/monkey.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/boot.h"
#include "app/settings.h"
#include "engine/core/screen.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "game/battle/scene/war_scene.h"
#include "platform/phone.h"
#include "sandbox/server/publisher_server.h"
#include "sandbox/store/sandbox_billing.h"
#include "tests/bots/screen_targets.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace bots {

using engine::Scenes;
using engine::Vec2;
using sandbox::PublisherServer;

namespace {

/// A screen that has looked the same for ten minutes of play, while the bot kept tapping what is
/// on it, can't be left.
constexpr int64_t STUCK_FRAMES = 36'000;
/// Errors that a failure causes may still be logged this long after it was put right, as the
/// requests it cut off time out.
constexpr int64_t AFTERMATH_FRAMES = 3'600;

sandbox::SandboxBilling* Store() {
  return dynamic_cast<sandbox::SandboxBilling*>(platform::CurrentPhone().billing);
}

}  // namespace

Monkey::Monkey(uint32_t seed) : random_(seed) {
  harness_.emplace(test::BuildFolder(), [this] { Boot(); });
  checks_.emplace(*harness_);
  ++counts_.launches;
  if (demo_) ++counts_.demos;
}

Monkey::~Monkey() = default;

void Monkey::Boot() {
  static constexpr std::array SIGN_IN = {"ask", "ask", "ask", "accept", "accept", "cancel", "fail"};
  static constexpr std::array STORE = {"ask", "ask", "ask", "accept", "decline", "unavailable"};
  static constexpr std::array LOAD = {"fill", "fill", "fill", "fill", "fill", "no_fill", "error"};
  const std::string signIn = SIGN_IN.at(static_cast<size_t>(Below(SIGN_IN.size())));
  const std::string store = STORE.at(static_cast<size_t>(Below(STORE.size())));
  const std::string load = LOAD.at(static_cast<size_t>(Below(LOAD.size())));
  const bool showFails = Chance(0.1);
  const double loadSeconds = 0.1 + Below(30) / 10.0;
  signInFails_ = signIn == "cancel" || signIn == "fail";
  storeFails_ = store == "decline" || store == "unavailable";
  adsFail_ = load != "fill" || showFails;
  serverFails_ = false;
  const nlohmann::json own = {
      {"sandbox",
       {{"sign_in", signIn},
        {"store", store},
        {"ads", {{"load", load}, {"show_fails", showFails}, {"load_seconds", loadSeconds}}}}}};
  engine::ReplaceFile(settingsDir_ / "own.json", own.dump());
  app::Boot(app::Settings::Load(test::BuildFolder(), settingsDir_ / "own.json"), {.demo = demo_});
}

Injected Monkey::injected() const {
  const bool aftermath = recovered_ >= 0 && frame_ - recovered_ < AFTERMATH_FRAMES;
  return {.server = serverFails_ || aftermath,
          .store = storeFails_ || aftermath,
          .ads = adsFail_,
          .signIn = signInFails_};
}

template <class F>
void Monkey::Frame(F advance) {
  advance();
  ++frame_;
  checks_->Log(injected());
  if (frame_ % 4 == 0) {
    checks_->Profile();
    checks_->Orders();
    checks_->CompareProgress();
  }
  if (frame_ % 30 == 0) CheckScreen();
  if (frame_ % 600 == 0) checks_->Saves();
}

void Monkey::CheckScreen() {
  std::vector<std::string> paths;
  for (const ScreenTarget& target : ScreenTargets::Find()) paths.push_back(target.path);
  std::string screen = Scenes::currentName();
  counts_.scenes.insert(screen);
  for (const std::string& path : paths) screen += "|" + path;
  if (screen != screen_) {
    screen_ = std::move(screen);
    screenSince_ = frame_;
  } else if (frame_ - screenSince_ > STUCK_FRAMES) {
    throw Fault(fmt::format("the screen has stayed the same for {} frames: scene {}, targets {}",
                            frame_ - screenSince_, Scenes::currentName(),
                            paths.empty() ? "none" : fmt::format("{}", fmt::join(paths, ", "))));
  }
}

void Monkey::Run(int64_t frames) {
  frames_ = frames;
  while (frame_ < frames_) {
    if (failsUntil_ >= 0 && frame_ >= failsUntil_) Recover();
    Act();
  }
}

void Monkey::Act() {
  // While a fight runs, only its pause and speed buttons are there to tap, and a player who kept
  // pausing it and going home would never see a level's skills or a battle's end.
  if (Fighting() && Chance(0.9)) return Wait(1 + Below(90));
  const int roll = Below(1000);
  if (roll < 470) return TapTarget();
  if (roll < 550) return TapAnywhere();
  if (roll < 690) return Drag();
  if (roll < 950) return Wait(1 + Below(90));
  if (roll < 965) return Wait(120 + Below(1200));
  if (roll < 975) return NextDay();
  if (roll < 980) return Relaunch();
  return Misbehave();
}

bool Monkey::Fighting() const {
  if (Scenes::currentName() != game::WarScene::SCENE) return false;
  const std::vector<ScreenTarget> targets = ScreenTargets::Find();
  return !targets.empty() && std::ranges::all_of(targets, [](const ScreenTarget& target) {
    return target.path.starts_with("Canvas/TopBar/");
  });
}

void Monkey::TapTarget() {
  std::vector<ScreenTarget> targets = ScreenTargets::Find();
  std::erase_if(targets, [](const ScreenTarget& target) { return !target.takesPresses; });
  if (targets.empty()) return Wait(1);
  // What has never been tapped is four times as likely, so that the bot goes everywhere.
  std::vector<int> weights;
  for (const ScreenTarget& target : targets) {
    weights.push_back(counts_.targets.contains(target.path) ? 1 : 4);
  }
  const ScreenTarget& target =
      targets[std::discrete_distribution<size_t>(weights.begin(), weights.end())(random_)];
  counts_.targets.insert(target.path);
  ++counts_.taps;
  // Somewhere else on a large target, such as a piece in the bag.
  const Vec2 point = Chance(0.3) ? Within(target.area) : target.point;
  Frame([&] { harness_->Press(point); });
  for (int held = Below(3); held > 0; --held) Frame([&] { harness_->Step(); });
  Frame([&] { harness_->Release(point); });
}

Vec2 Monkey::Within(const engine::Rect& area) {
  std::uniform_real_distribution<float> x(area.min.x, area.max.x), y(area.min.y, area.max.y);
  const float across = x(random_);
  return {across, y(random_)};
}

void Monkey::TapAnywhere() {
  const Vec2 point = Within(engine::Screen::AREA);
  ++counts_.stray;
  Frame([&] { harness_->Press(point); });
  Frame([&] { harness_->Release(point); });
}

void Monkey::Drag() {
  const std::vector<ScreenTarget> targets = ScreenTargets::Find();
  std::vector<const ScreenTarget*> grips;
  for (const ScreenTarget& target : targets) {
    if (target.takesDrags) grips.push_back(&target);
  }
  if (grips.empty()) return TapAnywhere();
  const ScreenTarget& grip = *grips[static_cast<size_t>(Below(static_cast<int>(grips.size())))];
  // Anywhere on a large target too, such as a piece lying in the bag's panel.
  const Vec2 from = Chance(0.5) ? Within(grip.area) : grip.point;
  // Onto another target or anywhere on it, such as a cell of the bag's panel, or anywhere at all.
  const ScreenTarget& onto = targets[static_cast<size_t>(Below(static_cast<int>(targets.size())))];
  const int where = Below(10);
  const Vec2 to = where < 3   ? onto.point
                  : where < 7 ? Within(onto.area)
                              : Within(engine::Screen::AREA);
  ++counts_.drags;
  const int steps = 2 + Below(12);
  Frame([&] { harness_->Press(from); });
  for (int i = 1; i <= steps; ++i) {
    const Vec2 at = glm::mix(from, to, static_cast<float>(i) / steps);
    Frame([&] { harness_->Move(at); });
  }
  Frame([&] { harness_->Release(to); });
}

void Monkey::Wait(int frames) {
  ++counts_.waits;
  for (int i = 0; i < frames && frame_ < frames_; ++i) Frame([&] { harness_->Step(); });
}

void Monkey::NextDay() {
  ++counts_.days;
  harness_->clock.now += 86'400.0 * (1 + Below(2)) + Below(43'200);
  Frame([&] { harness_->Step(); });
}

void Monkey::Relaunch() {
  checks_->Saves();
  checks_->RememberProgress();
  harness_->Quit();
#if defined(__SANITIZE_ADDRESS__)
  // Whatever the run leaked is unreachable once it has ended.
  if (__lsan_do_recoverable_leak_check() != 0) throw Fault("the run that just ended leaked memory");
#endif
  failsUntil_ = -1;
  harness_->waitsForServers = true;
  // Now and then the SDK's demonstration screen opens in place of the game, as the app of its own
  // that it is, with its data apart.
  demo_ = Chance(0.15);
  harness_->Launch(app::Options{.dataDir = harness_->dataDir.path(), .demo = demo_}.dataFolder());
  checks_->Relaunched();
  ++counts_.launches;
  if (demo_) ++counts_.demos;
  screenSince_ = frame_;
  Frame([&] { harness_->Step(); });
}

void Monkey::Misbehave() {
  if (failsUntil_ >= 0) return Wait(1);
  ++counts_.failures;
  PublisherServer* server = PublisherServer::Running();
  switch (Below(4)) {
    case 0:
      if (!server) return;
      server->Behave(PublisherServer::Behaviour::Silent);
      // Nothing would come to wait for.
      harness_->waitsForServers = false;
      serverFails_ = true;
      break;
    case 1:
      if (!server) return;
      server->Behave(PublisherServer::Behaviour::Rubbish);
      serverFails_ = true;
      break;
    case 2:
      if (!server) return;
      server->Stop();
      serverFails_ = true;
      break;
    default:
      if (!Store()) return;
      Store()->SetAnswer(Chance(0.5) ? sandbox::StoreAnswer::Decline
                                     : sandbox::StoreAnswer::Accept);
      storeFails_ = true;
      break;
  }
  failsUntil_ = frame_ + 300 + Below(2700);
}

void Monkey::Recover() {
  if (PublisherServer* server = PublisherServer::Running()) {
    server->Behave(PublisherServer::Behaviour::Answering);
    server->Start();
  }
  if (Store()) Store()->SetAnswer(sandbox::StoreAnswer::Ask);
  harness_->waitsForServers = true;
  serverFails_ = storeFails_ = false;
  failsUntil_ = -1;
  recovered_ = frame_;
}

std::string Monkey::Summary() const {
  return fmt::format(
      "{} frames, {} launches ({} of the demonstration): {} taps on {} targets, {} stray taps, {} "
      "drags, {} waits, {} day "
      "changes, {} failures, {} orders paid and {} granted; scenes {}",
      frame_, counts_.launches, counts_.demos, counts_.taps, counts_.targets.size(), counts_.stray,
      counts_.drags, counts_.waits, counts_.days, counts_.failures, checks_->ordersPaid(),
      checks_->ordersGranted(), fmt::format("{}", fmt::join(counts_.scenes, ", ")));
}

}  // namespace bots

namespace bots {

std::string Monkey::TargetsTapped() const {
  std::string lines;
  for (const std::string& path : counts_.targets) lines += path + "\n";
  return lines;
}

}  // namespace bots
