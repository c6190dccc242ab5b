#pragma once

#include <optional>
#include <string_view>

namespace sandbox {

/// How the simulated store answers: by asking the player on its sheet, or at once with a fixed
/// outcome, as the settings or a test choose.
enum class StoreAnswer {
  Ask,
  /// Every purchase is paid without the sheet.
  Accept,
  /// Every purchase is declined, as a card that the bank refuses.
  Decline,
  /// The store can't be reached: it never starts.
  Unavailable,
};

/// "ask", "accept", "decline" or "unavailable"; nothing for any other text.
inline std::optional<StoreAnswer> ParseStoreAnswer(std::string_view text) {
  if (text == "ask") return StoreAnswer::Ask;
  if (text == "accept") return StoreAnswer::Accept;
  if (text == "decline") return StoreAnswer::Decline;
  if (text == "unavailable") return StoreAnswer::Unavailable;
  return std::nullopt;
}

}  // namespace sandbox
