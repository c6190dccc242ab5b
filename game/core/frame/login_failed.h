#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace game {

/// The panel that a failed login leaves the player on, with a button that tries again.
class LoginFailed : public engine::Component {
 public:
  /// "title#body" sets both; any other message is the body under the title "LOGIN Failed".
  void Show(const std::string& message);

  engine::Ref<engine::Label> msg;
  engine::Ref<engine::Label> title;
  engine::Ref<engine::Button> retry;

 protected:
  void OnStarted() override;
};

}  // namespace game
