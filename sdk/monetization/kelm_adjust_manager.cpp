/*
 * Decides when the attribution service may start, starts it, and passes on where the install came
 * from. InitAdjust checks a remote rule, or goes straight to InnerInitAdjust on a device that has
 * started before; one rule leaves a timer that starts the service later. A stored attribution is
 * reported at the start. Without one the service's callback delivers it, and an organic answer is
 * polled for a change before it is reported and stored. Event tokens come from a remote table and
 * go out only once m_init_ is set. Counters and play time live in the preferences, so they outlast
 * a run.
 */
#include "sdk/monetization/kelm_adjust_manager.h"

#include <charconv>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/run_static.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "platform/analytics.h"
#include "platform/phone.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_save_store_manager.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_text.h"
#include "sdk/core/kelm_time_tools.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/kelm_analytics_manager.h"

namespace Kelm {
namespace {

using Json = nlohmann::ordered_json;
using platform::AttributionRecord;

// Filled by whichever comes first, Instance() or the OnCreated of a component that a scene brings
// along.
engine::RunStatic<engine::Ref<KelmAdjustManager>> _instance;

// Shared by the timer that waits to start the service and the one that waits to send Game_Time, so
// either threshold can be noticed about three seconds late.
constexpr float START_CHECK_INTERVAL = 3;
constexpr float POLL_INTERVAL = 1;
constexpr int DEFAULT_CONSENT_PERCENT = 100;

std::string Remote(const std::string& key, const std::string& defaultValue = "") {
  return KelmAnalyticsManager::Instance().GetRemoteConfigStr(key, defaultValue);
}

int RemoteInt(const std::string& key, int defaultValue) {
  return KelmAnalyticsManager::Instance().GetRemoteConfigInt(key, defaultValue);
}

// Null on a phone without the service, so each user checks it before the call.
platform::Attribution* Service() { return platform::CurrentPhone().attribution; }

void Track(const std::string& name, const EventParams& params = nullptr) {
  KelmAnalyticsManager::Instance().TrackEvent(name, params, TrackEventPlatform::All);
}

void Report(bool organic, const std::string& network) {
  // Without a listener from the game the report is dropped; it is not kept for one that is set
  // later.
  if (const auto& callback = KelmSDKManager::Instance().OnUserSourceListenerCallback) {
    callback(organic, network);
  }
}

void ShareAsProperties(const AttributionRecord& attribution) {
  KelmAnalyticsManager& analytics = KelmAnalyticsManager::Instance();
  analytics.SetSuperProperties({{"ad_network", attribution.network},
                                {"campaign", attribution.campaign},
                                {"adgroup", attribution.adgroup},
                                {"creative", attribution.creative}});
  // Only the network and the campaign go to the user as set-once values; the ad group and the
  // creative are shared as super properties alone.
  analytics.UserSetOnce({{"ad_network", attribution.network}, {"campaign", attribution.campaign}});
}

// Writes the four keys that Stored reads back. A network that is not empty marks the attribution
// as settled for later runs, so this is called only with a final answer, not with the first
// organic one.
void Store(const AttributionRecord& attribution) {
  KelmSaveStoreManager& store = KelmSaveStoreManager::Instance();
  store.SaveSimpleData("ADJUST_NETWORK", attribution.network);
  store.SaveSimpleData("ADJUST_CAMPAIGN", attribution.campaign);
  store.SaveSimpleData("ADJUST_ADGROUP", attribution.adgroup);
  store.SaveSimpleData("ADJUST_CREATIVE", attribution.creative);
}

AttributionRecord Stored() {
  KelmSaveStoreManager& store = KelmSaveStoreManager::Instance();
  return {.network = store.LoadSimpleData("ADJUST_NETWORK"),
          .campaign = store.LoadSimpleData("ADJUST_CAMPAIGN"),
          .adgroup = store.LoadSimpleData("ADJUST_ADGROUP"),
          .creative = store.LoadSimpleData("ADJUST_CREATIVE")};
}

/// "1" when the remote percentage is at least a draw from 0 to 99, so 100 always shares and 0
/// shares one time in a hundred. A remote text that is no whole number counts as the default.
std::string Consent(const char* key) {
  const std::string remote = Remote(key, std::to_string(DEFAULT_CONSENT_PERCENT));
  const int percent = KelmText::WholeNumber(remote).value_or(DEFAULT_CONSENT_PERCENT);
  // Each call draws anew, so the two consent options can differ at the same percentage. With a
  // remote "30", a draw of 30 gives "1" and a draw of 31 gives "0".
  const int draw = KelmTools::GetRandomInt();
  const std::string result = percent < draw ? "0" : "1";
  KelmDebugger::LogDebug(fmt::format("[adjust] Google DMA {} 随机数:{} 在线参数值：{} 最终值：{}",
                                     key, draw, remote, result));
  return result;
}

}  // namespace

KelmAdjustManager& KelmAdjustManager::Instance() {
  engine::Ref<KelmAdjustManager>& instance = *_instance;
  if (!instance) {
    if (KelmAdjustManager* found = engine::Scenes::FindComponent<KelmAdjustManager>()) {
      instance = *found;
    } else {
      engine::Object& holder = engine::Scenes::AddRoot(OBJECT_NAME);
      holder.KeepAcrossScenes();
      instance = holder.Add<KelmAdjustManager>();
    }
  }
  return *instance;
}

void KelmAdjustManager::OnCreated() {
  // The first component keeps the slot; a later one does not replace it.
  if (!*_instance) *_instance = *this;
  object().KeepAcrossScenes();
}

int KelmAdjustManager::levelStartNum() { return KelmTools::GetPrefsInt("levelStartNum", 0); }
void KelmAdjustManager::AddLevelStartNum(int count) {
  KelmTools::SavePrefsInt("levelStartNum", levelStartNum() + count);
}
int KelmAdjustManager::levelEndNum() { return KelmTools::GetPrefsInt("levelEndNum", 0); }
void KelmAdjustManager::AddLevelEndNum(int count) {
  KelmTools::SavePrefsInt("levelEndNum", levelEndNum() + count);
}
int KelmAdjustManager::rvShowedCounts() { return KelmTools::GetPrefsInt("REWARD_PLAY_COUNT", 0); }
int KelmAdjustManager::ivShowedCounts() { return KelmTools::GetPrefsInt("INTER_PLAY_COUNT", 0); }

bool KelmAdjustManager::isOrganic(const std::string& network) {
  // An empty network, meaning no attribution is known, counts as organic too. The comparison is
  // exact, so a name in other letter case counts as paid.
  return network.empty() || network == "Organic" || network == "Untrusted Devices";
}

// These names are also the keys that HandleKelmADJTrackEvent looks up in the remote table, so
// changing one here breaks the match with the remote configuration.
const char* KelmAdjustManager::NameOf(KelmAdjustEvent kind) {
  switch (kind) {
    case KelmAdjustEvent::None:
      return "None";
    case KelmAdjustEvent::Level_Enter:
      return "Level_Enter";
    case KelmAdjustEvent::Level_End:
      return "Level_End";
    case KelmAdjustEvent::IV_Show:
      return "IV_Show";
    case KelmAdjustEvent::RV_Show:
      return "RV_Show";
    case KelmAdjustEvent::NA_Show:
      return "NA_Show";
    case KelmAdjustEvent::SP_Show:
      return "SP_Show";
    case KelmAdjustEvent::Game_Time:
      return "Game_Time";
    case KelmAdjustEvent::X_Second:
      return "X_Second";
    case KelmAdjustEvent::RV_Show_Time:
      return "RV_Show_Time";
    case KelmAdjustEvent::X_RV:
      return "X_RV";
  }
  return "None";
}

void KelmAdjustManager::InitAdjust() {
  // A device that has started the service once skips the rules, so a later change of the remote
  // values does not hold it back.
  if (KelmTools::GetPrefsString("Adjust_Initialized") == "Initialized") {
    KelmDebugger::LogDebug("[adjust] adjust has inited ,init At once");
    return InnerInitAdjust();
  }
  if (Remote(Adjust_Get_Key) != "1") return;
  // The remote mode wins over the built-in parameter. A mode that none of the branches below names
  // starts nothing.
  const std::string mode = Remote(Initialization_Key, KelmStaticParams::Current().Initialization);
  bool now = false;
  if (mode == "0") {
    now = true;
  } else if (mode == "2") {
    // Counts level starts over the life of the install. With a remote value of 3, a call after the
    // second start does nothing and a call after the third starts the service. These rules look
    // only at the moment of the call, so InitAdjust has to be called again once a counter has
    // moved.
    now = levelStartNum() >= RemoteInt(ANALYTICS_INIT_LEVEL_START_NUM_KEY, 1);
  } else if (mode == "3") {
    now = ivShowedCounts() > 0 || rvShowedCounts() > 0;
  } else if (mode == "8") {
    now = levelEndNum() > 0;
  } else if (mode == "9") {
    now = !KelmTools::GetPrefsString("UserID").empty();
  } else if (mode == "11") {
    now = rvShowedCounts() > 0;
  } else if (mode == "12") {
    // This is the one rule that checks itself again. Repeated calls of InitAdjust can add several
    // timers, which is why they are kept in a list and cancelled together.
    playTimeStartChecks_.push_back(
        engine::InvokeRepeating(*this, 0, START_CHECK_INTERVAL, [this] { PlayTimeStartCheck(); }));
  }
  if (now) InnerInitAdjust();
}

int KelmAdjustManager::PlayedTime() {
  const int64_t now = KelmTimeTools::GetCurrentTimestamp();
  // Adds the seconds since the last open or resume to those saved before. With 40 saved, an
  // opening stamp of 970 and a present time of 1000, the result is 70. The result is also kept in
  // a field, because the focus and quit handlers save it from there.
  appPlayedTime_ = static_cast<int>(now + KelmTools::GetPrefsInt("app_play_time", 0) -
                                    KelmTools::GetPrefsInt("app_time_open_game", 0));
  return appPlayedTime_;
}

void KelmAdjustManager::PlayTimeStartCheck() {
  const int played = PlayedTime();
  const int needed = RemoteInt(Adjust_Time_Key, 60);
  KelmDebugger::LogDebug(fmt::format("[adjust] adjust play time {} of {}", played, needed));
  // Reaching the limit is enough here: 60 played of 60 needed starts the service. The Game_Time
  // check below wants more than its limit.
  if (played < needed) return;
  // The timers go before the start, so none of them asks for it again.
  for (engine::Invocation& check : playTimeStartChecks_) check.Cancel();
  playTimeStartChecks_.clear();
  InnerInitAdjust();
}

void KelmAdjustManager::InnerInitAdjust() {
  const KelmStaticParams& params = KelmStaticParams::Current();
  if (params.AdjustToken.empty()) return KelmDebugger::LogError("请输入Adjust token");
  // InitAdjust and the timers can both lead here, so a second start in the same run ends at this
  // line.
  if (m_init_) return;
  platform::Attribution* service = Service();
  if (!service) return KelmDebugger::LogError("[adjust] the phone has no attribution service");

  // Everything that is read comes first, so that nothing that follows can stop half-way.
  platform::Analytics* analytics = platform::CurrentPhone().analytics;
  const std::string distinctId = analytics ? analytics->DistinctId() : "";
  const platform::ThirdPartySharing sharing{
      .granularOptions = {{"google_dma", "eea", KelmTools::IsUserFromEUCountry() ? "1" : "0"},
                          {"google_dma", "ad_personalization", Consent("ad_personalization")},
                          {"google_dma", "ad_user_data", Consent("ad_user_data")}}};
  const AttributionRecord stored = Stored();

  // The session parameters and the sharing choices are handed over before Start, so the service
  // has them from its first session.
  service->AddSessionCallbackParameter("ta_distinct_id", distinctId);
  service->AddSessionCallbackParameter("ta_account_id", params.TDAppID);
  service->TrackThirdPartySharing(sharing);

  platform::AttributionConfig config{.appToken = params.AdjustToken,
                                     .environment = "production",
                                     .logLevel = platform::AttributionLogLevel::Verbose};
  KelmDebugger::LogDebug("[adjust] adjust network：" + stored.network);
  // An empty stored network means that no earlier run settled the attribution, so only then is the
  // callback installed. Otherwise the stored answer is reported at once, with no polling and no
  // Adjust_Get events.
  if (stored.network.empty()) {
    config.attributionChanged = [this](const AttributionRecord& attribution) {
      OnAttribution(attribution);
    };
    config.owner = *this;
  } else {
    Report(isOrganic(stored.network), stored.network);
    ShareAsProperties(stored);
  }
  service->Start(std::move(config));
  // ResultEvents measures Pass_Time from here.
  start_time_ = engine::Time::realTime();

  Track("Adjust_init");
  KelmTools::SavePrefsString("Adjust_Initialized", "Initialized");
  // Has to be set before UserGroupEvent and before the timer's first check does its work, since
  // ADJTrackEvent drops everything while it is false.
  m_init_ = true;
  playTimeEventCheck_ =
      engine::InvokeRepeating(*this, 0, START_CHECK_INTERVAL, [this] { PlayTimeEventCheck(); });
  UserGroupEvent();
}

void KelmAdjustManager::OnAttribution(const AttributionRecord& attribution) {
  // Only the first callback of a run counts; later ones would report the install again or start a
  // second poll.
  if (m_start_) return;
  m_start_ = true;
  callbackNetwork_ = attribution.network;
  KelmDebugger::LogDebug("[adjust] adjust callback Attribution: " + attribution.network);
  // An organic first answer may still turn into a paid one, so it is neither reported nor stored
  // yet. If the app quits while polling, the store stays empty and the next run asks the service
  // again.
  if (isOrganic(attribution.network)) {
    attributionPoll_ =
        engine::InvokeRepeating(*this, 0, POLL_INTERVAL, [this] { PollAttribution(); });
    Track("Adjust_Check_Start");
    return;
  }
  Report(false, attribution.network);
  ResultEvents(attribution.network, /*promoted=*/true);
  ShareAsProperties(attribution);
  Store(attribution);
}

void KelmAdjustManager::PollAttribution() {
  Track("Adjust_Try_GetInfo");
  ++callGetTimes_;
  const AttributionRecord attribution = GetAttributionInfo().value_or(AttributionRecord{});
  KelmDebugger::LogDebug(fmt::format("[adjust] adjust poll {}: {} (first {})", callGetTimes_,
                                     attribution.network, callbackNetwork_));
  // The first answer is the baseline. If the callback said "Organic" and a poll reads "NetX",
  // polling stops and the game is told of "NetX" as not organic; while polls still read "Organic",
  // the wait goes on.
  if (attribution.network != callbackNetwork_) {
    attributionPoll_.Cancel();
    Report(isOrganic(attribution.network), attribution.network);
    ResultEvents(attribution.network, /*promoted=*/true);
    Store(attribution);
    ShareAsProperties(attribution);
  }
  // When the limit is reached the current answer is taken as final. Storing it spares later runs
  // the polling, provided the network is not empty.
  if (callGetTimes_ >= MAX_ATTRIBUTION_POLLS) {
    Report(isOrganic(attribution.network), attribution.network);
    Store(attribution);
    ResultEvents(attribution.network, /*promoted=*/false);
    ShareAsProperties(attribution);
    attributionPoll_.Cancel();
  }
}

void KelmAdjustManager::ResultEvents(const std::string& network, bool promoted) {
  // Whole seconds since the service was started; 12.9 is sent as 12.
  const EventParams passed = {
      {"Pass_Time", static_cast<int64_t>(engine::Time::realTime() - start_time_)}};
  Track("Adjust_Get_Time", passed);
  Track("Adjust_Get_Time_" + network, passed);
  if (promoted) Track("Adjust_Get_Promote", passed);
  Track("Adjust_Get_Success", passed);
}

void KelmAdjustManager::PlayTimeEventCheck() {
  const int played = PlayedTime();
  const std::string text = HandleKelmADJTrackEvent(KelmAdjustEvent::X_Second);
  KelmDebugger::LogDebug("[adjust] adjust x_second" + text);
  // Game_Time goes out only when the played time exceeds X_Second: with "60", 60 seconds still
  // wait and 61 send. A missing or unreadable entry counts as 0, so any positive play time is
  // enough.
  if (KelmText::WholeNumber(text).value_or(0) >= played) return;
  // Ending the timer limits Game_Time to one attempt per run.
  playTimeEventCheck_.Cancel();
  ADJTrackEvent("", KelmAdjustEvent::Game_Time);
}

void KelmAdjustManager::UserGroupEvent() {
  const std::string group = Remote("UserGroup");
  if (group.empty()) return;
  const std::string table = Remote("Adjust_Event");
  if (table.empty()) return;
  const Json tokens = engine::TryParseJson(table);
  if (!tokens.is_object()) return;
  // The key is built from the group, so group "B" looks for "UserGroup_B". Such keys have no enum
  // kind, hence the separate lookup here and the kind None, which makes ADJTrackEvent use the
  // token as passed.
  const auto token = tokens.find("UserGroup_" + group);
  if (token != tokens.end() && token->is_string()) {
    ADJTrackEvent(token->get<std::string>(), KelmAdjustEvent::None);
  }
}

std::string KelmAdjustManager::HandleKelmADJTrackEvent(KelmAdjustEvent kind) {
  const std::string table = Remote("Adjust_Event");
  if (table.empty()) return "";
  const Json events = engine::TryParseJson(table);
  if (!events.is_object()) {
    KelmDebugger::LogError("Adjust event not json value");
    return "";
  }
  // The table holds event tokens, which stay out of the log.
  KelmDebugger::LogDebug(fmt::format("[adjust] adjust handle track 0:{} entries", events.size()));
  std::string result;
  if (kind != KelmAdjustEvent::None) {
    const auto entry = events.find(NameOf(kind));
    // Only text entries count, even for the numeric kinds: "X_Second": "60" is found, while
    // "X_Second": 60 gives an empty result, as a missing entry does.
    if (entry != events.end() && entry->is_string()) result = entry->get<std::string>();
  }
  KelmDebugger::LogDebug(fmt::format("[adjust] adjust handle track 1:{} {}", NameOf(kind),
                                     result.empty() ? "none" : "found"));
  return result;
}

void KelmAdjustManager::ADJTrackEvent(std::string token, KelmAdjustEvent kind) {
  if (!m_init_) return;
  if (kind != KelmAdjustEvent::None) {
    // For a kind other than None the remote token replaces the one passed in, so callers pass ""
    // there. A kind without a remote entry ends up empty and sends nothing.
    token = HandleKelmADJTrackEvent(kind);
    KelmDebugger::LogDebug(fmt::format("[adjust] adjust track {}", NameOf(kind)));
  }
  if (token.empty()) return;
  if (platform::Attribution* service = Service()) service->TrackEvent(token);
}

void KelmAdjustManager::ADJRVShowTimeEvent(int times) {
  if (KelmTools::GetPrefsString("KELM_RV_Show_Time") == "1") return;
  const int wanted =
      KelmText::WholeNumber(HandleKelmADJTrackEvent(KelmAdjustEvent::X_RV)).value_or(0);
  KelmDebugger::LogDebug(
      fmt::format("[analytics] RV_Show_Time online time:{} current times：{}", wanted, times));
  // The counts must be equal. With X_RV at "5", a call with 5 goes on and calls with 4 or 6 stop
  // here; a missing entry counts as 0 and so matches no show count from 1 up.
  if (wanted != times) return;
  KelmDebugger::LogDebug("[analytics] RV_Show_Time online time == current times upload event");
  ADJTrackEvent("", KelmAdjustEvent::RV_Show_Time);
  KelmTools::SavePrefsString("KELM_RV_Show_Time", "1");
}

std::optional<AttributionRecord> KelmAdjustManager::GetAttributionInfo() const {
  platform::Attribution* service = Service();
  return service ? service->attribution() : std::nullopt;
}

void KelmAdjustManager::OnAppPause(bool paused) {
  // Acts on resume only. Moving the opening stamp to the present keeps the time in the background
  // out of PlayedTime: with 50 seconds saved and a resume at 2000, the reading at 2010 is 60.
  if (paused || !KelmTools::HasKey("app_time_open_game")) return;
  KelmTools::SavePrefsInt("app_time_open_game",
                          static_cast<int>(KelmTimeTools::GetCurrentTimestamp()));
}

void KelmAdjustManager::OnAppFocus(bool focused) {
  // Acts on loss of focus only, saving the total that PlayedTime adds to after the next resume.
  // Nothing is saved while the opening stamp does not exist.
  if (focused || !KelmTools::HasKey("app_time_open_game")) return;
  KelmTools::SavePrefsInt("app_play_time", appPlayedTime_);
}

void KelmAdjustManager::OnAppQuit() {
  if (!KelmTools::HasKey("app_time_open_game")) return;
  KelmTools::SavePrefsInt("app_play_time", appPlayedTime_);
}

}  // namespace Kelm
