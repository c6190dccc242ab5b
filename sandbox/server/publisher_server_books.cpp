/*
 * Loads the server's JSON records from one file, writes them back whole, and reads loosely typed
 * request parameters. A change is made on a copy of `records` and handed to `Keep`. Nothing here
 * locks `mutex`, so callers hold it from their first read until `Keep` returns.
 */
#include "sandbox/server/publisher_server_books.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fmt/core.h>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/kept_json.h"

namespace sandbox {

using Json = nlohmann::ordered_json;

namespace {

/// The books' parts, each a JSON object keyed by id.
constexpr std::array<const char*, 3> PARTS = {"users", "bindings", "orders"};
constexpr uint64_t FIRST_USER = 100001;

}  // namespace

PublisherServer::Books::Books(std::filesystem::path path) : file(std::move(path)) {
  records = Json::object();
  engine::ReadKeptJson(file, [this](const Json& read) {
    if (!read.is_object()) throw std::invalid_argument("it holds no JSON object");
    // A part of another kind would otherwise be started afresh and written over at the next change.
    for (const char* part : PARTS) {
      if (read.contains(part) && !read[part].is_object()) {
        throw std::invalid_argument(fmt::format("its {} are no JSON object", part));
      }
    }
    // The parser stores 7 as unsigned, -5 as a signed integer and 1.5 as a float, so only the
    // first passes; -5 gives "its next user is -5, below zero".
    if (read.contains("next_user") && !read["next_user"].is_number_unsigned()) {
      const Json& next = read["next_user"];
      throw std::invalid_argument(
          next.is_number_integer()
              ? fmt::format("its next user is {}, below zero", next.get<int64_t>())
              : fmt::format("its next user is a JSON {}, not a whole number", next.type_name()));
    }
    // Assigned only after every check, so a rejected file leaves `records` the empty object set
    // above.
    records = read;
  });
  // Fills the gaps, so that later code can index any part without testing for it.
  for (const char* part : PARTS) {
    if (!records.contains(part)) records[part] = Json::object();
  }
  if (!records.contains("next_user")) records["next_user"] = FIRST_USER;
}

void PublisherServer::Books::Keep(Json next) {
  // Invalid UTF-8 is written as the replacement character; the default handler would throw.
  // Writing comes first, so a throw leaves `records` as it was.
  engine::ReplaceFile(file, next.dump(2, ' ', false, Json::error_handler_t::replace) + '\n');
  records = std::move(next);
}

std::string TextParam(const Json& params, const char* key) {
  const auto value = params.find(key);
  if (value == params.end() || value->is_null()) return "";
  // `dump` would put quotes round a string, so only other kinds go through it: 12 gives "12", true
  // gives "true".
  return value->is_string() ? value->get<std::string>() : value->dump();
}

std::optional<int> IntParam(const Json& params, const char* key) {
  const auto value = params.find(key);
  if (value == params.end()) return std::nullopt;
  if (value->is_number()) return engine::IntOf(*value);
  if (!value->is_string()) return std::nullopt;
  const auto& text = value->get_ref<const std::string&>();
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The `end` test refuses "12abc", and `error` refuses "3000000000", which overflows an int. "-3"
  // passes, but "+3" and " 3" do not.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return number;
}

}  // namespace sandbox
