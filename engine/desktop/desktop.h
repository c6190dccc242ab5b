#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/application.h"
#include "engine/core/time.h"
#include "engine/desktop/mixer.h"
#include "engine/draw/renderer.h"
#include "engine/engine.h"

union SDL_Event;

namespace engine {

/// The desktop's side of a run: the window, the sound output, the clock and the loop.
class Desktop : private Host, private WallClock {
 public:
  /// Opens the window, as yet unseen. Throws when there is no display.
  Desktop(const std::string& title, const std::filesystem::path& icon);

  /// Shows a message box and waits until it is closed; nothing when there is no display.
  static void ShowError(const std::string& title, const std::string& message);

  /// The folder of the running program.
  static std::filesystem::path ProgramDir();

  EngineSetup Setup(std::filesystem::path assetRoot, std::filesystem::path dataDir);

  /// Runs frames until the window is closed or the process is asked to end.
  void Run(Engine& engine);

 private:
  /// Starts SDL's video and ends SDL.
  struct Library {
    Library();
    Library(const Library&) = delete;
    ~Library();
  };

  void SetClipboard(const std::string& text) override;
  bool OpenUrl(const std::string& url) override;
  int64_t UnixSeconds() const override;
  int UtcOffset(int64_t unixSeconds) const override;

  void Handle(const SDL_Event& event, Engine& engine);
  std::optional<PointerInput> ToPointerInput(const SDL_Event& event) const;

  Library library_;
  SdlPtr<SDL_Window> window_;
  Renderer renderer_;
  Mixer mixer_;
  bool closed_ = false;
  bool minimized_ = false;
};

}  // namespace engine
