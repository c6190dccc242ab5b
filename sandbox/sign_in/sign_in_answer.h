#pragma once

#include <optional>
#include <string_view>

namespace sandbox {

/// How the simulated phone answers a sign-in: by asking the player on a sheet, or at once with a
/// fixed outcome, as the settings or a test choose.
enum class SignInAnswer { Ask, Accept, Cancel, Fail };

/// "ask", "accept", "cancel" or "fail"; nothing for any other text.
inline std::optional<SignInAnswer> ParseSignInAnswer(std::string_view text) {
  if (text == "ask") return SignInAnswer::Ask;
  if (text == "accept") return SignInAnswer::Accept;
  if (text == "cancel") return SignInAnswer::Cancel;
  if (text == "fail") return SignInAnswer::Fail;
  return std::nullopt;
}

}  // namespace sandbox
