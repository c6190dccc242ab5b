#pragma once

#include "engine/scene/component.h"

namespace sandbox {

/// The native layer's loading view: a spinner over a shade that keeps the player from the app,
/// which is paused behind it, until it is hidden or its time is up.
class LoadingView : public engine::Component {
 public:
  /// Replaces a loading view that is shown already. At 0 seconds or fewer it waits to be hidden.
  static LoadingView& Show(int seconds);
  void Hide();
};

}  // namespace sandbox
