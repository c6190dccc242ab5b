#pragma once

#include <functional>
#include <vector>

#include "engine/scene/object.h"
#include "game/core/profile/game_item.h"

namespace game {

class RewardContainer;

/// The menu's reward popup: the granted items as a row of tiles, sorted by type.
class RewardLayer : public engine::Component {
 public:
  /// Builds the popup, hidden, into an object that covers the screen.
  static RewardLayer& Build(engine::Object& layer);

  engine::Ref<RewardContainer> container;
  /// Called once by the next `Hide`, then cleared.
  std::function<void()> onHide;

  /// Sorts the caller's list by type, in place, and shows it.
  void Show(std::vector<RewardItem>& rewards);
  void Show(const RewardItem& reward);
  void Hide();

 private:
  /// Places the rows of `count` tiles between the title and the hint.
  void Fit(int count);
};

}  // namespace game
