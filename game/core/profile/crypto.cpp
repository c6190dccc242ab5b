/*
 * Turns the profile's text into Base64 of its AES cipher text and back, with one key and
 * initialisation vector shared by the whole run. Configure has to come first, since the other
 * calls throw while either setting is empty. CPlayer::Load calls CheckSettings before it reads a
 * save, so that bad settings are not taken for a damaged file.
 */
#include "game/core/profile/crypto.h"

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "engine/core/run_static.h"
#include "engine/crypto/aes.h"
#include "engine/crypto/encoding.h"

namespace game {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
/// AES-128: a key and an initialisation vector of 16 bytes each.
constexpr size_t BLOCK_SIZE = 16;

struct Secret {
  std::string key;
  std::string iv;
};

engine::RunStatic<Secret> secret;

[[noreturn]] void Missing(const char* name) {
  throw std::invalid_argument(std::string(name) + " is missing");
}

const Secret& Checked() {
  if (secret->key.empty()) Missing("Key");
  if (secret->iv.empty()) Missing("IV");
  return *secret;
}

}  // namespace

// Empty settings are refused first, then wrong lengths: a key of 15 characters throws "Key is 15
// characters, not 16".
void Crypto::CheckSettings() {
  const Secret& used = Checked();
  for (const auto& [name, text] : {std::pair("Key", &used.key), std::pair("IV", &used.iv)}) {
    if (text->size() != BLOCK_SIZE) {
      throw std::invalid_argument(
          fmt::format("{} is {} characters, not {}", name, text->size(), BLOCK_SIZE));
    }
  }
}

// Stores both as they come; a wrong length only shows in CheckSettings.
void Crypto::Configure(std::string key, std::string iv) {
  secret->key = std::move(key);
  secret->iv = std::move(iv);
}

std::string Crypto::EncryptString(std::string_view plainText) {
  if (plainText.empty()) Missing("plainText");
  const Secret& used = Checked();
  std::string text(BYTE_ORDER_MARK);
  text += plainText;
  return engine::ToBase64(engine::AesEncrypt(text, used.key, used.iv));
}

std::string Crypto::DecryptString(std::string_view cipherText) {
  const std::string bytes = engine::FromBase64(cipherText);
  if (bytes.empty()) Missing("cipherText");
  const Secret& used = Checked();
  std::string text = engine::AesDecrypt(bytes, used.key, used.iv);
  // EncryptString puts one mark in front, so exactly one is taken off; a text without it is
  // returned unchanged.
  if (text.starts_with(BYTE_ORDER_MARK)) text.erase(0, BYTE_ORDER_MARK.size());
  return text;
}

}  // namespace game
