/*
 * Computes a whole digest in one OpenSSL call; the public functions differ only in the algorithm
 * they pass.
 */
#include "engine/crypto/digest.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>

namespace engine {
namespace {

std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
  unsigned size = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, algorithm, nullptr)) {
    throw std::runtime_error(std::string("OpenSSL cannot compute ") + EVP_MD_name(algorithm));
  }
  // The buffer fits the longest digest, and `size` tells how much was filled: 16 bytes for MD5, 20
  // for SHA-1, 32 for SHA-256.
  return std::string(digest.begin(), digest.begin() + size);
}

}  // namespace

std::string Md5(std::string_view bytes) { return Digest(EVP_md5(), bytes); }

std::string Sha1(std::string_view bytes) { return Digest(EVP_sha1(), bytes); }

std::string Sha256(std::string_view bytes) { return Digest(EVP_sha256(), bytes); }

}  // namespace engine
