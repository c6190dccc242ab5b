#include "sdk/core/kelm_server.h"

#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <strings.h>

#include "engine/core/json.h"
#include "platform/analytics.h"
#include "platform/phone.h"
#include "sdk/core/kelm_convert_utils.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_extensions.h"
#include "sdk/core/kelm_md5.h"
#include "sdk/core/kelm_request_handler.h"
#include "sdk/core/kelm_save_store_manager.h"
#include "sdk/core/kelm_sdk_settings.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_time_tools.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/core/kelm_xxtea.h"
#include "sdk/core/native/kelm_device_ids.h"

namespace Kelm {
namespace {

using Json = nlohmann::ordered_json;

/// The app as the server knows it; the build names both.
constexpr const char* APP_VERSION_TEXT = QUILLMOOR_VERSION;
constexpr const char* APP_PRODUCT_NAME = QUILLMOOR_PRODUCT_NAME;
/// The platform that the SDK runs on, for the "unity-platform" header.
constexpr const char* PLATFORM_NAME = "Android";

/// The parameters that the signature covers, each after its label, in this order.
constexpr std::pair<const char*, const char*> SIGNED[] = {
    {"platform=", "platform"},
    {"packagename=", "package_name"},
    {"channel=", "channel"},
    {"appversion=", "app_version"},
    {"appversioncode=", "app_version_code"},
    {"language=", "language"},
    {"ip=", "ip"},
    {"ts=", "ts"},
};

std::string DistinctId() {
  platform::Analytics* analytics = platform::CurrentPhone().analytics;
  return analytics ? analytics->DistinctId() : "";
}

std::string Stored(const char* key) { return KelmSaveStoreManager::Instance().LoadSimpleData(key); }

/// A value as the signature reads it.
std::string TextOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_null()) return "";
  return value.dump();
}

bool SameName(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

void SetHeader(KelmServer::Headers& headers, const std::string& name, const std::string& value) {
  for (auto& header : headers) {
    if (SameName(header.first, name)) {
      header.second = value;
      return;
    }
  }
  headers.emplace_back(name, value);
}

void AddHeaderIfMissing(KelmServer::Headers& headers, const std::string& name,
                        const std::string& value) {
  for (const auto& header : headers) {
    if (SameName(header.first, name)) return;
  }
  headers.emplace_back(name, value);
}

template <class T>
void Field(const Json& json, const char* key, T& field) {
  const auto value = json.find(key);
  if (value == json.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (value->is_string()) field = value->template get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (value->is_boolean()) field = value->template get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    // A number out of range keeps the initial value, so that such a reply fails.
    if (const std::optional<int> number = engine::IntOf(*value)) field = *number;
  } else {
    if (!value->is_array()) return;
    field.clear();
    for (const Json& item : *value) {
      if (item.is_string()) field.push_back(item.template get<std::string>());
    }
  }
}

/// A reply that can't be read: why, in words of our own, since a parser's words quote the reply.
struct Undecodable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Decoded {
  int code = -1;
  std::string msg;
  Json data;
};

Decoded Decode(const std::string& text) {
  std::string plain;
  try {
    plain = KelmServer::DecryptResponseBody(text);
  } catch (const std::invalid_argument& error) {
    throw Undecodable(error.what());
  }
  Json reply = engine::TryParseJson(plain);
  if (reply.is_discarded()) throw Undecodable("The reply is not JSON");
  if (!reply.is_object()) throw Undecodable("The reply is not a JSON object");
  Decoded decoded;
  Field(reply, "code", decoded.code);
  Field(reply, "msg", decoded.msg);
  if (const auto data = reply.find("data"); data != reply.end() && data->is_object()) {
    decoded.data = std::move(*data);
  }
  return decoded;
}

}  // namespace

const std::string& KelmServer::BASE_URL() { return KelmSdkSettings::Current().baseUrl; }
const std::string& KelmServer::XXTEA_KEY() { return KelmSdkSettings::Current().xxteaKey; }
const std::string& KelmServer::secretKey() { return KelmSdkSettings::Current().secretKey; }

std::string KelmServer::GetMD5Hash(std::string_view text) { return Md5Text(text); }

void KelmServer::VerifyPurchase(const Parameters& parameters, Callback<DataInfo> callback) {
  Post<DataInfo>("/pnex/report/iap", parameters, std::move(callback));
}

void KelmServer::CheckOrder(const Parameters& parameters, Callback<DataInfo> callback) {
  Post<DataInfo>("/pnex/iap/check-order", parameters, std::move(callback));
}

void KelmServer::CheckSensitiveWords(const Parameters& parameters,
                                     Callback<SensitiveDataInfo> callback) {
  Post<SensitiveDataInfo>("/vqt/user/censor-text", parameters, std::move(callback));
}

void KelmServer::AddBaseParameters(Parameters& parameters) {
  const std::string deviceId = KelmTools::GetPrefsString("DeviceID");
  const std::string userId = KelmTools::GetPrefsString("UserID");
  const std::string adid = AttributionDeviceId();
  const std::pair<const char*, Json> base[] = {
      {"unity_sdk_version", "3.0.2"},
      {"package_name", KelmStaticParams::Current().BundleID},
      {"platform", "android"},
      {"platform_os", "android"},
      {"channel", "googleplay"},
      {"device_type", "Android"},
      {"platform_channel", "gp"},
      {"app_version", APP_VERSION_TEXT},
      {"app_version_code", ""},
      {"language", "ZH"},
      {"ip", ""},
      {"device_id", deviceId},
      {"adjust_adid", adid},
      {"app_u8id", ""},
      {"app_name", APP_PRODUCT_NAME},
      {"model", ""},
      {"screen_size", ""},
      {"network_type", ""},
      {"ua", ""},
      {"idfa", ""},
      {"idfv", ""},
      {"gaid", deviceId},
      {"oaid", ""},
      {"android_id", ""},
      {"adid", adid},
      {"fire_adid", ""},
      {"ad_network", Stored("ADJUST_NETWORK")},
      {"campaign", Stored("ADJUST_CAMPAIGN")},
      {"adgroup", Stored("ADJUST_ADGROUP")},
      {"creative", Stored("ADJUST_CREATIVE")},
      {"referrer", ""},
      {"memory", ""},
      {"memory_usage", ""},
      {"country", ""},
      {"user_id", userId},
      {"user_type", KelmTools::GetPrefsInt("UserType", 0)},
      {"ss_distinct_id", DistinctId()},
      {"ss_account_id", userId},
      {"ts", std::to_string(KelmTimeTools::GetCurrentTimestamp())},
  };
  for (const auto& [key, value] : base) KelmExtensions::AddIfNotExists(parameters, key, value);
}

void KelmServer::EncryptionParameters(Parameters& parameters) {
  std::string text = secretKey();
  for (const auto& [label, key] : SIGNED) {
    text += label;
    if (const auto value = parameters.find(key); value != parameters.end()) text += TextOf(*value);
  }
  parameters["sign"] = GetMD5Hash(text);
}

std::string KelmServer::ConvertDictionaryToJson(const Parameters& parameters) {
  const std::string dumped =
      parameters.dump(-1, ' ', /*ensure_ascii=*/true, Json::error_handler_t::replace);
  // Every character outside printable ASCII goes as a \u escape, but the dump above leaves DEL as
  // it is and writes five control characters in their short forms. A backslash in its output
  // always starts an escape, so each escape is read whole.
  std::string json;
  json.reserve(dumped.size());
  for (size_t at = 0; at < dumped.size(); ++at) {
    const char c = dumped[at];
    if (c == '\x7f') {
      json += "\\u007f";
    } else if (c != '\\' || at + 1 == dumped.size()) {
      json += c;
    } else {
      const char escaped = dumped[++at];
      switch (escaped) {
        case 'b':
          json += "\\u0008";
          break;
        case 't':
          json += "\\u0009";
          break;
        case 'n':
          json += "\\u000a";
          break;
        case 'f':
          json += "\\u000c";
          break;
        case 'r':
          json += "\\u000d";
          break;
        default:
          json += c;
          json += escaped;
      }
    }
  }
  return json;
}

std::string KelmServer::EncryptRequestBody(std::string_view text) {
  return KelmConvertUtils::BytesToHexString(KelmXXTEA::Encrypt(text, XXTEA_KEY()), false);
}

std::string KelmServer::DecryptResponseBody(std::string_view text) {
  const std::string bytes = KelmConvertUtils::HexStringToBytes(text);
  std::optional<std::string> plain = KelmXXTEA::Decrypt(bytes, XXTEA_KEY());
  if (!plain) throw std::invalid_argument("The reply does not decipher with the key");
  return std::move(*plain);
}

void KelmServer::PostReply(const std::string& path, const Parameters& parameters,
                           const Headers* headers, ReplyStep reply) {
  if (!parameters.is_null() && !parameters.is_object()) {
    throw std::invalid_argument("The parameters of a request must be a JSON object");
  }
  Parameters map = parameters.is_null() ? Parameters::object() : parameters;
  AddBaseParameters(map);
  EncryptionParameters(map);

  Headers sent = headers ? *headers : Headers();
  SetHeader(sent, "params", EncryptRequestBody(ConvertDictionaryToJson(map)));
  SetHeader(sent, "encrypt", "true");
  AddHeaderIfMissing(sent, "Is-Dev", "0");
  AddHeaderIfMissing(sent, "unity-platform", PLATFORM_NAME);

  KelmDebugger::LogDebug(fmt::format("[server] request {}", path));
  KelmRequestHandler::Instance().SendPostRequest(
      BASE_URL() + path, "", sent,
      [path, reply = std::move(reply)](int code, const std::string& text) {
        if (code != 0) {
          KelmDebugger::LogError(fmt::format("[server] {} failed, code {}", path, code));
          return reply(code, text, nullptr);
        }
        Decoded decoded;
        try {
          decoded = Decode(text);
        } catch (const Undecodable& error) {
          KelmDebugger::LogError(
              fmt::format("[server] Data conversion exception。{} ({})", error.what(), path));
          return reply(-1, "Data conversion exception", nullptr);
        }
        KelmDebugger::LogDebug(fmt::format("[server] {} answered, code {}", path, decoded.code));
        reply(decoded.code, std::move(decoded.msg),
              decoded.data.is_null() ? nullptr : &decoded.data);
      });
}

void KelmServer::ReadData(const Json&, NoData&) {}

void KelmServer::ReadData(const Json& json, SensitiveDataInfo& data) {
  Field(json, "has_sensitive", data.has_sensitive);
  Field(json, "content", data.content);
}

void KelmServer::ReadData(const Json& json, DataInfo& data) {
  Field(json, "environment", data.environment);
  Field(json, "illegal_order", data.illegal_order);
  Field(json, "illegal_msg", data.illegal_msg);
}

void KelmServer::ReadData(const Json& json, ServerBackLoginInfo& data) {
  Field(json, "user_id", data.user_id);
  Field(json, "token", data.token);
  Field(json, "user_type", data.user_type);
  Field(json, "first_login", data.first_login);
  Field(json, "display_name", data.display_name);
  Field(json, "photo_url", data.photo_url);
  Field(json, "email", data.email);
}

void KelmServer::ReadData(const Json& json, ServerBackBindInfo& data) {
  Field(json, "user_id", data.user_id);
  Field(json, "token", data.token);
  Field(json, "user_ids", data.user_ids);
}

void KelmServer::ReadData(const Json& json, ServerBackUserDetailInfo& data) {
  Field(json, "nickname", data.nickname);
  Field(json, "avatar", data.avatar);
  Field(json, "province", data.province);
  Field(json, "city", data.city);
  Field(json, "uid", data.uid);
  Field(json, "email", data.email);
}

}  // namespace Kelm
