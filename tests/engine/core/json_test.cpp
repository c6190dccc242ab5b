/*
 * Checks the limits that `ParseJson` and `TryParseJson` put on a text and how `IntOf` and
 * `Int64Of` read numbers from the result. A refused text makes the first throw a `parse_error` and
 * the second return a discarded value, so the refusal tests try both. `Refusal` turns the
 * exception into its message for the matchers.
 */
#include "engine/core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "tests/support/deep_json.h"

namespace engine {
namespace {

using namespace testing;
using nlohmann::ordered_json;

/// What `ParseJson` says of a text that it refuses.
std::string Refusal(const std::string& text) {
  // Another type of exception passes through and fails the test, so callers also check that each
  // refusal is a `parse_error`.
  try {
    ParseJson(text);
  } catch (const ordered_json::parse_error& error) {
    return error.what();
  }
  return "parsed";
}

TEST(Json, TextNestedBeyondTheBoundIsNoJson) {
  const std::string deepObject = [] {
    std::string text;
    for (int i = 0; i < 100'000; ++i) text += R"({"a":)";
    return text + "1" + std::string(100'000, '}');
  }();
  for (const std::string& text :
       {test::NestedArrays(70'000), deepObject, R"({"gold":)" + test::NestedArrays(1'000'000) + "}",
        test::NestedArrays(MAX_JSON_DEPTH + 1)}) {
    EXPECT_THAT(Refusal(text), HasSubstr("nests too deep"));
    EXPECT_TRUE(TryParseJson(text).is_discarded());
  }
  // The bound itself is still accepted; one level more, in the list above, is refused.
  EXPECT_EQ(ParseJson(test::NestedArrays(MAX_JSON_DEPTH)).size(), 1);
  // Brackets in strings are text, an escaped quote among them.
  const std::string brackets(MAX_JSON_DEPTH * 2, '[');
  EXPECT_EQ(ParseJson(R"([")" + brackets + R"(\"{"])")[0], brackets + "\"{");
}

TEST(Json, AnErrorNamesTheByteAndQuotesNothing) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"purchaseToken": "secret-to)", "secret"},
      // Beyond what a real holds: the library refuses it in words of another kind.
      {R"({"gold": 1, "gem": 17e999})", "17e999"}};
  for (const auto& [text, secret] : cases) {
    SCOPED_TRACE(text);
    const std::string refusal = Refusal(text);
    EXPECT_THAT(refusal, HasSubstr("byte "));
    EXPECT_THAT(refusal, Not(HasSubstr(secret)));
    EXPECT_TRUE(TryParseJson(text).is_discarded());
  }
  // Bytes are counted from 1: `{"gem":` takes 7, the space is the 8th and `17e999` fills 9 to 14,
  // so the error points at the number's last byte.
  EXPECT_THAT(Refusal(R"({"gem": 17e999})"), HasSubstr("byte 14"));
}

TEST(Json, OnlyAWholeNumberInRangeIsAnIntHoweverItIsWritten) {
  // The rows sit on both sides of each limit. 4294967296 is 2^32 and would turn into 0 if it were
  // narrowed before the check. 9223372036854775808.0 is 2^63, one more than an `int64_t` holds,
  // while -2^63 just fits. A real counts when it has no fraction, so 1.0 is 1 and 1.5 is nothing.
  const struct {
    const char* text;
    std::optional<int> asInt;
    std::optional<int64_t> asInt64;
  } cases[] = {
      {"7", 7, 7},
      {"-2147483648", INT32_MIN, INT32_MIN},
      {"2147483648", std::nullopt, 2147483648},
      {"4294967296", std::nullopt, 4294967296},
      {"-2147483649", std::nullopt, -2147483649},
      {"18446744073709551615", std::nullopt, std::nullopt},
      {"1.0", 1, 1},
      {"-0.0", 0, 0},
      {"2147483647.0", INT32_MAX, INT32_MAX},
      {"2147483648.0", std::nullopt, 2147483648},
      {"-9223372036854775808.0", std::nullopt, INT64_MIN},
      {"9223372036854775808.0", std::nullopt, std::nullopt},
      {"1.5", std::nullopt, std::nullopt},
      {"1e300", std::nullopt, std::nullopt},
      {R"("1")", std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt},
  };
  for (const auto& [text, asInt, asInt64] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(IntOf(ParseJson(text)), asInt);
    EXPECT_EQ(Int64Of(ParseJson(text)), asInt64);
  }
}

}  // namespace
}  // namespace engine
