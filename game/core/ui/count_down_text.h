#pragma once

#include "engine/flow/invoke.h"
#include "engine/ui/label.h"

namespace game {

/// Counts a label down to "00:00:00", one second at a time, as hours, minutes and seconds.
class CountDownText : public engine::Component {
 public:
  engine::Ref<engine::Label> textObj;
  int time = 0;

  /// Restarts the count from `seconds`; the label first changes a second later.
  void SetTime(int seconds);
  void UpdateSecond();

 protected:
  void OnCreated() override;

 private:
  engine::Label& Text();

  engine::Invocation ticking_;
};

}  // namespace game
