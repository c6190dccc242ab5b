#pragma once

#include <string>
#include <string_view>

namespace Kelm {

/// The MD5 digest of a text's ASCII bytes, each character outside ASCII counted as "?", as 32
/// lower-case hexadecimal digits. It names the configuration files, builds their keys and signs the
/// server's requests. Any thread may call it.
std::string Md5Text(std::string_view text);

}  // namespace Kelm
