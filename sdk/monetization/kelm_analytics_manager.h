#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/flow/invoke.h"
#include "sdk/core/kelm_singleton.h"
#include "sdk/monetization/kelm_analytics_types.h"

namespace platform {
struct MaxAdInfo;
struct TopOnAdInfo;
}  // namespace platform

namespace Kelm {

class OrderFields;
struct NativeCallback;

/// The SDK's one way to analytics: it starts Firebase, ThinkingData and Facebook, routes each event
/// to Firebase, ThinkingData or both with the common attributes, holds Firebase events back until
/// the remote configuration is active, answers every remote read of the SDK, and handles push
/// tokens and messages. When the remote configuration becomes active it starts TopOn, attribution
/// and push. Main thread only.
class KelmAnalyticsManager : public KelmSingleton<KelmAnalyticsManager> {
 public:
  static constexpr const char* SDK_VERSION = "3.0.2";

  KelmAnalyticsManager();
  ~KelmAnalyticsManager() override;

  // Start

  /// Once a run: the Firebase chain, the device id, ThinkingData and Facebook.
  void InitializeSdk();
  void InitAdjust();
  void ADJRVShowTimeEvent(int times);

  /// Whether the remote configuration has been fetched and activated.
  bool remoteActive() const { return mFirebaeActivate_; }
  bool initialized() const { return m_isInitialized_; }

  /// Runs once at the end of the ThinkingData start, then is forgotten. The purchase manager adds
  /// to it.
  void AddPurchaseInit(std::function<void()> hook);

  // Events. Every blank in a name becomes "_". A parameter that repeats a common attribute, a
  // level's "Level" or the other key throws `std::invalid_argument`, and nothing is sent.

  void TrackEvent(const std::string& name, TrackEventPlatform platform);
  void TrackEvent(const std::string& name, const EventParams& params, TrackEventPlatform platform);
  void TrackEvent(const std::string& name, const std::string& key01,
                  const nlohmann::ordered_json& value01, TrackEventPlatform platform);
  void TrackEvent(const std::string& name, const std::string& key01,
                  const nlohmann::ordered_json& value01, const std::string& key02,
                  const nlohmann::ordered_json& value02, TrackEventPlatform platform);

  /// A Firebase event with the common attributes, held back while the remote configuration is not
  /// active: one of each name.
  void LogEvent(const std::string& name, const EventParams& params);
  /// A Firebase event with one parameter, or none, sent at once and without the common attributes.
  void LogEvent(const std::string& name, const std::string& parameterName,
                const std::string& value);
  void LogEvent(const std::string& name, const std::string& parameterName, double value);
  void LogEvent(const std::string& name, const std::string& parameterName, int64_t value);
  void LogEvent(const std::string& name, const std::string& parameterName, int value);
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name,
                const std::vector<std::pair<std::string, std::string>>& parameters);

  /// A ThinkingData event without parameters or common attributes.
  void Track(const std::string& name);
  /// A ThinkingData event with the common attributes.
  void Track(const std::string& name, const EventParams& params);

  /// `extraInfos` is a JSON object or null.
  void LevelEnter(const std::string& level, const EventParams& extraInfos);
  void LevelEnd(const std::string& level, StageResult result, const EventParams& extraInfos);

  // ThinkingData's properties

  void SetSuperProperties(const EventParams& properties);
  void SetUserProperties(const EventParams& properties, bool userSetOnce);
  void UserSetOnce(const EventParams& properties);
  void SetUserId(const std::string& userId);
  void SetLogEnable(bool enable);

  // Remote configuration: the value at the moment of the call, or the default while the remote
  // configuration is not active or has no value for the key.

  std::string GetRemoteConfigStr(const std::string& key, const std::string& defaultValue);
  /// A remote text that is no whole number gives 0.
  int GetRemoteConfigInt(const std::string& key, int defaultValue);
  /// A remote text that is neither "true" nor "false" gives false.
  bool GetRemoteConfigBool(const std::string& key, bool defaultValue);

  // Push

  void SetFirebaseCloudMessaging();
  void RemoveFirebaseCloudMessagingReceiver();
  /// Asks for the token, or for its deletion, and goes on when the phone answers.
  void SetFirebaseCloudMessagingSwitch(bool enablePush);
  bool IsFirebaseCloudMessagingSwitchOpen();
  std::string GetFCMToken();

  // The revenue of advertisements, the events of the rewarded buttons and of the purchase path,
  // in kelm_analytics_manager_revenue.cpp.

  /// Which of the two revenue receivers a source label is drawn for.
  enum class KelmRevenueTrackType { AdjustSource = 0, FirebaseSource = 1 };
  /// An element of the remote lists "rev_adj" and "rev_fir": the share, in percent, of the
  /// revenue reports that carry the primary label.
  struct RevenueSeparation {
    std::string name;
    int rate = 0;
  };
  /// The label of one revenue report, drawn anew at each call.
  std::string GetRevenueTrackSource(KelmRevenueTrackType type);
  /// An advertisement of the first mediation service: banner, interstitial or rewarded.
  void TrackRevenueEvent(const platform::MaxAdInfo& ad);
  /// An advertisement of the second mediation service.
  void TrackTopOnRevenueEvent(const platform::TopOnAdInfo& ad);
  /// A native advertisement, as the native layer reports its revenue.
  void TrackRevenueEventAndroid(const NativeCallback& ad);
  /// An advertisement that the web ads showed, with "REWARDED" or "INTER".
  void TrackH5RevenueEvent(double revenue, const std::string& adFormat);

  void LogRewardBtnShow(const std::string& position);
  void LogRewardBtnClick(const std::string& position);

  // Prices are texts, read as numbers; one that does not read counts as 0.

  void IAPBtnShow(const std::string& productName, const std::string& productID,
                  const std::string& currency, const std::string& price);
  void IAPBtnClick(const std::string& eventName, const std::string& productName,
                   const std::string& productID, const std::string& currency,
                   const std::string& price, const std::string& gameExtra);
  void IAPClientFinish(const std::string& productName, const std::string& productID,
                       const std::string& orderID, const std::string& currency,
                       const std::string& price, const std::string& gameExtra,
                       const std::string& productType);
  /// Also adds the purchase to the player's totals, unless the order was counted before: an order
  /// verified again is the same purchase.
  void IAPSuccess(const std::string& productName, const std::string& productID,
                  const std::string& orderID, const std::string& currency, const std::string& price,
                  const std::string& gameExtra, const std::string& productType,
                  const std::string& environment, bool countedBefore = false);
  void IAPFail(const std::string& productName, const std::string& productID,
               const std::string& orderID, const std::string& currency, const std::string& price,
               const std::string& gameExtra, const std::string& failReason);
  void IAPCheckingOrder(const std::string& productName, const std::string& productID,
                        const std::string& orderID, const std::string& gameExtra01,
                        const std::string& gameExtra02);
  /// The events of the order cache. An order without one of the fields that they carry throws
  /// `std::out_of_range`, and nothing is sent.
  void IAPCacheOrder(const OrderFields& order);
  void SDKSaveOrder(const OrderFields& order);
  void SDKRemoveOrder(const OrderFields& order);
  void FB_TrackEvent(const std::string& packageName, const std::string& priceCurrency,
                     const std::string& priceAmount);
  void FirstPurchase();

  /// The attributes that every event carries, built at the first event of the run.
  const EventParams& GetCommonAttribute();
  /// Whole UTC days since the first start of the game.
  int64_t GetIntervalDays();

 protected:
  void OnAppPause(bool paused) override;

 private:
  // With the other managers and the native layer.
  void StartTopOn();
  void CountLevel(bool start);
  void RequestDeviceId();

  void StartFirebase();
  void OnDependencies(int status);
  void OnFetched(bool completed);
  void OnActivated();
  void StartThinkingData();
  void PrepareDeviceId();
  void StartFacebook();
  void FlushCache();
  void SendFirebase(const std::string& name, const EventParams& params);
  /// The parameters followed by the common attributes; throws on a repeated name.
  EventParams WithCommonAttributes(const EventParams& params);
  bool ThinkingDataConfigured();
  void RecordRemote(const std::string& key, const std::string& text);
  std::string RemoteValue(const std::string& key) const;
  void OnDeviceId(const std::string& deviceId);
  void OnPushToken(const std::string& token);
  void OnPushMessage(const std::string& from, const std::string& messageId,
                     const std::vector<std::pair<std::string, std::string>>& data);
  void ReportFetch(bool success);
  void ReportToken(const std::string& token);
  /// One advertisement's revenue to Adjust, Firebase and ThinkingData.
  struct AdRevenue;
  void TrackAdRevenue(const AdRevenue& revenue);
  void TrackOrderEvent(const std::string& name, const OrderFields& order);

  struct Held;

  bool m_isInitialized_ = false;
  bool mFirebaeActivate_ = false;
  /// Firebase events held back until activation, one of each name, the oldest first.
  std::unique_ptr<Held> m_firebaseCache_;
  std::function<void()> mPurchaseInit_;
  /// Empty until the first event of the run.
  std::unique_ptr<EventParams> commonAttributeDic_;
  engine::Invocation cacheFlush_;
};

}  // namespace Kelm
