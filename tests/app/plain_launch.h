#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <gmock/gmock.h>

#include "app/boot.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "tests/support/harness.h"

namespace app {

/// Launches the app as a player does.
class PlainLaunch : public testing::Test {
 protected:
  /// `own` is JSON merged over the shipped settings.
  void Boot(const std::string& own, const Options& launch = {}) {
    const test::TempDir settings;
    engine::ReplaceFile(settings / "own.json", own);
    loaded = Settings::Load(test::BuildFolder(), settings / "own.json");
    options = launch;
    harness.emplace(test::BuildFolder(), [this] { app::Boot(loaded, options); });
  }

  /// The phone answers from threads of its own, so this waits in real time too.
  bool StepUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      harness->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  /// The settings and options of every launch; a test may change them before the next.
  Settings loaded;
  Options options;
  std::optional<test::Harness> harness;
};

}  // namespace app
