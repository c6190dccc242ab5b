#pragma once

#include <filesystem>
#include <memory>

namespace engine {

class AudioDevice;
class Host;
class Renderer;
class WallClock;
struct PointerInput;

/// All that a run takes from the outside. The devices must outlast the engine.
struct EngineSetup {
  /// The folder that holds "Assets" and "StreamingAssets".
  std::filesystem::path assetRoot;
  std::filesystem::path dataDir;
  const WallClock& wallClock;
  Host& host;
  AudioDevice& audio;
};

/// One run of the app. It owns every service and object, and is driven from outside: by the
/// desktop's loop, or by a test. There is one at a time.
class Engine {
 public:
  /// Throws when the data folder can't be used.
  explicit Engine(const EngineSetup& setup);
  /// Tells the components that the app quits, ends everything and writes the preferences.
  ~Engine();

  void QueueInput(const PointerInput& input);
  /// A minimised app is paused at once, since it gets no frames.
  void SetMinimized(bool minimized);
  void SetFocused(bool focused);

  /// Runs one frame, `elapsed` seconds after the last, up to and including its layout.
  void Step(double elapsed);
  /// Draws the state that the last frame left. Nothing that the game can see changes, so a test may
  /// leave it out.
  void Draw(Renderer& renderer);

 private:
  struct Run;

  void UpdateAppState();

  std::unique_ptr<Run> run_;
};

}  // namespace engine
