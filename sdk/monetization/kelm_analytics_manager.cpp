/*
 * Starts the analytics services and routes events, user properties, remote values and push
 * messages between them and the app. Firebase starts in steps that answer later: dependency check,
 * fetch, activation. Until activation, events for it wait in m_firebaseCache_ and remote reads
 * give their defaults; afterwards FlushCache sends the waiting events one by one. ThinkingData and
 * Facebook start independently of that chain. TrackEvent is the common entrance, and both of its
 * branches add the attributes built by GetCommonAttribute. Answers from the services are posted to
 * the main thread before they touch the manager's state.
 */
#include "sdk/monetization/kelm_analytics_manager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/flow/main_thread.h"
#include "engine/storage/preferences.h"
#include "platform/analytics.h"
#include "platform/phone.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_save_store_manager.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_text.h"
#include "sdk/core/kelm_time_tools.h"
#include "sdk/core/kelm_tools.h"

namespace Kelm {
namespace {

using nlohmann::ordered_json;
using platform::Analytics;
using platform::RemoteConfig;

constexpr const char* NO_THINKING_DATA = "[analytics] 请输入ThinkingData 相关ID";
constexpr const char* ENABLE_LOG = "KELM_ENABLE_LOG";
constexpr const char* INTER_AD_RULES = "INTER_AD_RULES";
// This key and the next name stored preferences; renaming one would lose the user's push choice or
// the token kept on the device.
constexpr const char* ENABLE_PUSH = "enablePush";
constexpr const char* FCM_TOKEN = "FCM_TOKEN";
/// ThinkingData's app start, app end and app install.
constexpr int AUTO_EVENTS = 35;
constexpr float FLUSH_DELAY = 2;
constexpr float FLUSH_INTERVAL = 5;
constexpr std::array DAY_FLAGS = {2, 3, 7, 15, 30, 45, 60};
/// A debug build of the app reports to the analytics service's debug mode.
#ifdef NDEBUG
constexpr bool DEBUG_BUILD = false;
#else
constexpr bool DEBUG_BUILD = true;
#endif

// Indexed by the numeric value of DependencyStatus, so the order must follow that enum. The last
// entry also serves for values beyond the table.
constexpr std::array<const char*, 8> DEPENDENCY_STATUS_NAMES = {"Available",
                                                                "UnavailableDisabled",
                                                                "UnavailableInvalid",
                                                                "UnavailableMissingDependency",
                                                                "UnavailablePermission",
                                                                "UnavailableUpdating",
                                                                "UnavailableUpdaterequired",
                                                                "UnavailableOther"};

// Indexed by FetchStatus without a range check, so the enum and this table must grow together.
constexpr std::array<const char*, 3> FETCH_STATUS_NAMES = {"Success", "Failure", "Pending"};

// These texts are the event names that LevelEnd sends, in the order of StageResult; changing one
// starts a new event in the reports.
constexpr std::array<const char*, 4> STAGE_RESULT_NAMES = {"Level_Success", "Level_Fail",
                                                           "Level_Retry", "Level_Back"};

// Each of these three may give null on a phone without the service. They are asked again at each
// use, so no pointer is kept between calls.
Analytics* Services() { return platform::CurrentPhone().analytics; }
RemoteConfig* Remote() { return platform::CurrentPhone().remoteConfig; }
platform::Push* Messaging() { return platform::CurrentPhone().push; }

std::string Underscored(std::string name) {
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

/// A parameter's value as Firebase takes it: yes/no as "True" or "False", numbers in decimal.
std::string ValueText(const ordered_json& value) {
  // Strings go first because dump() would put them in quotes.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_number_integer()) return value.dump();
  // The shortest decimal text that reads back as the same double, so 0.1 stays "0.1".
  if (value.is_number_float()) return fmt::format("{}", value.get<double>());
  if (value.is_null()) return "";
  // Arrays and objects end up here and are sent as JSON text.
  return value.dump();
}

/// A map for a debug line: {"key":"value",...}.
std::string ConvertDictionaryToString(const ordered_json& params) {
  std::string text = "{";
  if (params.is_object()) {
    for (const auto& [key, value] : params.items()) {
      // The order events carry the purchase token, which is as good as the purchase.
      const std::string shown = key == "purchase_token" ? "(withheld)" : ValueText(value);
      // Every pair ends with a comma and the loop below takes the last one off, so two entries
      // read {"a":"1","b":"2"} and an empty map reads {}. Values are not escaped: the text is for
      // reading, not for parsing.
      text += fmt::format("\"{}\":\"{}\",", key, shown);
    }
  }
  while (text.ends_with(',')) text.pop_back();
  return text + "}";
}

// Throws rather than overwrites, so a clash between an event's own parameters and the added ones
// surfaces at once instead of changing a reported value.
void AddUnique(ordered_json& map, const std::string& key, const ordered_json& value) {
  if (map.contains(key)) {
    throw std::invalid_argument("the parameter \"" + key + "\" is given twice");
  }
  map[key] = value;
}

// Text that is no whole number counts as 0, not as the caller's default.
int ParseWholeNumber(const std::string& text) {
  return KelmText::WholeNumber(KelmText::Trim(text)).value_or(0);
}

// Only the word "true" means yes, whatever its case or the blanks around it; "1" and "yes" mean
// no.
bool ParseYesNo(const std::string& text) { return KelmText::Lower(KelmText::Trim(text)) == "true"; }

engine::Preferences& Preferences() { return engine::Application::preferences(); }

/// Local date and time, as a register time reads.
std::string LocalDateTime() {
  const int64_t now = KelmTimeTools::GetCurrentTimestamp();
  const int64_t local = now + engine::Time::wallClock().UtcOffset(now);
  // Rounds down for times before 1970 too, where plain division would round towards zero. For
  // local = -1 this gives day -1, and the seconds become 86399, which is 23:59:59 of the day
  // before.
  const int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
  const int64_t seconds = local - days * 86400;
  // Civil date from days since 1970-01-01.
  const int64_t z = days + 719468;
  // Counts in eras of 400 years, 146097 days each, with years that begin in March so that a leap
  // day falls at the end. Day 0 gives z = 719468, era 4, day of era 135080, year of era 369, day
  // of year 306 and mp 10, which comes out as 1970-01-01.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they belong to the next calendar year: 369
  // + 1600 + 1 = 1970.
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, seconds / 3600,
                     seconds / 60 % 60, seconds % 60);
}

}  // namespace

// Firebase events that wait for activation, oldest first, with the common attributes already
// merged in.
struct KelmAnalyticsManager::Held {
  std::vector<std::pair<std::string, EventParams>> events;
};

// The attribute map starts as an empty object, and GetCommonAttribute takes emptiness as the sign
// that it still has to be filled.
KelmAnalyticsManager::KelmAnalyticsManager()
    : m_firebaseCache_(std::make_unique<Held>()),
      commonAttributeDic_(std::make_unique<EventParams>(EventParams::object())) {}

// Defined here, after Held is complete, because destroying a unique_ptr needs the full type.
KelmAnalyticsManager::~KelmAnalyticsManager() = default;

// Start

void KelmAnalyticsManager::InitializeSdk() {
  if (m_isInitialized_) return;
  StartFirebase();
  PrepareDeviceId();
  StartThinkingData();
  StartFacebook();
  // Set last, so OnAppPause leaves Facebook alone until the first start has gone through.
  m_isInitialized_ = true;
}

// Hooks are chained into one function and run in the order they were added: a third one wraps the
// pair of the first two. StartThinkingData takes and runs the chain, so a hook has to be added
// before that, and it must be callable.
void KelmAnalyticsManager::AddPurchaseInit(std::function<void()> hook) {
  if (!mPurchaseInit_) {
    mPurchaseInit_ = std::move(hook);
    return;
  }
  mPurchaseInit_ = [first = std::move(mPurchaseInit_), second = std::move(hook)] {
    first();
    second();
  };
}

void KelmAnalyticsManager::OnAppPause(bool paused) {
  // Only the return to the foreground counts; StartFacebook then activates the app again if
  // Facebook is already initialized.
  if (!paused && m_isInitialized_) StartFacebook();
}

// Tells the app how the Firebase start ended. Each way through the chain reports one time: false
// where StartFirebase, OnDependencies or OnFetched stops, true from OnActivated.
void KelmAnalyticsManager::ReportFetch(bool success) {
  const auto& callback = KelmSDKManager::Instance().SetFirebaseFetchDataAsyncSuccess;
  if (callback) engine::Guarded([&] { callback(success); });
}

void KelmAnalyticsManager::StartFirebase() {
  Analytics* services = Services();
  if (!services || !Remote()) {
    KelmDebugger::LogError("Could not resolve all Firebase dependencies: UnavailableOther");
    ReportFetch(false);
    return;
  }
  // The check answers on a worker thread; all that follows runs on the main thread.
  const engine::Ref<KelmAnalyticsManager> self = *this;
  services->CheckAndFixDependencies([self](Analytics::DependencyStatus status) {
    engine::MainThread::Post(self,
                             [self, status] { self->OnDependencies(static_cast<int>(status)); });
  });
}

void KelmAnalyticsManager::OnDependencies(int status) {
  if (status != static_cast<int>(Analytics::DependencyStatus::Available)) {
    // A negative status turns into a huge size_t, so one comparison covers both ends; a status of
    // 12, say, is logged with the last name, index 7.
    const size_t index = static_cast<size_t>(status) < DEPENDENCY_STATUS_NAMES.size()
                             ? static_cast<size_t>(status)
                             : DEPENDENCY_STATUS_NAMES.size() - 1;
    ReportFetch(false);
    KelmDebugger::LogError(fmt::format("Could not resolve all Firebase dependencies: {}",
                                       DEPENDENCY_STATUS_NAMES[index]));
    return;
  }
  const engine::Ref<KelmAnalyticsManager> self = *this;
  Remote()->Fetch(0, [self](bool completed) {
    engine::MainThread::Post(self, [self, completed] { self->OnFetched(completed); });
  });
}

void KelmAnalyticsManager::OnFetched(bool completed) {
  if (!completed) {
    KelmDebugger::LogError("Retrieval hasn't finished.");
    ReportFetch(false);
    return;
  }
  // A completed fetch may still have failed, so its status is checked separately before anything
  // is activated.
  const RemoteConfig::FetchStatus status = Remote()->LastFetchStatus();
  if (status != RemoteConfig::FetchStatus::Success) {
    KelmDebugger::LogError(fmt::format("{} was unsuccessful\n{}: {}", "FetchComplete",
                                       "LastFetchStatus",
                                       FETCH_STATUS_NAMES[static_cast<size_t>(status)]));
    ReportFetch(false);
    return;
  }
  const engine::Ref<KelmAnalyticsManager> self = *this;
  Remote()->Activate(
      [self](bool) { engine::MainThread::Post(self, [self] { self->OnActivated(); }); });
}

void KelmAnalyticsManager::OnActivated() {
  // Comes before the rest because RemoteValue and LogEvent test this flag: a listener called by
  // ReportFetch can then read remote values and send events directly.
  mFirebaeActivate_ = true;
  // One waiting event leaves per tick. With three of them they go about 2, 7 and 12 seconds after
  // activation, and the tick at 17 finds the list empty and ends the timer. An event logged
  // meanwhile is sent at once and so can arrive ahead of older ones.
  cacheFlush_ =
      engine::InvokeRepeating(*this, FLUSH_DELAY, FLUSH_INTERVAL, [this] { FlushCache(); });
  KelmDebugger::LogDebug(
      fmt::format("[analytics] firebase Remote data loaded and ready for use. Last fetch time {}.",
                  Remote()->LastFetchTime()));
  ReportFetch(true);
  StartTopOn();
  InitAdjust();
  SetFirebaseCloudMessaging();
}

// A true result also means that Services() is not null, which is why callers use it without a test
// of their own.
bool KelmAnalyticsManager::ThinkingDataConfigured() {
  const KelmStaticParams& params = KelmStaticParams::Current();
  if (!params.TDAppID.empty() && !params.TDServerURL.empty() && Services()) return true;
  KelmDebugger::LogDebug(NO_THINKING_DATA);
  return false;
}

void KelmAnalyticsManager::StartThinkingData() {
  if (!ThinkingDataConfigured()) return;
  const KelmStaticParams& params = KelmStaticParams::Current();
  Services()->StartThinkingData(params.TDAppID, params.TDServerURL, DEBUG_BUILD);

  // Day 0 is the day of the first opening, so is_new is "Y" on that day alone. login_day is sent
  // as text, "0" on that day.
  const int64_t days = GetIntervalDays();
  const std::string isNew = days == 0 ? "Y" : "N";
  KelmSaveStoreManager& store = KelmSaveStoreManager::Instance();
  ordered_json automatic = ordered_json::object();
  automatic["is_new"] = isNew;
  automatic["login_day"] = std::to_string(days);
  automatic["pay_times"] = KelmTools::GetPrefsInt("PAY_TIME", 0);
  // The attribution fields come from what is already in the store and are empty until something
  // has been saved there.
  automatic["ad_network"] = store.LoadSimpleData("ADJUST_NETWORK", "");
  automatic["campaign"] = store.LoadSimpleData("ADJUST_CAMPAIGN", "");
  automatic["adgroup"] = store.LoadSimpleData("ADJUST_ADGROUP", "");
  automatic["creative"] = store.LoadSimpleData("ADJUST_CREATIVE", "");
  automatic["platform"] = "android";
  automatic["platform_os"] = "android";
  automatic["platform_channel"] = "gp";
  automatic["device_id"] = KelmTools::GetPrefsString("DeviceID", "");
  // The properties are set before automatic tracking is switched on, so that the first automatic
  // event already carries them.
  Services()->SetAutoTrackProperties(AUTO_EVENTS, automatic);
  Services()->EnableAutoTrack(AUTO_EVENTS);

  // ThinkingData keeps the first value it gets from a set-once call, so sending the current time
  // at each start does not move the registration time.
  Services()->UserSetOnce({{"register_time", LocalDateTime()},
                           {"register_timestamp", KelmTimeTools::GetCurrentTimestamp()}});
  Services()->SetSuperProperties({{"is_new", isNew},
                                  {"login_day", std::to_string(days)},
                                  {"platform", "android"},
                                  {"platform_os", "android"},
                                  {"platform_channel", "gp"}});
  Services()->TrackFirst("new_device", {{"status", 1}});

  if (mPurchaseInit_) {
    // The member is emptied before the chain runs, so the hooks run one time only, and a hook that
    // adds another one does not change the function being executed.
    const std::function<void()> hook = std::exchange(mPurchaseInit_, {});
    hook();
  }
}

void KelmAnalyticsManager::PrepareDeviceId() {
  const std::string deviceId = KelmTools::GetPrefsString("DeviceID", "");
  if (!deviceId.empty()) {
    SetSuperProperties({{"device_id", deviceId}});
    return;
  }
  RequestDeviceId();
}

void KelmAnalyticsManager::OnDeviceId(const std::string& deviceId) {
  // Saved so that PrepareDeviceId finds the id at the next start and has no need to request it
  // again.
  KelmTools::SavePrefsString("DeviceID", deviceId);
  SetSuperProperties({{"device_id", deviceId}});
}

void KelmAnalyticsManager::StartFacebook() {
  Analytics* services = Services();
  if (!services || !services->FacebookConfigured()) {
    KelmDebugger::LogDebug("[analytics] FB AppId 或者ClientToken 为空");
    return;
  }
  // Initialization is needed once per process; later calls, such as those from OnAppPause, only
  // activate the app.
  if (services->FacebookInitialized()) {
    services->ActivateFacebookApp();
    return;
  }
  const engine::Ref<KelmAnalyticsManager> self = *this;
  services->InitFacebook([self] {
    engine::MainThread::Post(self, [] {
      Analytics* facebook = Services();
      if (!facebook) return;
      facebook->ActivateFacebookApp();
      facebook->SetFacebookAdvertiserIdCollection(true);
      facebook->SetFacebookAdvertiserTracking(true);
      facebook->SetFacebookAutoLogAppEvents(true);
      KelmDebugger::LogDebug("[analytics] Facebook active");
    });
  });
}

// Events

void KelmAnalyticsManager::TrackEvent(const std::string& name, TrackEventPlatform platform) {
  TrackEvent(name, EventParams::object(), platform);
}

void KelmAnalyticsManager::TrackEvent(const std::string& name, const EventParams& params,
                                      TrackEventPlatform platform) {
  const std::string eventName = Underscored(name);
  // Null parameters become an empty object, so the code after this can rely on having a map.
  const EventParams& given = params.is_null() ? EventParams::object() : params;
  switch (platform) {
    case TrackEventPlatform::TD:
      Track(eventName, given);
      break;
    case TrackEventPlatform::Firebase:
      LogEvent(eventName, given);
      break;
    case TrackEventPlatform::All:
      LogEvent(eventName, given);
      Track(eventName, given);
      break;
  }
}

void KelmAnalyticsManager::TrackEvent(const std::string& name, const std::string& key01,
                                      const ordered_json& value01, TrackEventPlatform platform) {
  ordered_json params = ordered_json::object();
  params[key01] = value01;
  TrackEvent(name, params, platform);
}

void KelmAnalyticsManager::TrackEvent(const std::string& name, const std::string& key01,
                                      const ordered_json& value01, const std::string& key02,
                                      const ordered_json& value02, TrackEventPlatform platform) {
  ordered_json params = ordered_json::object();
  params[key01] = value01;
  // The two keys must differ, otherwise this throws and nothing is sent.
  AddUnique(params, key02, value02);
  TrackEvent(name, params, platform);
}

// Copies the event's parameters first and then adds the common ones, which keeps the event's own
// order in front. An event must not use a common name such as "is_new", "D_7", "Group" or
// "unity_sdk_version": AddUnique would throw.
EventParams KelmAnalyticsManager::WithCommonAttributes(const EventParams& params) {
  EventParams merged = EventParams::object();
  if (params.is_object()) {
    for (const auto& [key, value] : params.items()) merged[key] = value;
  }
  const EventParams common = GetCommonAttribute();
  for (const auto& [key, value] : common.items()) AddUnique(merged, key, value);
  return merged;
}

void KelmAnalyticsManager::LogEvent(const std::string& name, const EventParams& params) {
  if (KelmOtherConfigs::IsDebugLog()) {
    KelmDebugger::LogDebug("[analytics] Firebase trackEvent eventName:" + name +
                           " para:" + ConvertDictionaryToString(params));
  }
  // Merged even when the event has to wait, so it carries the attributes as they were when it
  // happened.
  EventParams merged = WithCommonAttributes(params);
  if (mFirebaeActivate_) {
    SendFirebase(name, merged);
    return;
  }
  auto& held = m_firebaseCache_->events;
  // One event is held per name: a second one of that name before activation is dropped and the
  // first keeps its parameters.
  const bool known =
      std::any_of(held.begin(), held.end(), [&](const auto& event) { return event.first == name; });
  if (!known) held.emplace_back(name, std::move(merged));
}

void KelmAnalyticsManager::SendFirebase(const std::string& name, const EventParams& params) {
  if (!Services()) return;
  platform::Analytics::FirebaseParams texts;
  for (const auto& [key, value] : params.items()) texts.emplace_back(key, ValueText(value));
  Services()->LogFirebaseEvent(name, texts);
}

void KelmAnalyticsManager::FlushCache() {
  auto& held = m_firebaseCache_->events;
  // LogEvent adds nothing once Firebase is active, so an empty list stays empty and the timer can
  // end.
  if (held.empty()) {
    cacheFlush_.Cancel();
    return;
  }
  // Taken off the list before it is sent, so the list is already consistent if sending logs
  // something.
  const auto oldest = std::move(held.front());
  held.erase(held.begin());
  SendFirebase(oldest.first, oldest.second);
}

void KelmAnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName,
                                    const std::string& value) {
  // The vector type is written out to select the overload that sends; a bare brace list could also
  // be read as JSON parameters.
  LogEvent(name, std::vector<std::pair<std::string, std::string>>{{parameterName, value}});
}

void KelmAnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName,
                                    double value) {
  LogEvent(name, parameterName, ValueText(value));
}

void KelmAnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName,
                                    int64_t value) {
  LogEvent(name, parameterName, std::to_string(value));
}

void KelmAnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName,
                                    int value) {
  LogEvent(name, parameterName, std::to_string(value));
}

void KelmAnalyticsManager::LogEvent(const std::string& name) {
  LogEvent(name, std::vector<std::pair<std::string, std::string>>{});
}

// The text overloads all end here and go straight to Firebase: no common attributes, no
// underscores for spaces, and no waiting for activation. Use TrackEvent where those are wanted.
void KelmAnalyticsManager::LogEvent(
    const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) {
  if (!Services()) return;
  platform::Analytics::FirebaseParams texts(parameters.begin(), parameters.end());
  Services()->LogFirebaseEvent(name, texts);
}

void KelmAnalyticsManager::Track(const std::string& name) {
  if (ThinkingDataConfigured()) Services()->Track(Underscored(name), EventParams::object());
}

void KelmAnalyticsManager::Track(const std::string& name, const EventParams& params) {
  if (!ThinkingDataConfigured()) return;
  Services()->Track(Underscored(name), WithCommonAttributes(params));
}

const EventParams& KelmAnalyticsManager::GetCommonAttribute() {
  EventParams& common = *commonAttributeDic_;
  // Filled once and then kept for the run, so the day count and the group stay as they were at the
  // first event.
  if (!common.empty()) return common;
  // Stored before it is filled: the remote read below may send an event, which then carries the
  // attributes added so far.
  const int64_t days = GetIntervalDays();
  common["is_new"] = days == 0 ? "Y" : "N";
  // D_n turns to "Y" once n - 1 days have passed, counting the first day as day 1. With days = 2,
  // D_2 and D_3 are "Y" while D_7 and the later ones are "N".
  for (const int day : DAY_FLAGS) common[fmt::format("D_{}", day)] = days < day - 1 ? "N" : "Y";
  const std::string group = GetRemoteConfigStr("AddGroup", "");
  common["Group"] = group;
  common["unity_sdk_version"] = SDK_VERSION;
  return common;
}

int64_t KelmAnalyticsManager::GetIntervalDays() {
  return KelmTimeTools::GetDaysBetweenTimestamps(KelmTools::GetPrefsInt("first_time_open_game", 0),
                                                 KelmTimeTools::GetCurrentTimestamp());
}

void KelmAnalyticsManager::LevelEnter(const std::string& level, const EventParams& extraInfos) {
  CountLevel(true);
  EventParams params = extraInfos.is_object() ? extraInfos : EventParams::object();
  // "Level" is reserved: extraInfos that already contain it make this throw. The same holds in
  // LevelEnd.
  AddUnique(params, "Level", level);
  TrackEvent("Level_Enter", params, TrackEventPlatform::All);
}

void KelmAnalyticsManager::LevelEnd(const std::string& level, StageResult result,
                                    const EventParams& extraInfos) {
  CountLevel(false);
  EventParams params = extraInfos.is_object() ? extraInfos : EventParams::object();
  AddUnique(params, "Level", level);
  // at() throws std::out_of_range for a result without a name, so no event goes out under a wrong
  // one.
  TrackEvent(STAGE_RESULT_NAMES.at(static_cast<size_t>(result)), params, TrackEventPlatform::All);
}

// ThinkingData's properties

void KelmAnalyticsManager::SetSuperProperties(const EventParams& properties) {
  if (ThinkingDataConfigured()) Services()->SetSuperProperties(properties);
}

void KelmAnalyticsManager::SetUserProperties(const EventParams& properties, bool userSetOnce) {
  if (!ThinkingDataConfigured()) return;
  if (userSetOnce) {
    UserSetOnce(properties);
  } else {
    Services()->UserSet(properties);
  }
}

void KelmAnalyticsManager::UserSetOnce(const EventParams& properties) {
  if (Services()) Services()->UserSetOnce(properties);
}

void KelmAnalyticsManager::SetUserId(const std::string& userId) {
  if (ThinkingDataConfigured()) Services()->Login(userId);
}

void KelmAnalyticsManager::SetLogEnable(bool enable) {
  if (ThinkingDataConfigured()) Services()->EnableLog(enable);
}

// Remote configuration

std::string KelmAnalyticsManager::RemoteValue(const std::string& key) const {
  // Empty stands for three cases alike: not activated yet, no service, or no text for the key.
  // Callers take it as "no value" and fall back to their default.
  return mFirebaeActivate_ && Remote() ? Remote()->GetValue(key) : std::string();
}

// A remote value also goes out as a Firebase event, so the reports show which variant a user had:
// key "K" with value "1" sends "K_1" and records "1 ; true". With the default "0" in use it sends
// nothing and records "0 ; false".
std::string KelmAnalyticsManager::GetRemoteConfigStr(const std::string& key,
                                                     const std::string& defaultValue) {
  const std::string value = RemoteValue(key);
  if (value.empty()) {
    RecordRemote(key, defaultValue + " ; false");
    return defaultValue;
  }
  // These two keys are read without sending the event that the others send.
  if (key != INTER_AD_RULES && key != ENABLE_LOG) {
    TrackEvent(key + "_" + value, TrackEventPlatform::Firebase);
  }
  RecordRemote(key, value + " ; true");
  return value;
}

int KelmAnalyticsManager::GetRemoteConfigInt(const std::string& key, int defaultValue) {
  const std::string value = RemoteValue(key);
  if (value.empty()) {
    RecordRemote(key, std::to_string(defaultValue) + " ; false");
    return defaultValue;
  }
  TrackEvent(key + "_" + value, TrackEventPlatform::Firebase);
  RecordRemote(key, value + " ; true");
  // A value is present here, so text that is no number gives 0 even if defaultValue is something
  // else.
  return ParseWholeNumber(value);
}

bool KelmAnalyticsManager::GetRemoteConfigBool(const std::string& key, bool defaultValue) {
  if (!mFirebaeActivate_) {
    RecordRemote(key, std::string(defaultValue ? "True" : "False") + " ; false");
    return defaultValue;
  }
  const std::string value = RemoteValue(key);
  if (value.empty()) return defaultValue;
  TrackEvent(key + "_" + value, TrackEventPlatform::Firebase);
  RecordRemote(key, value + " ; true");
  // The remote text alone decides at this point: "1" gives false even when defaultValue is true.
  return ParseYesNo(value);
}

// Push

void KelmAnalyticsManager::SetFirebaseCloudMessaging() {
  platform::Push* push = Messaging();
  // The default of 1 means that push is on until the user's stored choice says otherwise.
  if (!push || Preferences().GetInt(ENABLE_PUSH, 1) != 1) return;
  const engine::Ref<KelmAnalyticsManager> self = *this;
  push->Subscribe(
      [self](const std::string& token) {
        engine::MainThread::Post(self, [self, token] { self->OnPushToken(token); });
      },
      [self](const platform::Push::Message& message) {
        engine::MainThread::Post(self, [self, message] {
          self->OnPushMessage(message.from, message.messageId, message.data);
        });
      });
}

void KelmAnalyticsManager::RemoveFirebaseCloudMessagingReceiver() {
  if (Messaging()) Messaging()->Unsubscribe();
}

void KelmAnalyticsManager::ReportToken(const std::string& token) {
  const auto& callback = KelmSDKManager::Instance().OnNotificationTokenReceived;
  if (callback) engine::Guarded([&] { callback(token); });
}

void KelmAnalyticsManager::OnPushToken(const std::string& token) {
  // Stored before it is reported, so a listener that calls GetFCMToken gets the new token.
  Preferences().SetString(FCM_TOKEN, token);
  Preferences().Save();
  // The token itself stays out of the log.
  KelmDebugger::LogDebug("[analytics] Received Registration Token");
  ReportToken(token);
}

void KelmAnalyticsManager::OnPushMessage(
    const std::string& from, const std::string& messageId,
    const std::vector<std::pair<std::string, std::string>>& data) {
  KelmDebugger::LogDebug("[analytics] Received a new message from: " + from +
                         " messageid:" + messageId);
  // A message without data is logged but does not reach the listener.
  if (data.empty()) return;
  std::map<std::string, std::string> received;
  for (const auto& [key, value] : data) {
    // What a message says stays out of the log.
    KelmDebugger::LogDebug("[analytics] Received key:" + key);
    // If a key comes twice, the later value replaces the earlier one.
    received[key] = value;
  }
  const auto& callback = KelmSDKManager::Instance().OnNotificationOnMessageReceived;
  if (callback) engine::Guarded([&] { callback(received); });
}

void KelmAnalyticsManager::SetFirebaseCloudMessagingSwitch(bool enablePush) {
  platform::Push* push = Messaging();
  const int wanted = enablePush ? 1 : 0;
  // The default of -1 matches neither choice, so the first call is carried out whichever way it
  // goes; after that, repeating the stored choice does nothing.
  if (!push || Preferences().GetInt(ENABLE_PUSH, -1) == wanted) return;
  push->SetTokenRegistrationOnInitEnabled(enablePush);
  Preferences().SetInt(ENABLE_PUSH, wanted);
  Preferences().Save();
  const engine::Ref<KelmAnalyticsManager> self = *this;
  if (enablePush) {
    push->GetToken([self](bool ok, const std::string& token) {
      if (!ok) return;
      engine::MainThread::Post(self, [self, token] {
        self->SetFirebaseCloudMessaging();
        self->ReportToken(token);
        Preferences().SetString(FCM_TOKEN, token);
        Preferences().Save();
        KelmDebugger::LogDebug("[analytics] FCM_TOKEN: received");
      });
    });
    return;
  }
  // The stored token, the subscription and the listener's token are cleared only once the service
  // confirms the deletion; an empty token tells the listener that push is off.
  push->DeleteToken([self](bool ok) {
    if (!ok) return;
    engine::MainThread::Post(self, [self] {
      Preferences().SetString(FCM_TOKEN, "");
      Preferences().Save();
      KelmDebugger::LogDebug("[analytics] FCM_TOKEN: N");
      self->RemoveFirebaseCloudMessagingReceiver();
      self->ReportToken("");
    });
  });
}

bool KelmAnalyticsManager::IsFirebaseCloudMessagingSwitchOpen() {
  // Any one of three is enough: a stored token, no choice made yet, or a stored choice of 1. After
  // switching off, this therefore stays true until the deletion has emptied the token.
  return !GetFCMToken().empty() || !Preferences().HasKey(ENABLE_PUSH) ||
         Preferences().GetInt(ENABLE_PUSH, 0) == 1;
}

std::string KelmAnalyticsManager::GetFCMToken() { return Preferences().GetString(FCM_TOKEN, ""); }

}  // namespace Kelm
