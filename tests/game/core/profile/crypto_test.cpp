/*
 * Checks the save text cipher against the engine's AES and Base64 functions, which fixes the file
 * format itself and not just the round trip. The format is Base64 over AES over a byte order mark
 * plus the text. Crypto keeps key and IV between calls, so the fixture sets them before each test
 * and replaces them afterwards.
 */
#include "game/core/profile/crypto.h"

#include <gmock/gmock.h>

#include "engine/crypto/aes.h"
#include "engine/crypto/encoding.h"
#include "tests/game/core/profile/save_settings.h"

namespace game {
namespace {

class CryptoTest : public testing::Test {
 protected:
  void SetUp() override {
    const test::SaveSettings settings = test::ShippedSaveSettings();
    key_ = settings.key;
    iv_ = settings.iv;
    Crypto::Configure(key_, iv_);
  }
  void TearDown() override { Crypto::Configure("", ""); }

  std::string key_;
  std::string iv_;
};

TEST_F(CryptoTest, EnciphersTheTextWithItsByteOrderMarkAndReadsItBack) {
  const std::string text = R"({"gold":5,"name":"Grüße"})";
  const std::string file = Crypto::EncryptString(text);
  EXPECT_EQ(file, Crypto::EncryptString(text));  // no salt
  EXPECT_EQ(file.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(engine::AesDecrypt(engine::FromBase64(file), key_, iv_), "\xEF\xBB\xBF" + text);
  EXPECT_EQ(Crypto::DecryptString(file), text);
  // A text enciphered without the mark reads the same.
  EXPECT_EQ(Crypto::DecryptString(engine::ToBase64(engine::AesEncrypt(text, key_, iv_))), text);
}

TEST_F(CryptoTest, PaddingAlwaysAddsAtLeastOneByte) {
  // The mark takes 3 bytes of each 16-byte block count: 15 + 3 = 18 fills two blocks, 13 + 3 = 16
  // is full and gets a whole block of padding, and 12 + 3 = 15 leaves room for one byte.
  EXPECT_EQ(engine::FromBase64(Crypto::EncryptString(std::string(15, 'x'))).size(), 32u);
  EXPECT_EQ(engine::FromBase64(Crypto::EncryptString(std::string(13, 'x'))).size(), 32u);
  EXPECT_EQ(engine::FromBase64(Crypto::EncryptString(std::string(12, 'x'))).size(), 16u);
}

TEST_F(CryptoTest, RefusesWhatItCannotUse) {
  // Catches std::invalid_argument only, so an exception of another kind escapes and fails the
  // test.
  const auto refusal = [](auto call) {
    try {
      call();
    } catch (const std::invalid_argument& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  using testing::HasSubstr;
  EXPECT_THAT(refusal([] { Crypto::EncryptString(""); }), HasSubstr("plainText"));
  EXPECT_THAT(refusal([] { Crypto::DecryptString(""); }), HasSubstr("cipherText"));
  EXPECT_NE(refusal([] { Crypto::DecryptString("not base64!"); }), "no error");
  // Valid Base64 of exactly one block, so neither the decoding nor the length can be what is
  // refused.
  EXPECT_NE(refusal([] { Crypto::DecryptString(engine::ToBase64("sixteen bytes..!")); }),
            "no error");
  // Enciphered while key and IV are both set, because the IV check at the end needs a text that is
  // good in itself.
  const std::string good = Crypto::EncryptString("x");
  Crypto::Configure("", iv_);
  EXPECT_THAT(refusal([] { Crypto::EncryptString("x"); }), HasSubstr("Key"));
  Crypto::Configure(key_, "");
  EXPECT_THAT(refusal([&] { Crypto::DecryptString(good); }), HasSubstr("IV"));
}

}  // namespace
}  // namespace game
