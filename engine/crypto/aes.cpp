/*
 * Runs AES-128-CBC through OpenSSL, with one routine for both directions, which differ only in a
 * flag.
 */
#include "engine/crypto/aes.h"

#include <memory>
#include <stdexcept>

#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/crypto/openssl_bytes.h"

namespace engine {
namespace {

using detail::Input, detail::Length, detail::Output;

constexpr size_t BLOCK_SIZE = 16;

enum class Direction { Decrypt, Encrypt };

std::string Aes(Direction direction, std::string_view data, std::string_view key,
                std::string_view iv) {
  // OpenSSL gets bare pointers without a length, so a shorter key or vector would be read past its
  // end.
  if (key.size() != BLOCK_SIZE || iv.size() != BLOCK_SIZE) {
    throw std::invalid_argument("an AES key and initialisation vector must be 16 bytes each");
  }
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!context || !EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Input(key),
                                     Input(iv), direction == Direction::Encrypt)) {
    throw std::runtime_error("OpenSSL cannot set up AES");
  }

  // Padding adds 1 to 16 bytes, so one extra block is enough: 16 bytes of data encrypt to 32.
  std::string result(data.size() + BLOCK_SIZE, '\0');
  int head = 0;
  int tail = 0;
  // The second call writes after the `head` bytes of the first. It adds the padded last block, or
  // when decrypting checks the padding and strips it.
  if (!EVP_CipherUpdate(context.get(), Output(result), &head, Input(data), Length(data)) ||
      !EVP_CipherFinal_ex(context.get(), Output(result) + head, &tail)) {
    // The error queue is shared with whatever else uses OpenSSL on this thread.
    ERR_clear_error();
    throw std::invalid_argument("the data is damaged, or was enciphered with another key");
  }
  // Decrypting 32 bytes that hold 20 of data gives a head of 16 and a tail of 4.
  result.resize(head + tail);
  return result;
}

}  // namespace

std::string AesEncrypt(std::string_view data, std::string_view key, std::string_view iv) {
  return Aes(Direction::Encrypt, data, key, iv);
}

std::string AesDecrypt(std::string_view data, std::string_view key, std::string_view iv) {
  return Aes(Direction::Decrypt, data, key, iv);
}

}  // namespace engine
