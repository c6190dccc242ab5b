#include "engine/core/json.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::ordered_json;

/// The offset of the bracket that nests too deep, or none. Brackets inside strings don't count;
/// a text that is not JSON at all is left to the parser.
std::optional<size_t> TooDeepAt(std::string_view text) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > MAX_JSON_DEPTH) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::nullopt;
}

[[noreturn]] void Refuse(int id, size_t byte, const char* why) {
  throw ordered_json::parse_error::create(id, byte, why, nullptr);
}

template <class Integer>
std::optional<Integer> WholeNumber(const ordered_json& value) {
  using Limits = std::numeric_limits<Integer>;
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number <= static_cast<uint64_t>(Limits::max())) return static_cast<Integer>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (number >= Limits::min() && number <= Limits::max()) return static_cast<Integer>(number);
  } else if (value.is_number_float()) {
    // A whole number written as a real, such as 1.0, is that number. The bounds are powers of two,
    // which a double holds exactly; the upper one is the first number beyond the type.
    const auto number = value.get<double>();
    const double beyond = std::ldexp(1.0, Limits::digits);
    if (std::trunc(number) == number && number >= -beyond && number < beyond) {
      return static_cast<Integer>(number);
    }
  }
  return std::nullopt;
}

/// Reads a text only to learn the byte at which it fails.
class FailureAt final : public nlohmann::json_sax<ordered_json> {
 public:
  size_t byte = 0;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(size_t at, const std::string&, const ordered_json::exception&) override {
    byte = at;
    return false;
  }
};

}  // namespace

ordered_json ParseJson(std::string_view text) {
  if (const auto at = TooDeepAt(text)) Refuse(101, *at + 1, "the text nests too deep");
  try {
    return ordered_json::parse(text);
  } catch (const ordered_json::parse_error& error) {
    // The parser's own message quotes what it read last.
    Refuse(error.id, error.byte, "the text is not JSON");
  } catch (const ordered_json::out_of_range&) {
    // A number beyond what a real holds, which the parser's message quotes, and without a byte.
    FailureAt failure;
    ordered_json::sax_parse(text, &failure);
    Refuse(101, failure.byte, "the text holds a number beyond what it can be");
  }
}

ordered_json TryParseJson(std::string_view text) {
  if (TooDeepAt(text)) return ordered_json(ordered_json::value_t::discarded);
  return ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
}

std::optional<int> IntOf(const ordered_json& value) { return WholeNumber<int>(value); }

std::optional<int64_t> Int64Of(const ordered_json& value) { return WholeNumber<int64_t>(value); }

}  // namespace engine
