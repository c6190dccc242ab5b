/*
 * Turns the SDK's calls into synchronous Java calls, each an operation code with a text, and
 * routes the replies that come later back to whoever asked. A reply arrives on a Java thread, is
 * posted to the main thread and reaches the handlers registered for its code. Sign-in, logout,
 * review and device-id requests queue an answer before they call Java, and each reply takes the
 * oldest one. The account menu instead has standing handlers, registered at its first opening,
 * which pass the player's choice to the account or SDK manager and send the outcome back under
 * another code.
 */
#include "sdk/core/native/kelm_native_interface_android.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/run_static.h"
#include "engine/core/screen.h"
#include "engine/flow/main_thread.h"
#include "engine/scene/object.h"
#include "engine/storage/preferences.h"
#include "platform/phone.h"
#include "sdk/core/account/kelm_account_manager.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_text.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/core/native/kelm_native_callback.h"
#include "sdk/monetization/kelm_analytics_manager.h"

namespace Kelm {

using Json = nlohmann::ordered_json;
using engine::Ref;

namespace {

using enum platform::NativeOperation;

// Reply codes of the account menu, from the native layer.
constexpr int MENU_DELETE = 13;
constexpr int MENU_BIND = 14;
constexpr int MENU_SWITCH = 15;
constexpr int MENU_CLOSED = 16;

// The advertising kinds of the advertising manager that have web advertisements.
constexpr int AD_INTERSTITIAL = 1;
constexpr int AD_REWARD = 2;

engine::RunStatic<std::unique_ptr<KelmNativeInterfaceAndroid>> instance;

/// The account-menu lines name the handler only: the reply's text stays out of the log.
void LogMenuReply(std::string_view handler, const std::string& data) {
  KelmDebugger::LogError(fmt::format("AndroidLogin => [{}] data: {} bytes", handler, data.size()));
}

}  // namespace

IKelmNative& KelmNativeInterface::Instance() {
  // The pointer is filled after the constructor has succeeded, so when it throws, the next call
  // tries again instead of finding a half-made bridge.
  if (!*instance) *instance = std::make_unique<KelmNativeInterfaceAndroid>();
  return **instance;
}

void KelmEngineCallback::Callback(int code, const std::string& data) {
  // The lambda holds its own copies of the code and the text, because it runs later, when the Java
  // call that lent them may have returned.
  engine::MainThread::Post(owner_, [code, data] {
    // A sign-in reply carries a token and an e-mail address, so the line gives the code and not
    // the text.
    KelmDebugger::LogDebug(fmt::format("[native] reply {}", code));
    KelmNativeCallback::Dispatch(code, data);
  });
}

KelmNativeInterfaceAndroid::KelmNativeInterfaceAndroid() {
  jo_ = platform::CurrentPhone().javaBridge;
  if (!jo_) throw std::runtime_error("the phone has no native layer");
  callback_ = std::make_shared<KelmEngineCallback>(*this);
  try {
    // A failure here leaves the bridge in place: later calls still go to the proxy and report
    // their own failures.
    jo_->Init(callback_);
  } catch (const std::exception& error) {
    engine::Log::Error("The native layer's init failed: {}", error.what());
  }
}

// An empty optional means the Java call threw, while an empty string is an answer of the layer.
// Callers that need a text turn the first into the second with value_or.
std::optional<std::string> KelmNativeInterfaceAndroid::unityCallAndroid(int code,
                                                                        const std::string& data) {
  try {
    return jo_->UnityCallAndroid(code, data);
  } catch (const std::exception& error) {
    engine::Log::Error("The native call {} failed: {}", code, error.what());
    return std::nullopt;
  }
}

// Compares the whole text, and an empty optional never equals "1", so a failed call counts as a
// no.
bool KelmNativeInterfaceAndroid::IsOne(int code) { return unityCallAndroid(code, "") == "1"; }

// Must run before the Java call of the same request, so that a quick reply already finds its
// handler. The code indexes pending_ directly and therefore has to stay below 5.
void KelmNativeInterfaceAndroid::Expect(int code, Answer answer) {
  std::deque<Answer>& open = pending_[code];
  // One registration serves the whole queue. The registry runs duplicates twice, so registering
  // for each request would let a single reply use up two answers.
  if (open.empty()) {
    KelmNativeCallback::RegisterAction(
        code, {*this, "OnReply", [this, code](const std::string& data) { OnReply(code, data); }});
  }
  open.push_back(std::move(answer));
}

// Gives the reply to the oldest open request. With requests A and B open, the first reply runs A
// and leaves the handler in place; the second runs B, after removing the handler.
void KelmNativeInterfaceAndroid::OnReply(int code, const std::string& data) {
  std::deque<Answer>& open = pending_[code];
  if (open.empty()) return;
  // The answer leaves the queue before it runs. It may then make a new request of the same code,
  // which registers the handler again if the queue was empty, and an exception from it does not
  // shift later replies onto the wrong request.
  const Answer answer = std::move(open.front());
  open.pop_front();
  // The function can stay empty here because SameAs compares the owner and the operation name
  // alone.
  if (open.empty()) KelmNativeCallback::UnRegisterAction(code, {*this, "OnReply", {}});
  answer(data);
}

// Sign-in, logout and the device id.

void KelmNativeInterfaceAndroid::Login(KelmLoginType type,
                                       std::function<void(const LoginInfo&)> callback) {
  KelmNativeCallback::mLoginCallback() = callback;
  // The answer captures this request's callback, so a later Login that replaces the shared one
  // does not redirect the reply.
  Expect(LOGIN, [this, callback](const std::string& data) { OnLoginCallback(callback, data); });
  unityCallAndroid(
      LOGIN, Json{{"loginType", std::string(LoginTypeName(type))}, {"serverClientId", ""}}.dump());
}

// Code 0 is success and any other number a failure. The user fields are copied in both cases, so
// the receiver has to check loginStatus before using them. An unreadable reply throws in Parse,
// before the callback is reached.
void KelmNativeInterfaceAndroid::OnLoginCallback(
    const std::function<void(const LoginInfo&)>& callback, const std::string& data) {
  const RspLogin rsp = RspLogin::Parse(data);
  LoginInfo login;
  login.loginStatus =
      rsp.code == 0 ? KelmLoginStatus::LOGIN_STATUS_SUCC : KelmLoginStatus::LOGIN_STATUS_FAILED;
  login.loginMsg = rsp.msg;
  login.userInfo->loginType = KelmLoginType::LOGIN_BY_GOOGLE;
  login.userInfo->userID = rsp.id;
  login.userInfo->token = rsp.idToken;
  login.userInfo->email = rsp.email;
  login.userInfo->nickName = rsp.displayName;
  login.userInfo->photoUrl = rsp.photoUrl;
  if (callback) callback(login);
}

void KelmNativeInterfaceAndroid::Logout(std::function<void()> callback) {
  KelmNativeCallback::mLogoutCallback() = callback;
  // The reply's text is ignored; its arrival is what counts as the answer.
  Expect(LOGOUT, [callback](const std::string&) {
    if (callback) callback();
  });
  unityCallAndroid(LOGOUT, "");
}

void KelmNativeInterfaceAndroid::NativeReview() {
  // Nobody waits for the outcome, so the queued answer does nothing but take the reply.
  Expect(REVIEW, [](const std::string&) {});
  unityCallAndroid(REVIEW, "");
}

std::string KelmNativeInterfaceAndroid::GetDeviceID() {
  // Copied at the time of the request, since the shared callback may be replaced before the reply
  // comes.
  const std::function<void(const RspGaid&)> callback = KelmNativeCallback::mGetDeviceIDCallback();
  Expect(DEVICE_ID,
         [this, callback](const std::string& data) { OnDeviceIdCallback(callback, data); });
  // This is the immediate result of the Java call, "" if it failed; the id itself comes with the
  // reply.
  return unityCallAndroid(DEVICE_ID, "").value_or("");
}

void KelmNativeInterfaceAndroid::OnDeviceIdCallback(
    const std::function<void(const RspGaid&)>& callback, const std::string& data) {
  const RspGaid rsp = RspGaid::Parse(data);
  // Set before the callback runs, so that events the callback sends already carry the id.
  // GetDeviceId may choose and save an id here, and a later call on the same record returns that
  // one.
  KelmAnalyticsManager::Instance().SetSuperProperties({{"device_id", rsp.GetDeviceId()}});
  if (callback) callback(rsp);
}

std::string KelmNativeInterfaceAndroid::GetBundleId() {
  try {
    return jo_->PackageName();
  } catch (const std::exception& error) {
    engine::Log::Error("The package name could not be read: {}", error.what());
    // Unlike the calls through unityCallAndroid there is no fallback value, so the caller gets the
    // exception after it is logged.
    throw;
  }
}

// The phone.

void KelmNativeInterfaceAndroid::Shake(int shakeType, float intensity) {
  // The length grows with the type and, within a type, with the intensity. Type 2 at 1.5 gives 3 *
  // 1.5 * 10 = 45, plus 2 * 2 * 20 = 80, so 125 milliseconds; type 0 at 1 gives 10. The cast drops
  // fractions of the first part only.
  const int milliseconds = static_cast<int>(static_cast<float>(shakeType + 1) * intensity * 10) +
                           shakeType * shakeType * 20;
  unityCallAndroid(SHAKE, Json{{"milliseconds", std::to_string(milliseconds)}}.dump());
}

void KelmNativeInterfaceAndroid::ShowToast(const std::string& text) {
  // The text must be UTF-8: dump throws on other bytes, and it runs before unityCallAndroid and so
  // outside its catch.
  unityCallAndroid(TOAST, Json{{"toastMsg", text}}.dump());
}

void KelmNativeInterfaceAndroid::ShowLoadingView(int seconds) {
  unityCallAndroid(
      SHOW_LOADING,
      Json{
          {"second", std::to_string(seconds)}, {"toastMsg", ""}, {"toastMsg2", ""}, {"switch", "0"}}
          .dump());
}

void KelmNativeInterfaceAndroid::HideLoadingView() { unityCallAndroid(HIDE_LOADING, ""); }

void KelmNativeInterfaceAndroid::ReqNotificationPermission() {
  unityCallAndroid(ASK_NOTIFICATIONS, "");
}

bool KelmNativeInterfaceAndroid::IsGrantedNotificationPermission() {
  return IsOne(NOTIFICATIONS_GRANTED);
}

// Advertisements.

void KelmNativeInterfaceAndroid::LoadNative(const std::string& adUnit) {
  // Kept because ShowNative sends the unit again; until the first LoadNative it sends an empty
  // one.
  mNativeAdUnit_ = adUnit;
  unityCallAndroid(LOAD_NATIVE, Json{{"applovinKey", KelmStaticParams::Current().ApplovinKey},
                                     {"nativeAdUnitID", adUnit}}
                                    .dump());
}

void KelmNativeInterfaceAndroid::RemoveNative() { unityCallAndroid(REMOVE_NATIVE, ""); }

bool KelmNativeInterfaceAndroid::IsNativeAdReady() { return IsOne(NATIVE_READY); }

void KelmNativeInterfaceAndroid::ShowNative(const engine::Object& element,
                                            const std::string& adPos) {
  const engine::Rect rect = element.rect();
  const engine::Affine toScreen = element.LocalToWorld();
  // The engine's y axis points up, so the top edge is the rectangle's max.y and the bottom edge
  // its min.y.
  const engine::Vec2 topLeft = toScreen * engine::Vec2(rect.min.x, rect.max.y);
  const engine::Vec2 bottomRight = toScreen * engine::Vec2(rect.max.x, rect.min.y);
  auto decimal = [](float value) { return fmt::format("{}", value); };
  // The layer counts y from the top of the screen, hence the flip: on a screen 1920 high, a top
  // edge at 1800 is sent as 120. The size is the distance between the two transformed corners,
  // made positive so that a mirrored element keeps a valid one.
  unityCallAndroid(SHOW_NATIVE, Json{{"x", decimal(topLeft.x)},
                                     {"y", decimal(engine::Screen::SIZE.y - topLeft.y)},
                                     {"width", decimal(std::abs(bottomRight.x - topLeft.x))},
                                     {"height", decimal(std::abs(bottomRight.y - topLeft.y))},
                                     {"pos", adPos},
                                     {"applovinKey", KelmStaticParams::Current().ApplovinKey},
                                     {"nativeAdUnitID", mNativeAdUnit_}}
                                    .dump());
}

void KelmNativeInterfaceAndroid::ShowH5Ads(int adType) {
  // Any other kind does nothing.
  if (adType == AD_INTERSTITIAL) unityCallAndroid(SHOW_H5_INTERSTITIAL, "");
  if (adType == AD_REWARD) unityCallAndroid(SHOW_H5_REWARDED, "");
}

bool KelmNativeInterfaceAndroid::H5AdsReady() { return IsOne(H5_READY); }

double KelmNativeInterfaceAndroid::GetCurrentAdRevenue() {
  // A failed call becomes "", which stod rejects like any text without a number.
  const std::string text = unityCallAndroid(H5_REVENUE, "").value_or("");
  size_t used = 0;
  double revenue = 0;
  try {
    // stod stops at the first character it cannot use and reports how far it got: "1.5" uses 3 of
    // 3 characters and passes, "1.5 USD" uses 3 of 8 characters or fewer and is refused below.
    revenue = std::stod(text, &used);
  } catch (const std::logic_error&) {
    used = 0;
  }
  if (used == 0 || used != text.size()) {
    throw std::invalid_argument("the native layer's revenue is no number");
  }
  return revenue;
}

// The account menu and the profile.

void KelmNativeInterfaceAndroid::ReadProfile(std::function<void()> then) {
  KelmAccountManager::Instance().AccountDetailByServer(
      [then = std::move(then)](int code, const std::string&,
                               const ServerBackUserDetailInfo& detail) {
        if (code != 0) return;
        if (const std::shared_ptr<UserInfo> user = KelmAccountManager::Instance().CurrUserInfo) {
          user->nickName = detail.nickname;
          user->photoUrl = detail.avatar;
          user->email = detail.email;
        }
        then();
      });
}

// Sends the account manager's record as the server has just refreshed it, not the argument; with
// nobody signed in it sends a blank record.
void KelmNativeInterfaceAndroid::sendUserInfo2Native(const LoginInfo&) {
  const Ref<KelmNativeInterfaceAndroid> self = *this;
  ReadProfile([self] {
    // The server answers later, when the bridge may already be gone.
    if (!self) return;
    const std::shared_ptr<UserInfo> user = KelmAccountManager::Instance().CurrUserInfo;
    self->unityCallAndroid(USER_INFO, UserInfoJson(user ? *user : UserInfo{}));
  });
}

void KelmNativeInterfaceAndroid::OpenAccountMenu(KelmLoginType type,
                                                 const std::shared_ptr<UserInfo>& userInfo) {
  // The handlers stay registered, as the menu replies when the player acts and not once per
  // request. The flag keeps a second opening from adding them again, which would delete or switch
  // an account twice for one tap.
  if (!isRegisterLoginAction_) {
    KelmNativeCallback::RegisterAction(
        MENU_CLOSED, {*this, "OnAccountMenuCallback",
                      [this](const std::string& data) { OnAccountMenuCallback(data); }});
    KelmNativeCallback::RegisterAction(
        MENU_DELETE, {*this, "OnAccountMenuDelAcc",
                      [this](const std::string& data) { OnAccountMenuDelAcc(data); }});
    KelmNativeCallback::RegisterAction(
        MENU_SWITCH, {*this, "OnAccountMenuSwitchAcc",
                      [this](const std::string& data) { OnAccountMenuSwitchAcc(data); }});
    KelmNativeCallback::RegisterAction(
        MENU_BIND,
        {*this, "OnBindAccount", [this](const std::string& data) { OnBindAccount(data); }});
    isRegisterLoginAction_ = true;
  }
  // The menu opens on the manager's own record, or on a blank one before any login.
  const std::shared_ptr<UserInfo> shown = userInfo ? userInfo : std::make_shared<UserInfo>();
  // The record is shared with the caller, who sees this change at once, even if the profile cannot
  // be read.
  shown->otherLoginType = type;
  const Ref<KelmNativeInterfaceAndroid> self = *this;
  ReadProfile([self, shown, type] {
    if (!self) return;
    const bool playGames = type == KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO ||
                           type == KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES;
    // When the menu shows the current user's own record, ReadProfile has already updated it; a
    // separate record needs the fresh values copied over.
    if (const std::shared_ptr<UserInfo> current = KelmAccountManager::Instance().CurrUserInfo;
        current && current != shown) {
      shown->nickName = current->nickName;
      shown->photoUrl = current->photoUrl;
      shown->email = current->email;
    }
    if (shown->nickName.empty() && playGames) {
      shown->nickName = engine::Application::preferences().GetString("PGS_DisplayName");
    }
    self->unityCallAndroid(OPEN_ACCOUNT_MENU, UserInfoJson(*shown));
  });
}

void KelmNativeInterfaceAndroid::OnAccountMenuCallback(const std::string& data) {
  LogMenuReply("OnAccountMenuCallback", data);
  const RspAccountMenu rsp = RspAccountMenu::Parse(data);
  // Looked up when the reply comes, and left in place afterwards for the next closing.
  if (const auto& close = KelmNativeCallback::mAccountMenuCloseCallback()) {
    close(rsp.isSwitchAccount, rsp.isDelAccount, rsp.userId);
  }
}

void KelmNativeInterfaceAndroid::OnAccountMenuDelAcc(const std::string& data) {
  LogMenuReply("OnAccountMenuDelAcc", data);
  const Ref<KelmNativeInterfaceAndroid> self = *this;
  // The layer is answered once the deletion has ended: "1" for success, "-1" for any other status.
  KelmSDKManager::Instance().DeleteAccount([self](KelmDeleteStatus status, const std::string&) {
    if (self) {
      self->unityCallAndroid(DELETE_ANSWER,
                             status == KelmDeleteStatus::DELETE_ACCOUNT_SUCC ? "1" : "-1");
    }
  });
}

void KelmNativeInterfaceAndroid::OnAccountMenuSwitchAcc(const std::string& data) {
  LogMenuReply("OnAccountMenuSwitchAcc", data);
  // Read first: a reply that names no login type must not log the player out.
  const std::optional<int> type = KelmText::WholeNumber(KelmText::Trim(data));
  if (!type) throw KelmFormatException("the account to switch to is no login type");
  KelmAccountManager& accounts = KelmAccountManager::Instance();
  // The old account is logged out before the new sign-in starts. The layer then hears the result
  // either way, with the status inside the JSON.
  accounts.Logout();
  const Ref<KelmNativeInterfaceAndroid> self = *this;
  accounts.Login(static_cast<KelmLoginType>(*type), [self](const LoginInfo& login) {
    if (self) self->unityCallAndroid(SWITCH_ANSWER, LoginInfoJson(login));
  });
}

void KelmNativeInterfaceAndroid::OnBindAccount(const std::string& data) {
  LogMenuReply("OnBindAccount", data);
  const RspBindAccount rsp = RspBindAccount::Parse(data);
  const Ref<KelmNativeInterfaceAndroid> self = *this;
  // A login or bind type missing from the reply arrives here as -1, the record's default, and is
  // passed on as that enum value.
  KelmAccountManager::Instance().BindAccount(
      static_cast<KelmLoginType>(rsp.loginType), static_cast<KelmBindType>(rsp.bindType),
      rsp.userId, [self](const BindInfo& bind) {
        if (self) self->unityCallAndroid(BIND_ANSWER, BindInfoJson(bind));
      });
}

}  // namespace Kelm
