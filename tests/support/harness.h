#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/audio/audio_device.h"
#include "engine/core/time.h"
#include "engine/draw/renderer.h"
#include "engine/engine.h"
#include "engine/scene/object.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace test {

/// The folder of the built program and its shipped assets.
std::filesystem::path BuildFolder();
/// The folder that the small assets of tests/engine/fixture are baked into.
std::filesystem::path FixtureFolder();

/// A wall clock that moves with the harness's frames, and whenever a test moves it.
struct FakeClock : engine::WallClock {
  int64_t UnixSeconds() const override { return static_cast<int64_t>(now); }
  int UtcOffset(int64_t) const override { return utcOffset; }

  std::atomic<double> now = 1'749'988'800;  // 15 June 2025, 12:00 UTC
  std::atomic<int> utcOffset = 0;
};

struct FakeHost : engine::Host {
  void SetClipboard(const std::string& text) override { clipboard = text; }
  bool OpenUrl(const std::string& url) override {
    openedUrls.push_back(url);
    return opensUrls;
  }

  /// Whether an address finds a browser.
  bool opensUrls = true;

  std::string clipboard;
  std::vector<std::string> openedUrls;
};

/// Notes what is played, by the clips' file names without their ending.
struct FakeAudio : engine::AudioDevice {
  void PlayEffect(const engine::AudioClip& clip, float volume) override {
    if (recording) effects.emplace_back(clip.file.stem(), volume);
  }
  void PlayMusic(const engine::AudioClip* clip) override { music = clip ? clip->file.stem() : ""; }
  void SetMusicVolume(float volume) override { musicVolume = volume; }
  void SetPaused(bool isPaused) override { paused = isPaused; }

  std::vector<std::pair<std::string, float>> effects;
  /// A benchmark turns it off: noting a name allocates, which a device that plays does not.
  bool recording = true;
  std::string music;
  float musicVolume = 1;
  bool paused = false;
};

/// Runs the app without a window, at 60 frames to the second and as fast as the machine allows.
/// Taps and drags go through the same hit testing as a player's.
class Harness {
 public:
  static constexpr double FRAME = 1.0 / 60;

  /// Launches at once. `boot` runs on each new engine, before its first frame.
  explicit Harness(std::filesystem::path assetRoot = FixtureFolder(),
                   std::function<void()> boot = {});

  /// Ends the run, if there is one, and starts another on the same data folder.
  void Launch();
  /// The same on another folder, as another app on the phone would run.
  void Launch(const std::filesystem::path& folder);
  void Quit();
  engine::Engine& engine() { return engine_.value(); }

  void Step(int frames = 1);
  void Run(double seconds);
  /// Steps until `done`; false when that has not happened within `seconds`.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& done, double seconds = 30);

  // Each of these takes a frame. Points are screen points.
  void Press(engine::Vec2 point, int pointerId = 0);
  void Move(engine::Vec2 point, int pointerId = 0);
  void Release(engine::Vec2 point, int pointerId = 0);
  void Wheel(engine::Vec2 point, float notches);

  void Tap(engine::Vec2 point);
  /// Taps the middle of an object; what lies on top there gets the tap.
  void Tap(const engine::Object& object);
  /// Presses, moves in a line over that many frames, and releases.
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 8);

  engine::Picture Screenshot(glm::ivec2 size = {540, 1080});

  LogCapture log;
  TempDir dataDir;
  FakeClock clock;
  FakeHost host;
  FakeAudio audio;
  /// Whether each frame first waits for the requests that are under way and for what the phone's
  /// threads owe the app, which makes a run repeatable. Turn it off to act while a server is still
  /// silent.
  bool waitsForServers = true;

 private:
  void Send(const engine::PointerInput& input);

  std::filesystem::path assetRoot_;
  std::function<void()> boot_;
  std::optional<engine::Engine> engine_;
};

}  // namespace test
