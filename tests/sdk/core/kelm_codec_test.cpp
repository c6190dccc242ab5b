/*
 * Pins the exact results of the SDK's helpers for encryption, hexadecimal text, MD5 and calendar
 * days. Each test calls plain functions with fixed inputs and shares no state with the others, so
 * a failure points straight at one helper.
 */
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>

#include "engine/crypto/encoding.h"
#include "sdk/core/kelm_convert_utils.h"
#include "sdk/core/kelm_md5.h"
#include "sdk/core/kelm_time_tools.h"
#include "sdk/core/kelm_xxtea.h"

namespace Kelm {
namespace {

// 19 characters, longer than the 16 the cipher uses, so these tests also run the cutting of the
// key.
constexpr const char* KEY = "qzwmp!)hRTnV%^e5392";

TEST(KelmXXTEA, AgreesWithTheStandardCipher) {
  EXPECT_EQ(engine::ToHex(KelmXXTEA::Encrypt("hello", KEY)), "528c97034645f9d7e1499cc0");
}

TEST(KelmXXTEA, DecryptsWhatItEncryptsAndRefusesAnotherKey) {
  for (const std::string plain : {"hello", "a", "four", "a somewhat longer text of 37 bytes!!"}) {
    const std::string cipher = KelmXXTEA::Encrypt(plain, KEY);
    // The text is padded to whole 4-byte words and one more word holds its length: "hello" takes 2
    // + 1 words, which is 12 bytes.
    EXPECT_EQ(cipher.size(), 4 * ((plain.size() + 3) / 4 + 1)) << plain;
    EXPECT_EQ(KelmXXTEA::Decrypt(cipher, KEY), plain);
    EXPECT_NE(KelmXXTEA::Decrypt(cipher, "another key"), plain);
  }
  EXPECT_EQ(KelmXXTEA::Encrypt("", KEY), "");
  EXPECT_EQ(KelmXXTEA::Decrypt("", KEY), "");
  // A single word is its own length word: 0 fits, anything else is damage.
  EXPECT_EQ(KelmXXTEA::Decrypt(std::string(4, '\0'), KEY), "");
  EXPECT_EQ(KelmXXTEA::Decrypt("\x05\0\0\0", KEY), std::nullopt);
}

TEST(KelmXXTEA, CutsOrPadsTheKeyToSixteenBytes) {
  EXPECT_EQ(KelmXXTEA::FixKey(KEY), "qzwmp!)hRTnV%^e5");
  // The length is given because the literal would otherwise end at its first zero byte.
  EXPECT_EQ(KelmXXTEA::FixKey("0123456789"), std::string("0123456789\0\0\0\0\0\0", 16));
  EXPECT_EQ(KelmXXTEA::Encrypt("hello", KEY), KelmXXTEA::Encrypt("hello", "qzwmp!)hRTnV%^e5"));
}

TEST(KelmConvertUtils, WritesAndReadsHexadecimal) {
  EXPECT_EQ(KelmConvertUtils::BytesToHexString("\x0a\xff", false), "0aff");
  EXPECT_EQ(KelmConvertUtils::BytesToHexString("\x0a\xff", true), "0AFF");
  EXPECT_EQ(KelmConvertUtils::BytesToHexString("", true), "");
  // An odd number of digits is read as if a zero stood in front: "abc" is 0a bc.
  EXPECT_EQ(KelmConvertUtils::HexStringToBytes("abc"), "\x0a\xbc");
  EXPECT_EQ(KelmConvertUtils::HexStringToBytes("0AfF"), "\x0a\xff");
  EXPECT_EQ(KelmConvertUtils::HexStringToBytes("  "), "");
  EXPECT_THROW(KelmConvertUtils::HexStringToBytes("zz"), std::invalid_argument);
  EXPECT_THROW(KelmConvertUtils::HexStringToBytes("0g"), std::invalid_argument);
}

TEST(Md5Text, CountsEachCharacterOutsideAsciiAsAQuestionMark) {
  EXPECT_EQ(Md5Text("hello"), "5d41402abc4b2a76b9719d911017c592");
  // The accented letter is two bytes in UTF-8 and the one below three, yet each counts as a single
  // question mark.
  EXPECT_EQ(Md5Text("h\xc3\xa9llo"), Md5Text("h?llo"));
  EXPECT_EQ(Md5Text("\xe4\xb8\xad"), Md5Text("?"));
}

TEST(KelmTimeTools, CountsCalendarDaysInUtc) {
  constexpr int64_t MIDNIGHT = 1'749'945'600;  // 15 June 2025, 00:00 UTC
  // The last second of the same day, so still 0.
  EXPECT_EQ(KelmTimeTools::GetDaysBetweenTimestamps(MIDNIGHT, MIDNIGHT + 86399), 0);
  // One second apart but across midnight, so the dates are compared and not the elapsed time.
  EXPECT_EQ(KelmTimeTools::GetDaysBetweenTimestamps(MIDNIGHT - 1, MIDNIGHT), 1);
  EXPECT_EQ(KelmTimeTools::GetDaysBetweenTimestamps(MIDNIGHT, MIDNIGHT - 1), -1);
  // 1,749,945,600 / 86,400 = 20,254 days since the epoch.
  EXPECT_EQ(KelmTimeTools::GetDaysBetweenTimestamps(0, MIDNIGHT), 20254);
}

}  // namespace
}  // namespace Kelm
