#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/core/kelm_singleton.h"

namespace Kelm {

/// The SDK's client of the publisher's server. Every request is a POST of the caller's parameters,
/// the SDK's base parameters and a signature, enciphered into the "params" header; every reply is
/// the enciphered JSON of a `Response`. Callbacks run on the main thread, once per request.
class KelmServer : public KelmSingleton<KelmServer> {
 public:
  /// A request's parameters: a JSON object, whose insertion order is the order sent. Null stands
  /// for none.
  using Parameters = nlohmann::ordered_json;
  using Headers = std::vector<std::pair<std::string, std::string>>;

  /// The server's reply.
  template <class T>
  struct Response {
    int code = -1;
    std::string msg;
    T data{};
  };

  /// The data of a reply that the caller does not read.
  struct NoData {};

  struct SensitiveDataInfo {
    bool has_sensitive = false;
    /// The checked text as the server would show it.
    std::string content;
  };

  /// The server's verdict on a store order.
  struct DataInfo {
    std::string environment;
    int illegal_order = -1;
    std::string illegal_msg;
  };

  struct ServerBackLoginInfo {
    std::string user_id;
    std::string token;
    int user_type = 0;
    int first_login = 0;
    std::string display_name;
    std::string photo_url;
    std::string email;
  };

  struct ServerBackBindInfo {
    std::string user_id;
    std::string token;
    std::vector<std::string> user_ids;
  };

  struct ServerBackUserDetailInfo {
    std::string nickname;
    std::string avatar;
    std::string province;
    std::string city;
    std::string uid;
    std::string email;
  };

  template <class T>
  using Callback = std::function<void(int code, std::string msg, T data)>;

  /// The server's address, without a trailing "/", and the key and salt that it shares with the
  /// SDK: the app's settings.
  static const std::string& BASE_URL();
  static const std::string& XXTEA_KEY();
  static const std::string& secretKey();

  /// The MD5 digest of a text's ASCII bytes, in 32 lower-case hexadecimal digits.
  static std::string GetMD5Hash(std::string_view text);

  /// Sends one request; `callback` runs once, on a later frame, with the reply's code, message and
  /// data, or with -1, the reason and an empty record when the exchange or the reply fails.
  template <class T>
  void Post(const std::string& path, const Parameters& parameters, Callback<T> callback,
            const Headers* headers = nullptr) {
    if (!callback) throw std::invalid_argument("A request to the server needs a callback");
    PostReply(path, parameters, headers,
              [callback = std::move(callback)](int code, std::string msg,
                                               const nlohmann::ordered_json* data) {
                T record{};
                if (data) ReadData(*data, record);
                callback(code, std::move(msg), std::move(record));
              });
  }

  void VerifyPurchase(const Parameters& parameters, Callback<DataInfo> callback);
  void CheckOrder(const Parameters& parameters, Callback<DataInfo> callback);
  void CheckSensitiveWords(const Parameters& parameters, Callback<SensitiveDataInfo> callback);

  // The steps of a request.

  /// Adds each base parameter whose key the map lacks, in a fixed order.
  static void AddBaseParameters(Parameters& parameters);
  /// Sets "sign" to the digest of the salt and eight of the parameters.
  static void EncryptionParameters(Parameters& parameters);
  /// Compact, in the map's order, with every character outside printable ASCII escaped.
  static std::string ConvertDictionaryToJson(const Parameters& parameters);
  /// Lower-case hexadecimal text of the enciphered text.
  static std::string EncryptRequestBody(std::string_view text);
  /// Throws `std::invalid_argument` for text that is no hexadecimal, or that does not decipher.
  static std::string DecryptResponseBody(std::string_view text);

  // How a reply's data is read: fields of the wrong kind keep their initial value.

  static void ReadData(const nlohmann::ordered_json& json, NoData& data);
  static void ReadData(const nlohmann::ordered_json& json, SensitiveDataInfo& data);
  static void ReadData(const nlohmann::ordered_json& json, DataInfo& data);
  static void ReadData(const nlohmann::ordered_json& json, ServerBackLoginInfo& data);
  static void ReadData(const nlohmann::ordered_json& json, ServerBackBindInfo& data);
  static void ReadData(const nlohmann::ordered_json& json, ServerBackUserDetailInfo& data);

 private:
  using ReplyStep = std::function<void(int code, std::string msg, const nlohmann::ordered_json*)>;

  void PostReply(const std::string& path, const Parameters& parameters, const Headers* headers,
                 ReplyStep reply);
};

}  // namespace Kelm
