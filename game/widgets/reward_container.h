#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "engine/flow/task.h"
#include "engine/scene/object.h"
#include "game/core/profile/game_item.h"

namespace game {

class ItemWidget;

/// A row of reward tiles that fills in one tile after another. The slots are laid out first, so
/// the row has its final size before any tile shows; a newer list stops an older run.
class RewardContainer : public engine::Component {
 public:
  /// Between one tile and the next.
  static constexpr std::chrono::milliseconds SPAWN_INTERVAL{80};
  static constexpr float POP_SECONDS = 0.2f;

  /// Builds a tile; the container copies it for each reward.
  engine::Template itemTemplate;
  /// The size of a slot.
  engine::Vec2 slotSize{220};

  engine::Task SetRewards(std::vector<RewardItem> rewards);
  ItemWidget& SpawnItem(engine::Object& slot, const RewardItem& reward);

 private:
  int taskId_ = 0;
};

}  // namespace game
