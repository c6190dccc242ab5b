#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Kelm {

/// The few ways the SDK reads the texts it is given: settings, remote values and replies.
struct KelmText {
  /// Without the white space around it.
  static std::string Trim(std::string_view text);
  /// In lower case, ASCII letters only.
  static std::string Lower(std::string_view text);
  /// A whole decimal number with an optional sign and nothing else around it; none for any other
  /// text, or for one beyond the range of an int.
  static std::optional<int> WholeNumber(std::string_view text);
};

}  // namespace Kelm
