/*
 * Splits a failure message into title and body, shows the panel with them, and hides it again when
 * the retry button starts another login.
 */
#include "game/core/frame/login_failed.h"

#include <vector>

#include "game/core/frame/global.h"
#include "game/core/ui/extends_engine_api.h"

namespace game {

using namespace engine;

namespace {

constexpr const char* DEFAULT_TITLE = "LOGIN Failed";

std::vector<std::string> SplitAtHashes(const std::string& message) {
  std::vector<std::string> pieces(1);
  for (const char c : message) {
    if (c == '#') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

}  // namespace

void LoginFailed::Show(const std::string& message) {
  const std::vector<std::string> pieces = SplitAtHashes(message);
  // Only a single "#" splits: "Oops#Try later" gives title and body, while "a#b#c" makes three
  // pieces and is shown whole under the default title.
  const bool titled = pieces.size() == 2;
  msg->SetText(titled ? pieces[1] : message);
  title->SetText(titled ? pieces[0] : DEFAULT_TITLE);
  object().SetActive(true);
}

void LoginFailed::OnStarted() {
  ExtendsEngineAPI::SetClickListener(*retry, [this] {
    object().SetActive(false);
    Global::Login();
  });
}

}  // namespace game
