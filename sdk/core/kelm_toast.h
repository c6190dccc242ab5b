#pragma once

#include <string>

#include "engine/flow/task.h"
#include "engine/scene/component.h"
#include "engine/ui/label.h"

namespace Kelm {

/// A message shown for a while over a scene. The scene places one; a second one removes itself.
class KelmToast : public engine::Component {
 public:
  static constexpr float ToastDuration = 2.0f;

  /// Shows the message on the scene's toast for two seconds; nothing without one. A toast that is
  /// showing is not cut short: the first message's time ends the toast, whatever shows then.
  static void ShowToast(const std::string& message);

  static KelmToast* instance();

  engine::Ref<engine::Label> toastText;

 protected:
  void OnCreated() override;
  void OnStarted() override;

 private:
  engine::Task Show(std::string message);
};

}  // namespace Kelm
