/*
 * Simulates the phone's analytics, remote configuration and push services. Analytics calls end up
 * as entries in the EventLog, remote values move from server_ through fetched_ to active_, and the
 * push token is kept in a file. Callbacks run on a thread started by Workers::Run, which the
 * caller waits for, so a lock that the work needs must not be held when Run is called. Handlers
 * and events are therefore dealt with after mutex_ has been released. The device file carries the
 * distinct id, the super properties and the names of first events from one launch to the next.
 */
#include "sandbox/analytics/analytics_services.h"

#include <random>
#include <stdexcept>
#include <thread>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/kept_json.h"

namespace sandbox {
namespace {

using nlohmann::ordered_json;

/// A service's push token is a few hundred characters at most.
constexpr size_t MAX_TOKEN_SIZE = 4096;

/// ThinkingData's automatic events by their bits.
constexpr int APP_START = 1;
// The values are single bits that combine in one mask: 33 asks for the install and start events, 3
// for start and end.
constexpr int APP_END = 2;
constexpr int APP_INSTALL = 32;
/// Kept on the device, as the library keeps them, so that each launch's events carry them.
constexpr const char* SUPER_PROPERTIES = "super_properties";

// Each digit carries four bits, so 32 digits make a 128-bit id. The remainder by 16 keeps the
// index within the sixteen characters.
std::string RandomHex(size_t digits) {
  std::random_device device;
  std::string text;
  for (size_t i = 0; i < digits; ++i) text += "0123456789abcdef"[device() % 16];
  return text;
}

/// A missing or damaged file is a new device. The members that the device reads must be of their
/// kind, or else the first read of one would throw in the midst of the app's work.
ordered_json ReadDevice(const std::filesystem::path& file) {
  ordered_json json = ordered_json::object();
  engine::ReadKeptJson(file, [&json](const ordered_json& read) {
    // Throwing here rejects the whole file, not just the member that is wrong. Members that are
    // absent pass, as the code that uses them copes with that.
    if (!read.is_object()) throw std::invalid_argument("it holds no JSON object");
    if (const auto id = read.find("distinct_id"); id != read.end() && !id->is_string()) {
      throw std::invalid_argument("its distinct id is no text");
    }
    if (const auto sent = read.find("first_events"); sent != read.end() && !sent->is_array()) {
      throw std::invalid_argument("its first events are no list");
    }
    if (const auto kept = read.find(SUPER_PROPERTIES); kept != read.end() && !kept->is_object()) {
      throw std::invalid_argument("its super properties are no object");
    }
    // Copied only after the checks, so a rejected file leaves the empty object in place.
    json = read;
  });
  return json;
}

// A failed write only logs a warning: the values in memory stay in use for this launch, but the
// next one won't find them.
void WriteJson(const std::filesystem::path& file, const ordered_json& json) {
  try {
    engine::ReplaceFile(file, json.dump());
  } catch (const std::exception& error) {
    engine::Log::Warning("The sandbox's analytics state was not written: {}", error.what());
  }
}

// Members of over win: {a: 1, b: 2} with {b: 3, c: 4} gives {a: 1, b: 3, c: 4}. The merge is
// shallow, so a nested object is replaced as a whole. An argument that is no object, such as null,
// counts as empty.
ordered_json Merged(const ordered_json& base, const ordered_json& over) {
  ordered_json merged = base.is_object() ? base : ordered_json::object();
  if (over.is_object()) {
    for (const auto& [key, value] : over.items()) merged[key] = value;
  }
  return merged;
}

}  // namespace

// The work runs on another thread, as a real service's callback would, yet has finished when Run
// returns. Work that waits for the calling thread would therefore block both, and an exception
// that leaves the work ends the program.
void Workers::Run(std::function<void()> work) { std::thread(std::move(work)).join(); }

// Analytics

struct SandboxAnalytics::State {
  ordered_json device;
  ordered_json superProperties = ordered_json::object();
  ordered_json autoProperties = ordered_json::object();
  // While this is false, ThinkingDataEvent drops what it is given.
  bool thinkingDataStarted = false;
  std::string accountId;
};

SandboxAnalytics::SandboxAnalytics(EventLog& events, std::filesystem::path dataDir)
    : events_(events),
      deviceFile_(dataDir / "sandbox" / "thinkingdata.json"),
      state_(std::make_unique<State>()) {
  // Super properties are restored before an event can be sent, so the first event of a launch
  // already carries those of earlier launches.
  state_->device = ReadDevice(deviceFile_);
  if (const auto kept = state_->device.find(SUPER_PROPERTIES); kept != state_->device.end()) {
    state_->superProperties = *kept;
  }
  // The id is made once and written at once, so later launches read the same one.
  if (!state_->device.contains("distinct_id")) {
    state_->device["distinct_id"] = RandomHex(32);
    WriteJson(deviceFile_, state_->device);
  }
}

SandboxAnalytics::~SandboxAnalytics() = default;

void SandboxAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // Read on the caller's thread, so the work reports the status as it was when the check was asked
  // for.
  const DependencyStatus status = dependencyStatus;
  workers_.Run([done = std::move(done), status] { done(status); });
}

void SandboxAnalytics::LogFirebaseEvent(const std::string& name, const FirebaseParams& params) {
  ordered_json object = ordered_json::object();
  for (const auto& [key, value] : params)
    std::visit([&object, &key](const auto& held) { object[key] = held; }, value);
  events_.Append("firebase", name, object);
}

void SandboxAnalytics::StartThinkingData(const std::string&, const std::string&, bool) {
  const std::scoped_lock lock(mutex_);
  state_->thinkingDataStarted = true;
}

void SandboxAnalytics::SetAutoTrackProperties(int, const ordered_json& properties) {
  const std::scoped_lock lock(mutex_);
  // Adds to the properties set earlier. They are read when EnableAutoTrack runs, so later changes
  // don't reach the events it has already sent.
  state_->autoProperties = Merged(state_->autoProperties, properties);
}

void SandboxAnalytics::EnableAutoTrack(int eventMask) {
  ordered_json properties;
  {
    // The lock ends with this block because FirstOnDevice and ThinkingDataEvent take the same
    // mutex themselves.
    const std::scoped_lock lock(mutex_);
    properties = state_->autoProperties;
  }
  // The mask is tested first, since FirstOnDevice records the name as it answers. Without the
  // install bit, the install event stays available for a later call.
  if ((eventMask & APP_INSTALL) && FirstOnDevice("ta_app_install")) {
    ThinkingDataEvent("ta_app_install", properties);
  }
  if (eventMask & APP_START) ThinkingDataEvent("ta_app_start", properties);
  (void)APP_END;  // Sent when the app ends, which the sandbox does not wait for.
}

void SandboxAnalytics::Track(const std::string& name, const ordered_json& properties) {
  ThinkingDataEvent(name, properties);
}

void SandboxAnalytics::TrackFirst(const std::string& name, const ordered_json& properties) {
  // Call StartThinkingData before this: the name is recorded as sent even if ThinkingDataEvent
  // then drops the event.
  if (FirstOnDevice(name)) ThinkingDataEvent(name, properties);
}

void SandboxAnalytics::ThinkingDataEvent(const std::string& name, const ordered_json& properties) {
  ordered_json superProperties;
  {
    // Checks the start and copies the super properties under one lock, then releases it before the
    // event is merged and appended.
    const std::scoped_lock lock(mutex_);
    if (!state_->thinkingDataStarted) return;
    superProperties = state_->superProperties;
  }
  // The event's own properties first; a super property does not replace one of them.
  ordered_json merged = Merged(ordered_json::object(), properties);
  for (const auto& [key, value] : superProperties.items()) {
    // With the super property level = 1 and an event that has level = 2, the entry keeps 2.
    if (!merged.contains(key)) merged[key] = value;
  }
  events_.Append("thinkingdata", name, merged);
}

void SandboxAnalytics::SetSuperProperties(const ordered_json& properties) {
  const std::scoped_lock lock(mutex_);
  const ordered_json merged = Merged(state_->superProperties, properties);
  // Setting what is already there ends here and spares a write of the device file.
  if (merged == state_->superProperties) return;
  state_->superProperties = merged;
  // The copy in device is what gets written, so it has to follow the one that events read.
  state_->device[SUPER_PROPERTIES] = merged;
  WriteJson(deviceFile_, state_->device);
}

void SandboxAnalytics::UserSet(const ordered_json& properties) {
  ThinkingDataEvent("user_set", properties);
}

void SandboxAnalytics::UserSetOnce(const ordered_json& properties) {
  ThinkingDataEvent("user_setOnce", properties);
}

void SandboxAnalytics::Login(const std::string& accountId) {
  const std::scoped_lock lock(mutex_);
  state_->accountId = accountId;
}

void SandboxAnalytics::EnableLog(bool) {}

std::string SandboxAnalytics::DistinctId() const {
  const std::scoped_lock lock(mutex_);
  // The constructor makes sure that the id exists and ReadDevice that it is text, so the
  // conversion has a string to work on.
  return state_->device["distinct_id"].get<std::string>();
}

ordered_json SandboxAnalytics::superProperties() const {
  const std::scoped_lock lock(mutex_);
  return state_->superProperties;
}

// Asks and records in one step under the lock, so of two threads with the same name only one gets
// true. The name is written to the device file, which makes the answer false in later launches
// too.
bool SandboxAnalytics::FirstOnDevice(const std::string& name) {
  const std::scoped_lock lock(mutex_);
  ordered_json& sent = state_->device["first_events"];
  // Reading a missing member through [] creates it as null, which becomes an empty list here.
  if (!sent.is_array()) sent = ordered_json::array();
  for (const auto& known : sent) {
    if (known == name) return false;
  }
  sent.push_back(name);
  WriteJson(deviceFile_, state_->device);
  return true;
}

void SandboxAnalytics::InitFacebook(std::function<void()> done) {
  workers_.Run([this, done = std::move(done)] {
    // Set before the callback, so code that runs in it already sees the service as initialized.
    facebookInitialized_ = true;
    done();
  });
}

void SandboxAnalytics::ActivateFacebookApp() {
  events_.Append("facebook", "fb_mobile_activate_app", ordered_json::object());
}

void SandboxAnalytics::LogFacebookPurchase(double amount, const std::string& currency,
                                           const ordered_json& params) {
  ordered_json object = Merged(ordered_json::object(), params);
  // Written after the merge, so the amount and currency given as arguments replace members of the
  // same name in params.
  object["_valueToSum"] = amount;
  object["fb_currency"] = currency;
  events_.Append("facebook", "fb_mobile_purchase", object);
}

// Remote configuration

SandboxRemoteConfig::SandboxRemoteConfig(std::vector<std::pair<std::string, std::string>> values)
    : server_(std::move(values)) {}

void SandboxRemoteConfig::Fetch(double, std::function<void(bool completed)> done) {
  workers_.Run([this, done = std::move(done)] {
    // Reports a fetch that did not complete and leaves the status, the time and the fetched values
    // as they were.
    if (unfinished) return done(false);
    if (offline) {
      status_ = FetchStatus::Failure;
      // Completed means only that the fetch came to an end. Being offline reports true together
      // with the status Failure, so a caller has to look at the status as well.
      return done(true);
    }
    {
      const std::scoped_lock lock(mutex_);
      // Takes a copy of the server's values. GetValue doesn't see them until Activate is called,
      // and later changes on the server need another Fetch.
      fetched_ = server_;
    }
    // Milliseconds since the system clock's epoch, set only by a successful fetch.
    fetchTime_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    status_ = FetchStatus::Success;
    done(true);
  });
}

void SandboxRemoteConfig::Activate(std::function<void(bool changed)> done) {
  workers_.Run([this, done = std::move(done)] {
    bool changed = false;
    {
      const std::scoped_lock lock(mutex_);
      // Compared before the assignment, which would make the two equal. A second Activate without
      // new values in between reports false.
      changed = active_ != fetched_;
      active_ = fetched_;
    }
    done(changed);
  });
}

// Reads the activated values only. An unknown key gives an empty text, which looks the same as a
// key whose value is empty.
std::string SandboxRemoteConfig::GetValue(const std::string& key) const {
  const std::scoped_lock lock(mutex_);
  for (const auto& [name, value] : active_) {
    if (name == key) return value;
  }
  return {};
}

// Changes the server's side alone: the app sees the value after a Fetch and an Activate. A known
// key keeps its place in the list and a new one goes to the end.
void SandboxRemoteConfig::SetServerValue(const std::string& key, const std::string& value) {
  const std::scoped_lock lock(mutex_);
  for (auto& [name, old] : server_) {
    if (name == key) {
      old = value;
      return;
    }
  }
  server_.emplace_back(key, value);
}

// Push

SandboxPush::SandboxPush(std::filesystem::path dataDir)
    : tokenFile_(dataDir / "sandbox" / "push_token.txt") {}

std::string SandboxPush::Token() {
  // Held over reading and writing, so two callers at the same time can't each create a token and
  // write over the other's.
  const std::scoped_lock lock(mutex_);
  std::string token;
  try {
    token = engine::ReadFile(tokenFile_, MAX_TOKEN_SIZE);
  } catch (const engine::DamagedFile& damage) {
    try {
      const std::filesystem::path copy = engine::KeepAside(tokenFile_);
      engine::Log::Error("{} and was kept aside as {}", damage.what(), copy.string());
    } catch (const std::exception& error) {
      // Not written over: the new token lasts for this launch only.
      engine::Log::Error("{} and can't be kept aside: {}", damage.what(), error.what());
      return RandomHex(64);
    }
  } catch (const std::exception&) {
    // No token yet.
  }
  // Reached with an empty token when the file could not be read, was empty, or was damaged and has
  // been moved aside. A new token is then made and written for later calls.
  if (token.empty()) {
    token = RandomHex(64);
    try {
      engine::ReplaceFile(tokenFile_, token);
    } catch (const std::exception& error) {
      engine::Log::Warning("The sandbox's push token was not kept: {}", error.what());
    }
  }
  return token;
}

void SandboxPush::Subscribe(std::function<void(const std::string& token)> onToken,
                            std::function<void(const Message&)> onMessage) {
  {
    // Both handlers change under one lock, and the block ends before Run, whose work needs the
    // same mutex.
    const std::scoped_lock lock(mutex_);
    onToken_ = std::move(onToken);
    onMessage_ = std::move(onMessage);
  }
  // The subscription stands in this case too and messages reach it; only the token isn't handed
  // over here.
  if (!autoInit_ || offline) return;
  // The service hands the token to a new subscriber once it has one.
  workers_.Run([this] {
    const std::string token = Token();
    std::function<void(const std::string&)> handler;
    {
      const std::scoped_lock lock(mutex_);
      // The handler is copied under the lock and called outside it, so it may itself call
      // Subscribe or Unsubscribe without waiting for a lock that its own caller holds.
      handler = onToken_;
    }
    if (handler) handler(token);
  });
}

void SandboxPush::Unsubscribe() {
  const std::scoped_lock lock(mutex_);
  onToken_ = nullptr;
  onMessage_ = nullptr;
}

bool SandboxPush::subscribed() const {
  const std::scoped_lock lock(mutex_);
  // Decided by the message handler alone; a subscription with just a token handler counts as none.
  return static_cast<bool>(onMessage_);
}

void SandboxPush::GetToken(std::function<void(bool ok, const std::string& token)> done) {
  workers_.Run([this, done = std::move(done)] {
    // Being offline fails the request even if a token is already on the device.
    if (offline) return done(false, "");
    done(true, Token());
  });
}

void SandboxPush::DeleteToken(std::function<void(bool ok)> done) {
  workers_.Run([this, done = std::move(done)] {
    if (offline) return done(false);
    bool removed = true;
    {
      const std::scoped_lock lock(mutex_);
      try {
        // With the file gone, the next call of Token makes a new token, so a deleted one doesn't
        // come back.
        engine::RemoveFile(tokenFile_);
      } catch (const std::exception& error) {
        engine::Log::Warning("The sandbox's push token was not removed: {}", error.what());
        // The error is turned into the callback's result here, because an exception that left the
        // worker's thread would end the program.
        removed = false;
      }
    }
    done(removed);
  });
}

void SandboxPush::Send(Message message) {
  workers_.Run([this, message = std::move(message)] {
    std::function<void(const Message&)> handler;
    {
      const std::scoped_lock lock(mutex_);
      handler = onMessage_;
    }
    // A message sent while nobody is subscribed is dropped, not kept for a later subscriber.
    // Otherwise the handler has finished by the time Send returns.
    if (handler) handler(message);
  });
}

}  // namespace sandbox
