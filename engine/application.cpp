/*
 * Gives static access to the stored data and services of the current application, and decides when
 * it is paused. `PauseBehind` only records an object; `UpdatePause` then works out the state from
 * the recorded objects and the window, so a cover that is hidden or destroyed stops counting by
 * itself.
 */
#include "engine/application.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/http_client.h"
#include "engine/scene/object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_store.h"

namespace engine {

struct Application::Resources {
  explicit Resources(const std::filesystem::path& dataDir) : folder(dataDir) {}

  // Must stay the first member: the initializers of `preferences` and `saveStore` below read its
  // path.
  DataFolder folder;
  Preferences preferences{folder.path() / "preferences.json"};
  SaveStore saveStore{folder.path() / "save_store.json"};
  HttpClient http{[] { return Time::realTime(); }};
};

Application::Application(const std::filesystem::path& dataDir, Host& host)
    : resources_(std::make_unique<Resources>(dataDir)), host_(host) {}

// The body runs before the members are destroyed, so the preferences still exist to be saved.
Application::~Application() { resources_->preferences.Save(); }

const std::filesystem::path& Application::dataDir() { return Current().resources_->folder.path(); }
Preferences& Application::preferences() { return Current().resources_->preferences; }
SaveStore& Application::saveStore() { return Current().resources_->saveStore; }
HttpClient& Application::http() { return Current().resources_->http; }

bool Application::OpenUrl(const std::string& url) {
  if (!url.starts_with("https://") && !url.starts_with("http://")) {
    Log::Error("Only an http or https address can be opened, not \"{}\"", url);
    return false;
  }
  return Current().host_.OpenUrl(url);
}

void Application::SetTargetFrameRate(int framesPerSecond) {
  Current().targetFrameRate_ = std::max(framesPerSecond, 1);
}

void Application::PauseBehind(const Object& cover) {
  auto& covers = Current().covers_;
  // Drops covers that are gone and an earlier entry for this one, so repeated calls don't lengthen
  // the list.
  std::erase_if(covers, [&](Ref<const Object> other) { return !other || other.get() == &cover; });
  covers.push_back(cover);
}

bool Application::UpdatePause(bool minimized) {
  const bool covered = std::ranges::any_of(
      covers_, [](Ref<const Object> cover) { return cover && cover->activeInHierarchy(); });
  // `exchange` stores the new state and yields the old one, so the result is true only in a call
  // that switches it.
  return std::exchange(paused_, minimized || covered) != (minimized || covered);
}

}  // namespace engine
