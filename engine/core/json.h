#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// Every JSON text that the program reads, from its own files, the phone's and the servers', goes
// through these.

namespace engine {

/// The deepest that arrays and objects may nest in a text that is read. Copying, comparing and
/// writing a value recurse once a level, so a text nested far deeper would overflow the stack;
/// nothing that the program keeps or is sent comes near it.
inline constexpr size_t MAX_JSON_DEPTH = 100;

/// Reads JSON text. A text that is not JSON, or nests deeper than `MAX_JSON_DEPTH`, throws
/// `nlohmann::ordered_json::parse_error`, whose message names the byte and quotes nothing of the
/// text, which may hold keys or tokens.
nlohmann::ordered_json ParseJson(std::string_view text);

/// The same, but a text that can't be read gives a discarded value.
nlohmann::ordered_json TryParseJson(std::string_view text);

/// The value when it is a whole number that the type holds, also when it is written as a real
/// (1.0 is 1). A library's own conversion would wrap a number out of range into one in range.
std::optional<int> IntOf(const nlohmann::ordered_json& value);
std::optional<int64_t> Int64Of(const nlohmann::ordered_json& value);

}  // namespace engine
