#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

/// The three analytics services of the phone: Firebase's event log, ThinkingData and Facebook's app
/// events. Calls come from the main thread; a callback may come from any thread.
class Analytics {
 public:
  virtual ~Analytics() = default;

  // Firebase

  enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissingDependency,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
  };
  /// Checks that Firebase can run on this phone, and mends what it can. `done` runs on a worker
  /// thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  /// A parameter of a Firebase event is a text or a real number.
  using FirebaseParams = std::vector<std::pair<std::string, std::variant<std::string, double>>>;
  virtual void LogFirebaseEvent(const std::string& name, const FirebaseParams& params) = 0;

  // ThinkingData. Properties are JSON objects.

  virtual void StartThinkingData(const std::string& appId, const std::string& serverUrl,
                                 bool debugMode) = 0;
  /// Properties for the automatic events of the mask: app start 1, app end 2, app install 32.
  virtual void SetAutoTrackProperties(int eventMask, const nlohmann::ordered_json& properties) = 0;
  virtual void EnableAutoTrack(int eventMask) = 0;
  virtual void Track(const std::string& name, const nlohmann::ordered_json& properties) = 0;
  /// Sent once per device, whatever later calls ask.
  virtual void TrackFirst(const std::string& name, const nlohmann::ordered_json& properties) = 0;
  virtual void SetSuperProperties(const nlohmann::ordered_json& properties) = 0;
  virtual void UserSet(const nlohmann::ordered_json& properties) = 0;
  virtual void UserSetOnce(const nlohmann::ordered_json& properties) = 0;
  virtual void Login(const std::string& accountId) = 0;
  virtual void EnableLog(bool enabled) = 0;
  virtual std::string DistinctId() const = 0;

  // Facebook

  /// Whether the app carries a Facebook app id and client token.
  virtual bool FacebookConfigured() const = 0;
  virtual bool FacebookInitialized() const = 0;
  /// `done` runs on the main thread.
  virtual void InitFacebook(std::function<void()> done) = 0;
  virtual void ActivateFacebookApp() = 0;
  virtual void SetFacebookAdvertiserIdCollection(bool enabled) = 0;
  virtual void SetFacebookAdvertiserTracking(bool enabled) = 0;
  virtual void SetFacebookAutoLogAppEvents(bool enabled) = 0;
  virtual void LogFacebookPurchase(double amount, const std::string& currency,
                                   const nlohmann::ordered_json& params) = 0;
};

/// Firebase's remote configuration: values that the publisher changes without an update.
class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  enum class FetchStatus { Success, Failure, Pending };

  /// Fetches the values; a cache expiry of zero always asks the server. `done` runs on a worker
  /// thread, with whether the fetch task completed at all.
  virtual void Fetch(double cacheExpirySeconds, std::function<void(bool completed)> done) = 0;
  virtual FetchStatus LastFetchStatus() const = 0;
  /// Unix milliseconds of the last successful fetch.
  virtual int64_t LastFetchTime() const = 0;
  /// Makes the fetched values the active ones. `done` runs on a worker thread.
  virtual void Activate(std::function<void(bool changed)> done) = 0;
  /// The active value's text; empty when the key has none.
  virtual std::string GetValue(const std::string& key) const = 0;
};

/// Firebase Cloud Messaging.
class Push {
 public:
  virtual ~Push() = default;

  struct Message {
    std::string from;
    std::string messageId;
    std::vector<std::pair<std::string, std::string>> data;
  };

  /// Replaces the handlers, which may run on any thread.
  virtual void Subscribe(std::function<void(const std::string& token)> onToken,
                         std::function<void(const Message&)> onMessage) = 0;
  virtual void Unsubscribe() = 0;
  virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
  /// `done` runs on a worker thread with the token, or with false when the request failed.
  virtual void GetToken(std::function<void(bool ok, const std::string& token)> done) = 0;
  virtual void DeleteToken(std::function<void(bool ok)> done) = 0;
};

}  // namespace platform
