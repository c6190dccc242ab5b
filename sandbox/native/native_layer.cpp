/*
 * Answers the app's numbered operations: `UnityCallAndroid` tries the operations registered
 * through `Serve` first and then the switch in `Call`. A result can go back at once as the
 * returned string, or later through `Reply`, which calls the app's callback on the layer's own
 * thread. Questions to the player are shown as sheets whose buttons carry the operation on. The
 * device id, the channel accounts and the notification choice are loaded at construction and
 * stored whenever one of them changes.
 */
#include "sandbox/native/native_layer.h"

#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/kept_json.h"
#include "sandbox/native/account_menu.h"
#include "sandbox/native/loading_view.h"
#include "sandbox/native/native_views.h"
#include "sandbox/random_id.h"

namespace sandbox {

using Json = nlohmann::ordered_json;

namespace {

using enum platform::NativeOperation;

// Reply codes, to the app.
constexpr int LOGIN_DONE = 1;
constexpr int LOGOUT_DONE = 2;
constexpr int REVIEW_DONE = 3;
constexpr int DEVICE_ID_DONE = 4;

/// What the Java layer throws on data it can't read.
Json ParseData(int code, const std::string& data) {
  Json parsed = engine::TryParseJson(data);
  // JSON that parses but is no object, such as [1], throws as well.
  if (!parsed.is_object()) {
    throw platform::JavaException(fmt::format("org.json.JSONException in operation {}", code));
  }
  return parsed;
}

// Only a JSON string counts: a number gives "", just as a missing key does.
std::string Text(const Json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_string() ? found->get<std::string>() : "";
}

/// The name of a sign-in channel as the sheet shows it.
std::string ChannelCaption(const std::string& loginType) {
  // The comparison is case-sensitive, and a type that isn't listed is shown as it came.
  if (loginType == "LOGIN_BY_GOOGLE") return "Google";
  if (loginType == "LOGIN_BY_FACEBOOK") return "Facebook";
  if (loginType == "LOGIN_BY_EMAIL") return "Email";
  if (loginType == "LOGIN_BY_Apple") return "Apple";
  return loginType;
}

}  // namespace

NativeLayer::NativeLayer(std::string packageName, std::filesystem::path folder, SignInAnswer signIn)
    : packageName_(std::move(packageName)),
      file_(std::move(folder) / "native.json"),
      signIn_(signIn) {
  Load();
}

NativeLayer::~NativeLayer() = default;

void NativeLayer::Init(std::shared_ptr<platform::JavaCallback> callback) {
  // `Reply` reads the callback on the layer's thread, so both sides take this mutex.
  const std::scoped_lock lock(callbackMutex_);
  callback_ = std::move(callback);
}

std::optional<std::string> NativeLayer::UnityCallAndroid(int code, const std::string& data) {
  // Looked up first, so a served operation takes the place of a built-in case with the same code.
  if (const auto served = served_.find(code); served != served_.end()) {
    return served->second(code, data);
  }
  return Call(code, data);
}

void NativeLayer::Serve(std::initializer_list<int> codes, Operation operation) {
  // Each code gets its own copy of the operation; serving a code again replaces the earlier one.
  for (int code : codes) served_[code] = operation;
}

void NativeLayer::Reply(int code, std::string data) {
  thread_.Queue([this, code, data = std::move(data)] {
    // The pointer is copied under the lock and called outside it. The callback thus stays alive
    // even if `Init` replaces it meanwhile, and may call `Init` without a deadlock. It is looked
    // up when the work runs, not when the reply is queued.
    std::shared_ptr<platform::JavaCallback> callback;
    {
      const std::scoped_lock lock(callbackMutex_);
      callback = callback_;
    }
    // A layer that was never given its callback has nobody to answer.
    if (callback) callback->Callback(code, data);
  });
}

std::optional<std::string> NativeLayer::Call(int code, const std::string& data) {
  // An empty string means that the operation is known but has nothing to return, which the app can
  // tell from the null of an unknown code.
  switch (code) {
    case LOGIN:
      SignIn(data);
      return "";
    case LOGOUT:
      Reply(LOGOUT_DONE, "");
      return "";
    case REVIEW:
      AskForReview();
      return "";
    case DEVICE_ID:
      // The id goes out twice: in a reply for the callback and as the direct result.
      Reply(DEVICE_ID_DONE, Json{{"gaid", deviceId_}, {"code", 0}, {"msg", "success"}}.dump());
      return deviceId_;
    case SHAKE:
      engine::Log::Info("The phone vibrates for {} ms",
                        Text(ParseData(code, data), "milliseconds"));
      return "";
    case TOAST:
      views::ShowToast(Text(ParseData(code, data), "toastMsg"));
      return "";
    case SHOW_LOADING: {
      const std::string seconds = Text(ParseData(code, data), "second");
      int shown = 0;
      try {
        // The seconds must come as text: "5" gives 5, while the number 5 reads as "" and throws,
        // as does a missing key. A value too large for an int also ends in the exception below.
        shown = std::stoi(seconds);
      } catch (const std::exception&) {
        throw platform::JavaException("java.lang.NumberFormatException in operation 12");
      }
      LoadingView::Show(shown);
      return "";
    }
    case HIDE_LOADING:
      if (auto* view = views::Overlay().FindBelow<LoadingView>()) view->Hide();
      return "";
    case USER_INFO:
      // Parsed only so that unreadable data throws; the text is kept just as it came.
      ParseData(code, data);
      userInfo_ = data;
      return "";
    case OPEN_ACCOUNT_MENU:
      OpenAccountMenu(data);
      return "";
    case DELETE_ANSWER:
      // Without a menu to receive it, the answer is ignored.
      if (accountMenu_) accountMenu_->OnDeleted(data);
      return "";
    case SWITCH_ANSWER:
      if (accountMenu_) accountMenu_->OnSwitched(data);
      return "";
    case BIND_ANSWER:
      if (accountMenu_) accountMenu_->OnBound(data);
      return "";
    case NOTIFICATIONS_GRANTED:
      return notificationsAllowed_ ? "1" : "0";
    case ASK_NOTIFICATIONS:
      AskForNotifications();
      return "";
    // Without a part of the phone that serves them, no native or web advertisement ever fills.
    case NATIVE_READY:
    case H5_READY:
    case H5_REVENUE:
      return "0";
    case LOAD_NATIVE:
    case SHOW_NATIVE:
    case REMOVE_NATIVE:
    case SHOW_H5_INTERSTITIAL:
    case SHOW_H5_REWARDED:
      return "";
    default:
      // The Java layer's switch has no such case, and its method answers null.
      return std::nullopt;
  }
}

void NativeLayer::SignIn(const std::string& data) {
  const std::string channel = Text(ParseData(LOGIN, data), "loginType");
  // Captures the channel by value, because a button of the sheet may call this after `SignIn` has
  // returned. Only code 0 adds the account's fields to the reply.
  auto answer = [this, channel](int code, std::string msg) {
    Json reply = {{"channelName", channel}, {"code", code}, {"msg", std::move(msg)}};
    if (code == 0) {
      std::string& account = channelAccounts_[channel];
      // The first use of a channel creates an empty entry, which marks an account still to be
      // made. Its id is then stored, so later sign-ins on that channel give the same id, while
      // `idToken` is drawn anew each time.
      if (account.empty()) {
        account = RandomHex(21);
        Store();
      }
      reply.update({{"id", account},
                    {"displayName", "Sandbox " + ChannelCaption(channel) + " User"},
                    {"email", "player." + account.substr(0, 6) + "@example.com"},
                    {"idToken", RandomHex(48)},
                    {"photoUrl", ""}});
    }
    Reply(LOGIN_DONE, reply.dump());
  };
  // The three fixed answers reply without a sheet, with codes 0, 1 and -1. `Ask` goes on to the
  // sheet, whose buttons send 0 or 1.
  switch (signIn_) {
    case SignInAnswer::Accept:
      return answer(0, "success");
    case SignInAnswer::Cancel:
      return answer(1, "cancel");
    case SignInAnswer::Fail:
      return answer(-1, "sign-in failed");
    case SignInAnswer::Ask:
      break;
  }
  const std::string caption = ChannelCaption(channel);
  views::ShowSheet(
      "NativeSignIn", "Sign in with " + caption, "Choose the account that Quillmoor may use.",
      {{"Continue with " + caption, views::Look::Filled, [answer] { answer(0, "success"); }},
       {"Cancel", views::Look::Outlined, [answer] { answer(1, "cancel"); }}});
}

void NativeLayer::OpenAccountMenu(const std::string& data) {
  // Parsed before the old menu is touched: unreadable data throws and leaves that menu open.
  const Json user = ParseData(OPEN_ACCOUNT_MENU, data);
  // The old menu is destroyed without its `Close`, so the app gets no closing reply for it.
  if (accountMenu_) accountMenu_->object().Destroy();
  const auto found = user.find("loginType");
  AccountMenu::User shown{
      .loginType = found != user.end() && found->is_number_integer() ? found->get<int>() : 0,
      .userId = Text(user, "userID"),
      .nickName = Text(user, "nickName"),
      .email = Text(user, "email")};
  accountMenu_ = AccountMenu::Open(
      std::move(shown), [this](int code, std::string reply) { Reply(code, std::move(reply)); });
}

void NativeLayer::AskForNotifications() {
  // No reply is sent: the choice is only stored, and the app reads it as "1" or "0" through
  // `NOTIFICATIONS_GRANTED`.
  auto choose = [this](bool allowed) {
    notificationsAllowed_ = allowed;
    Store();
  };
  views::ShowSheet("Notifications", "Allow notifications?",
                   "Quillmoor would like to send you notifications.",
                   {{"Allow", views::Look::Filled, [choose] { choose(true); }},
                    {"Don't allow", views::Look::Outlined, [choose] { choose(false); }}});
}

void NativeLayer::AskForReview() {
  // Both buttons send the same reply, so the app learns that the sheet is done but not what was
  // chosen.
  auto done = [this] { Reply(REVIEW_DONE, ""); };
  views::ShowSheet(
      "Review", "Enjoying Quillmoor?",
      "Tell others what you think on the store. Nothing is sent from the sandbox.",
      {{"Rate five stars", views::Look::Filled, done}, {"Not now", views::Look::Outlined, done}});
}

void NativeLayer::Load() {
  // `at` and `get` throw on a missing key or a wrong type, possibly after an earlier member was
  // set. That is why the branch below resets all three.
  const bool read = engine::ReadKeptJson(file_, [this](const Json& saved) {
    deviceId_ = saved.at("gaid").get<std::string>();
    channelAccounts_ = saved.at("accounts").get<std::map<std::string, std::string>>();
    notificationsAllowed_ = saved.at("notifications").get<bool>();
  });
  if (!read) {
    // A new phone, or one whose file was damaged: it takes a new advertising id.
    const std::string hex = RandomHex(32);
    // Splits the 32 hex digits into groups of 8, 4, 4, 4 and 12.
    deviceId_ = fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4),
                            hex.substr(16, 4), hex.substr(20));
    channelAccounts_.clear();
    notificationsAllowed_ = false;
    // Stored at once, so that the next launch finds the same id.
    Store();
  }
}

void NativeLayer::Store() const {
  const Json saved = {{"gaid", deviceId_},
                      {"accounts", channelAccounts_},
                      {"notifications", notificationsAllowed_}};
  try {
    // A failure is only logged; the state in memory stays in use for this run.
    engine::ReplaceFile(file_, saved.dump(2));
  } catch (const std::exception& error) {
    engine::Log::Warning("The native layer could not keep its state: {}", error.what());
  }
}

}  // namespace sandbox
