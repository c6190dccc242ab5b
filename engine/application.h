#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/service.h"

namespace engine {

class HttpClient;
class Object;
class Preferences;
class SaveStore;

/// What the app asks of the desktop it runs on.
class Host {
 public:
  virtual ~Host() = default;
  virtual void SetClipboard(const std::string& text) = 0;
  /// Whether the address went to a browser.
  virtual bool OpenUrl(const std::string& url) = 0;
};

/// The running app as a whole: its stored data, its way to the outside, and whether it is paused.
class Application : public Service<Application>, public Tracked {
 public:
  /// Takes the data folder for this run; throws when it can't be used.
  Application(const std::filesystem::path& dataDir, Host& host);
  ~Application() override;

  /// The owner of whatever should last as long as the app runs.
  static const Tracked& run() { return Current(); }

  static const std::filesystem::path& dataDir();
  /// Changes reach the disk within a second, and when the app is paused or ends.
  static Preferences& preferences();
  static SaveStore& saveStore();
  static HttpClient& http();

  static void SetClipboard(const std::string& text) { Current().host_.SetClipboard(text); }
  /// Opens an http or https address in the browser, and answers whether it could. Anything else
  /// is refused and logged.
  static bool OpenUrl(const std::string& url);

  static int targetFrameRate() { return Current().targetFrameRate_; }
  static void SetTargetFrameRate(int framesPerSecond);

  /// Pauses the app from the next frame on, for as long as `cover` is active. Only objects that
  /// ignore the pause take input and run then; replies from threads and servers still arrive.
  static void PauseBehind(const Object& cover);
  static bool paused() { return Current().paused_; }
  /// Whether the frame loop runs `owner` and what it owns in this frame.
  static bool Runs(const Tracked& owner) { return !paused() || owner.ignoresPause(); }

  /// Decides whether the app is paused now, and returns whether that changed.
  bool UpdatePause(bool minimized);

 private:
  struct Resources;

  std::unique_ptr<Resources> resources_;
  Host& host_;
  std::vector<Ref<const Object>> covers_;
  int targetFrameRate_ = 60;
  bool paused_ = false;
};

}  // namespace engine
