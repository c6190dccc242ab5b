#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "tests/bots/monkey_checks.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace bots {

/// A bot that plays at random: it taps and drags what is on the screen, and sometimes anywhere,
/// waits, moves the clock on by days and relaunches the app on the same data folder, while the
/// simulated phone's sign-in, store, advertisements and server fail now and then. After every
/// frame it runs `MonkeyChecks`, and it fails as well on a screen that stays the same for long
/// while nothing on it leads anywhere. The same seed plays the same game.
class Monkey {
 public:
  explicit Monkey(uint32_t seed);
  ~Monkey();

  /// Plays until `frames` frames have passed; throws a `Fault` at the first broken promise.
  void Run(int64_t frames);

  int64_t frame() const { return frame_; }
  /// The latest lines of the log, for the report of a fault.
  std::string RecentLog() const { return checks_->RecentLog(); }
  /// What was done, in one line.
  std::string Summary() const;
  /// The paths of every target tapped, one a line.
  std::string TargetsTapped() const;

 private:
  /// Settings of the next launch, with its own ways of failing.
  void Boot();
  void Act();
  /// Whether a battle's fight is on, with nothing but its top bar to tap.
  bool Fighting() const;
  void TapTarget();
  void TapAnywhere();
  void Drag();
  void Wait(int frames);
  void NextDay();
  void Relaunch();
  void Misbehave();
  void Recover();

  /// Steps a frame through `advance`, then checks.
  template <class F>
  void Frame(F advance);
  void CheckScreen();
  Injected injected() const;

  /// A point of the rectangle, drawn evenly.
  engine::Vec2 Within(const engine::Rect& area);
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  std::mt19937 random_;
  test::TempDir settingsDir_;
  std::optional<test::Harness> harness_;
  std::optional<MonkeyChecks> checks_;

  int64_t frame_ = 0;
  int64_t frames_ = 0;
  // What this launch was told to fail at, and what fails now.
  bool signInFails_ = false;
  bool adsFail_ = false;
  bool storeFails_ = false;
  bool serverFails_ = false;
  /// Whether this launch opened the SDK's demonstration screen.
  bool demo_ = false;
  /// The frame at which the latest failure was put right; errors it caused may still come.
  int64_t recovered_ = -1;
  int64_t failsUntil_ = -1;

  std::string screen_;
  int64_t screenSince_ = 0;

  struct Counts {
    int64_t taps = 0, stray = 0, drags = 0, waits = 0, days = 0, launches = 0, demos = 0,
            failures = 0;
    std::set<std::string> scenes, targets;
  } counts_;
};

}  // namespace bots
