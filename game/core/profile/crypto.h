#pragma once

#include <string>
#include <string_view>

namespace game {

/// How the save file is enciphered: AES-128 in CBC mode with PKCS7 padding over the UTF-8 text with
/// its byte-order mark, written as Base64. The key and the initialisation vector are settings that
/// stay fixed for the life of an installation, or it could not read its own files.
class Crypto {
 public:
  /// Sets the key and the initialisation vector for the run: 16 ASCII characters each.
  static void Configure(std::string key, std::string iv);
  /// Throws `std::invalid_argument` when the key or the initialisation vector is missing or is not
  /// 16 characters, so that nothing could be enciphered or deciphered.
  static void CheckSettings();

  /// Throws `std::invalid_argument` for an empty text, key or initialisation vector.
  static std::string EncryptString(std::string_view plainText);
  /// Throws `std::invalid_argument` for malformed Base64, an empty cipher text, a missing key or
  /// initialisation vector, or padding that does not decipher.
  static std::string DecryptString(std::string_view cipherText);
};

}  // namespace game
