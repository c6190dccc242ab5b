#pragma once

// What the publisher server's source files share; nothing outside them includes this.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sandbox/server/publisher_server.h"

namespace sandbox {

struct PublisherServer::Reply {
  int code = 0;
  std::string msg;
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
};

/// The records that outlast a launch, {"users", "bindings", "orders", "next_user"}, and what the
/// server's threads share.
struct PublisherServer::Books {
  explicit Books(std::filesystem::path file);

  /// Replaces the file with `next` and then keeps it; throws `std::runtime_error` and keeps the
  /// old records when the file can't be replaced.
  void Keep(nlohmann::ordered_json next);

  std::filesystem::path file;
  /// Guards `records`. Hold it from reading the records to keeping the change.
  std::mutex mutex;
  nlohmann::ordered_json records;

  std::mutex silenceMutex;
  std::condition_variable silenceEnds;
  bool stopping = false;
};

/// The digest that a request's "sign" must equal.
std::string ExpectedSignature(const nlohmann::ordered_json& params, std::string_view secretKey);

/// A parameter as text: "" when it is absent, a number in decimal.
std::string TextParam(const nlohmann::ordered_json& params, const char* key);
/// A whole number, also written as text; empty when it is absent or no whole number.
std::optional<int> IntParam(const nlohmann::ordered_json& params, const char* key);

}  // namespace sandbox
