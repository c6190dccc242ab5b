#pragma once

#include <map>
#include <string>

namespace game {

/// The texts shown for the error codes of the profile operations. A code without a text shows
/// nothing.
struct ErrText {
  static const std::map<int, std::string> texts;

  /// The code's text, or null.
  static const std::string* Find(int code);
};

}  // namespace game
