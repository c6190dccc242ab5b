/*
 * Translates between the native layer's JSON texts and the SDK's records. Each Parse checks that
 * the text is a JSON object, then reads its fields one at a time into a fresh record, so a missing
 * key keeps the default and an unreadable value throws instead of returning a half-filled record.
 * In the other direction, the account records are written with their enums as numbers. GetDeviceId
 * is the one part with lasting state: it keeps the id it had to choose in the preferences.
 */
#include "sdk/core/native/kelm_native_records.h"

#include <optional>
#include <type_traits>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/core/native/kelm_device_ids.h"

namespace Kelm {

using Json = nlohmann::ordered_json;

namespace {

// Holds the id chosen when the phone gave no usable one; a usable advertising id is returned
// without being saved. Renaming the key would make installations lose their saved id.
constexpr const char* SAVED_GAID = "android_gaid";

// Valid JSON that is not an object, such as [] or 12, is refused too, since the fields are looked
// up by key.
Json ParseObject(std::string_view text, const char* record) {
  Json json = engine::TryParseJson(text);
  if (!json.is_object()) throw KelmFormatException(fmt::format("the reply is no {}", record));
  return json;
}

/// Reads one field where the key is there; a value of another type fails the whole record, and so
/// does a number out of the field's range, which the library's conversion would wrap into it.
template <class T>
void Read(const Json& json, const char* key, T& field, const char* record) {
  // A missing key is fine, but a key with null is not: a text field given null fails the record.
  const auto found = json.find(key);
  if (found == json.end()) return;
  bool readable = true;
  // bool counts as an integral type, yet std::in_range does not accept it, so it takes the other
  // branch, where 1 in place of true is refused.
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    const std::optional<int64_t> number = engine::Int64Of(*found);
    // For an int field, 3000000000 fits the 64-bit number but not the field, so it is refused
    // instead of becoming -1294967296.
    readable = number && std::in_range<T>(*number);
    if (readable) field = static_cast<T>(*number);
  } else {
    try {
      // Floating-point fields accept whole numbers here, so a revenue of 2 reads as 2.0.
      found->get_to(field);
    } catch (const Json::exception&) {
      readable = false;
    }
  }
  if (!readable) {
    // Replaces the library's exception with one that names the field and the record but not the
    // value.
    throw KelmFormatException(
        fmt::format("the field \"{}\" of the {} is not readable", key, record));
  }
}

Json UserInfoObject(const UserInfo& user) {
  return {{"loginType", static_cast<int>(user.loginType)},
          {"otherLoginType", static_cast<int>(user.otherLoginType)},
          {"userID", user.userID},
          {"token", user.token},
          {"email", user.email},
          {"nickName", user.nickName},
          {"photoUrl", user.photoUrl},
          {"firstLogin", user.firstLogin}};
}

// A missing user is written as a blank record, so "userInfo" is an object in every reply that
// holds it.
Json UserInfoObject(const std::shared_ptr<UserInfo>& user) {
  return user ? UserInfoObject(*user) : UserInfoObject(UserInfo{});
}

}  // namespace

// A reply without "code" keeps 0, which the bridge takes for success.
RspLogin RspLogin::Parse(std::string_view text) {
  constexpr const char* RECORD = "RspLogin";
  const Json json = ParseObject(text, RECORD);
  RspLogin rsp;
  Read(json, "channelName", rsp.channelName, RECORD);
  Read(json, "code", rsp.code, RECORD);
  Read(json, "msg", rsp.msg, RECORD);
  Read(json, "email", rsp.email, RECORD);
  Read(json, "displayName", rsp.displayName, RECORD);
  Read(json, "id", rsp.id, RECORD);
  Read(json, "familyName", rsp.familyName, RECORD);
  Read(json, "givenName", rsp.givenName, RECORD);
  Read(json, "idToken", rsp.idToken, RECORD);
  Read(json, "photoUrl", rsp.photoUrl, RECORD);
  Read(json, "serverAuthCode", rsp.serverAuthCode, RECORD);
  Read(json, "accountName", rsp.accountName, RECORD);
  Read(json, "accountType", rsp.accountType, RECORD);
  return rsp;
}

RspGaid RspGaid::Parse(std::string_view text) {
  constexpr const char* RECORD = "RspGaid";
  const Json json = ParseObject(text, RECORD);
  RspGaid rsp;
  Read(json, "gaid", rsp.gaid, RECORD);
  Read(json, "code", rsp.code, RECORD);
  Read(json, "msg", rsp.msg, RECORD);
  return rsp;
}

// A usable advertising id wins even over a saved one. Otherwise, take a gaid starting with "0000",
// nothing saved and no attribution id: a new id is made and saved, and the next call finds it and
// returns the same.
std::string RspGaid::GetDeviceId() const {
  if (!gaid.empty() && code == 0 && !gaid.starts_with("0000")) return gaid;
  std::string id = KelmTools::GetPrefsString(SAVED_GAID);
  if (id.empty()) {
    id = AttributionDeviceId();
    // Only the attribution id is tested for the "0000" start; a saved id is taken as it is.
    if (id.empty() || id.starts_with("0000")) id = NewDeviceId();
  }
  KelmTools::SavePrefsString(SAVED_GAID, id);
  // The advertising id identifies the phone, so the log only says whether there was one.
  KelmDebugger::LogError(
      fmt::format("[gaid] gaid {} code {} msg {}", gaid.empty() ? "none" : "given", code, msg));
  return id;
}

RspAccountMenu RspAccountMenu::Parse(std::string_view text) {
  constexpr const char* RECORD = "RspAccountMenu";
  const Json json = ParseObject(text, RECORD);
  RspAccountMenu rsp;
  Read(json, "isSwitchAccount", rsp.isSwitchAccount, RECORD);
  Read(json, "isDelAccount", rsp.isDelAccount, RECORD);
  Read(json, "userId", rsp.userId, RECORD);
  return rsp;
}

RspBindAccount RspBindAccount::Parse(std::string_view text) {
  constexpr const char* RECORD = "RspBindAccount";
  const Json json = ParseObject(text, RECORD);
  RspBindAccount rsp;
  Read(json, "loginType", rsp.loginType, RECORD);
  Read(json, "bindType", rsp.bindType, RECORD);
  Read(json, "userId", rsp.userId, RECORD);
  return rsp;
}

// A reply without "currency" keeps "USD", so its amounts then count as dollars.
NativeCallback NativeCallback::Parse(std::string_view text) {
  constexpr const char* RECORD = "NativeCallback";
  const Json json = ParseObject(text, RECORD);
  NativeCallback rsp;
  Read(json, "code", rsp.code, RECORD);
  Read(json, "revenue", rsp.revenue, RECORD);
  Read(json, "ecpm", rsp.ecpm, RECORD);
  Read(json, "currency", rsp.currency, RECORD);
  Read(json, "placement", rsp.placement, RECORD);
  Read(json, "networkFirm", rsp.networkFirm, RECORD);
  Read(json, "networkPlacementId", rsp.networkPlacementId, RECORD);
  Read(json, "adUnitIdentifier", rsp.adUnitIdentifier, RECORD);
  Read(json, "adFormat", rsp.adFormat, RECORD);
  Read(json, "call", rsp.call, RECORD);
  Read(json, "msg", rsp.msg, RECORD);
  return rsp;
}

// Each line after the first starts with a space, which sets the fields off below the code in the
// log.
std::string NativeCallback::ToString() const {
  return fmt::format(
      "code:{}\n ecpm:{}\n currency:{}\n placement:{}\n networkFirm:{}\n networkPlacementId:{}\n "
      "adUnitIdentifier:{}\n adFormat:{}\n call:{}\n msg:{}",
      code, ecpm, currency, placement, networkFirm, networkPlacementId, adUnitIdentifier, adFormat,
      call, msg);
}

RspH5AdEvent RspH5AdEvent::Parse(std::string_view text) {
  constexpr const char* RECORD = "RspH5AdEvent";
  const Json json = ParseObject(text, RECORD);
  RspH5AdEvent rsp;
  // The value has to be a JSON string; a nested object under this key fails the record.
  Read(json, "eventValue", rsp.eventValue, RECORD);
  return rsp;
}

AdInfo AdInfo::Parse(std::string_view text) {
  constexpr const char* RECORD = "AdInfo";
  const Json json = ParseObject(text, RECORD);
  AdInfo rsp;
  Read(json, "eventName", rsp.eventName, RECORD);
  // A float takes the library's conversion and has no range check, unlike Time below.
  Read(json, "ad_ecpm", rsp.ad_ecpm, RECORD);
  Read(json, "ad_id", rsp.ad_id, RECORD);
  Read(json, "ad_platform", rsp.ad_platform, RECORD);
  // Time is an int: 1700000000 is read, while 1700000000000 is out of range and fails the whole
  // record.
  Read(json, "Time", rsp.Time, RECORD);
  return rsp;
}

// dump throws when a text is not valid UTF-8, and this holds for the two writers below as well.
std::string UserInfoJson(const UserInfo& user) { return UserInfoObject(user).dump(); }

std::string LoginInfoJson(const LoginInfo& login) {
  // The status travels as the enum's number, so renumbering KelmLoginStatus would change what the
  // native layer receives.
  Json json = {{"loginStatus", static_cast<int>(login.loginStatus)},
               {"loginMsg", login.loginMsg},
               {"userInfo", UserInfoObject(login.userInfo)},
               {"userIDs", login.userIDs}};
  return json.dump();
}

std::string BindInfoJson(const BindInfo& bind) {
  // Has the same shape as the sign-in record, with its own keys for the status and the message.
  Json json = {{"bindStatus", static_cast<int>(bind.bindStatus)},
               {"bindMsg", bind.bindMsg},
               {"userInfo", UserInfoObject(bind.userInfo)},
               {"userIDs", bind.userIDs}};
  return json.dump();
}

}  // namespace Kelm
