#pragma once

#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/audio/audio_device.h"
#include "engine/flow/task.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "game/core/profile/game_item.h"

namespace game {

class RewardContainer;
class RewardLayer;

/// The opening of super chests bought in the shop: the chest drops in and bursts open once for each
/// chest bought, showing that chest's contents. The goods were granted before it starts, so a tap
/// that skips it only shows all of them at once.
class ChestOpenLayer : public engine::Component {
 public:
  static constexpr float IN_SECONDS = 0.5f;
  static constexpr float BURST_SECONDS = 0.8f;
  static constexpr float SHOW_SECONDS = 1.5f;

  /// Builds the layer, hidden, into an object that covers the screen; `rewardLayer` shows what a
  /// skip gathers.
  static ChestOpenLayer& Build(engine::Object& layer, RewardLayer* rewardLayer);

  /// Also the skip and back button.
  engine::Ref<engine::Label> clickText;
  engine::Ref<engine::Skeleton> chest;
  /// Sits in the reward panel, its parent.
  engine::Ref<RewardContainer> rewardContainer;
  engine::Ref<RewardLayer> rewardLayer;
  const engine::AudioClip* openChestAudio = nullptr;

  /// Whether an opening is under way.
  bool playing() const { return playSequence_.running(); }

  /// Opens one chest for each list of rewards, in order.
  void Show(std::vector<std::vector<RewardItem>> lists);
  engine::Task Play(std::vector<std::vector<RewardItem>> lists);
  /// One entry for each type and id, with the amounts summed, in the order first seen.
  static std::vector<RewardItem> GetMergedRewards(
      const std::vector<std::vector<RewardItem>>& lists);

 private:
  /// Ends the opening, showing everything at once when it was cut short, and closes the layer.
  void Skip();
  engine::Object& RewardPanel() const;

  engine::Task playSequence_;
  std::vector<std::vector<RewardItem>> lists_;
};

}  // namespace game
