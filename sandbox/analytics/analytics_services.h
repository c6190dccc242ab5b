#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/analytics.h"
#include "sandbox/analytics/event_log.h"

namespace sandbox {

/// Gives the phone's answers on threads of their own, as the services' libraries do. Each thread is
/// waited for before the call returns: the SDK then finds the answer queued for the main thread at
/// the next frame, so that a run is repeatable.
class Workers {
 public:
  void Run(std::function<void()> work);
};

/// Firebase's event log, ThinkingData and Facebook's app events, written to the event log. What
/// ThinkingData keeps per device (its first events, the install, the super properties) lives in
/// the data folder.
class SandboxAnalytics : public platform::Analytics {
 public:
  SandboxAnalytics(EventLog& events, std::filesystem::path dataDir);
  ~SandboxAnalytics() override;

  /// What the dependency check answers; tests set it.
  std::atomic<DependencyStatus> dependencyStatus = DependencyStatus::Available;
  /// Whether the app carries Facebook's app id and client token.
  std::atomic<bool> facebookConfigured = true;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void LogFirebaseEvent(const std::string& name, const FirebaseParams& params) override;

  void StartThinkingData(const std::string& appId, const std::string& serverUrl,
                         bool debugMode) override;
  void SetAutoTrackProperties(int eventMask, const nlohmann::ordered_json& properties) override;
  void EnableAutoTrack(int eventMask) override;
  void Track(const std::string& name, const nlohmann::ordered_json& properties) override;
  void TrackFirst(const std::string& name, const nlohmann::ordered_json& properties) override;
  void SetSuperProperties(const nlohmann::ordered_json& properties) override;
  void UserSet(const nlohmann::ordered_json& properties) override;
  void UserSetOnce(const nlohmann::ordered_json& properties) override;
  void Login(const std::string& accountId) override;
  void EnableLog(bool enabled) override;
  std::string DistinctId() const override;

  bool FacebookConfigured() const override { return facebookConfigured; }
  bool FacebookInitialized() const override { return facebookInitialized_; }
  void InitFacebook(std::function<void()> done) override;
  void ActivateFacebookApp() override;
  void SetFacebookAdvertiserIdCollection(bool) override {}
  void SetFacebookAdvertiserTracking(bool) override {}
  void SetFacebookAutoLogAppEvents(bool) override {}
  void LogFacebookPurchase(double amount, const std::string& currency,
                           const nlohmann::ordered_json& params) override;

  /// Those of ThinkingData, which it adds to every event.
  nlohmann::ordered_json superProperties() const;

 private:
  /// Sent once a device: true the first time.
  bool FirstOnDevice(const std::string& name);
  void ThinkingDataEvent(const std::string& name, const nlohmann::ordered_json& properties);

  struct State;

  EventLog& events_;
  std::filesystem::path deviceFile_;
  mutable std::mutex mutex_;
  std::unique_ptr<State> state_;
  std::atomic<bool> facebookInitialized_ = false;
  Workers workers_;
};

/// The remote configuration: the values of the setting `sandbox.remote_config`.
class SandboxRemoteConfig : public platform::RemoteConfig {
 public:
  explicit SandboxRemoteConfig(std::vector<std::pair<std::string, std::string>> values);

  /// Makes the fetches fail; tests set it.
  std::atomic<bool> offline = false;
  /// Makes the fetch task end without completing; tests set it.
  std::atomic<bool> unfinished = false;

  void Fetch(double cacheExpirySeconds, std::function<void(bool completed)> done) override;
  FetchStatus LastFetchStatus() const override { return status_; }
  int64_t LastFetchTime() const override { return fetchTime_; }
  void Activate(std::function<void(bool changed)> done) override;
  std::string GetValue(const std::string& key) const override;

  /// Changes a value on the "server"; a later fetch and activation make it active.
  void SetServerValue(const std::string& key, const std::string& value);

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> server_;
  std::vector<std::pair<std::string, std::string>> fetched_;
  std::vector<std::pair<std::string, std::string>> active_;
  std::atomic<FetchStatus> status_ = FetchStatus::Pending;
  std::atomic<int64_t> fetchTime_ = 0;
  Workers workers_;
};

/// Cloud messaging: a token for this installation, and messages that tests send.
class SandboxPush : public platform::Push {
 public:
  explicit SandboxPush(std::filesystem::path dataDir);

  /// Makes the token requests fail; tests set it.
  std::atomic<bool> offline = false;

  void Subscribe(std::function<void(const std::string& token)> onToken,
                 std::function<void(const Message&)> onMessage) override;
  void Unsubscribe() override;
  void SetTokenRegistrationOnInitEnabled(bool enabled) override { autoInit_ = enabled; }
  void GetToken(std::function<void(bool ok, const std::string& token)> done) override;
  void DeleteToken(std::function<void(bool ok)> done) override;

  /// Delivers a message to the subscribed handler, from another thread.
  void Send(Message message);
  bool subscribed() const;

 private:
  std::string Token();

  std::filesystem::path tokenFile_;
  mutable std::mutex mutex_;
  std::function<void(const std::string&)> onToken_;
  std::function<void(const Message&)> onMessage_;
  std::atomic<bool> autoInit_ = true;
  Workers workers_;
};

}  // namespace sandbox
