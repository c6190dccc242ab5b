/*
 * Compares digests, Base64 and AES with fixed known answers and checks which inputs are refused.
 * Encoding and decoding are tested on the same pairs, so a fault shared by both directions cannot
 * cancel itself out.
 */
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "engine/crypto/aes.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"

namespace engine {
namespace {

using namespace std::string_view_literals;
using Pair = std::pair<std::string_view, std::string_view>;

constexpr std::string_view KEY = "0123456789abcdef";
constexpr std::string_view IV = "fedcba9876543210";

TEST(Digest, GivesThePublishedAnswers) {
  EXPECT_EQ(ToHex(Md5({})), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ToHex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(ToHex(Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Base64, GoesBothWaysAtEveryLengthOfPadding) {
  // The lengths 0, 1, 2, 4 and 6 cover no padding, one sign and two. The last pair needs `sv`,
  // since a view made from a plain literal would end at the first NUL.
  for (const auto& [bytes, text] :
       {Pair{"", ""}, Pair{"f", "Zg=="}, Pair{"fo", "Zm8="}, Pair{"foobar", "Zm9vYmFy"},
        Pair{"\xfb\xff\0\0"sv, "+/8AAA=="}}) {
    EXPECT_EQ(ToBase64(bytes), text);
    EXPECT_EQ(FromBase64(text), bytes);
  }
}

TEST(Base64, ForgivesWhiteSpaceAndNothingElse) {
  EXPECT_EQ(FromBase64(" Zm9v\r\nYg=\t=\n"), "foob");
  for (const auto text : {"Zg"sv, "Zg="sv, "Z==="sv, "===="sv, "Zg==Zg=="sv, "Z=g="sv, "Zm9-"sv,
                          "Zm9\0"sv, "Zm9\xff"sv}) {
    EXPECT_THROW(FromBase64(text), std::invalid_argument) << text;
  }
}

TEST(Aes, AgreesWithTheOpensslCommand) {
  // Padding is added even to a full block: the 16 bytes of the last text give 32 bytes of cipher.
  for (const auto& [plain, cipher] :
       {Pair{"", "PEks7dlUzDg/PT7pPnKEhA=="}, Pair{"hello", "e+3OsGVfOJQQaXifNkYgkQ=="},
        Pair{"one whole block.", "G5ud7X/y6ZGWGf/7ODwSTEegcq5CnVnb9ICWG/z6oxE="}}) {
    EXPECT_EQ(ToBase64(AesEncrypt(plain, KEY, IV)), cipher);
    EXPECT_EQ(AesDecrypt(FromBase64(cipher), KEY, IV), plain);
  }
}

TEST(Aes, RefusesBadKeysAndDamagedData) {
  EXPECT_THROW(AesEncrypt("hello", "short", IV), std::invalid_argument);
  EXPECT_THROW(AesEncrypt("hello", KEY, "seventeen letters"), std::invalid_argument);

  const std::string cipher = AesEncrypt("one whole block.", KEY, IV);
  // From 32 bytes, 0 leaves no block, 31 a broken one, and 16 a whole block that decrypts to text
  // ending in a full stop, which is no padding.
  for (const size_t length : {0, 16, 31}) {
    EXPECT_THROW(AesDecrypt(cipher.substr(0, length), KEY, IV), std::invalid_argument) << length;
  }
}

}  // namespace
}  // namespace engine
