#pragma once

#include <array>
#include <vector>

#include "engine/draw/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace game {

/// The chapter's three wave chests: closed with a badge once their wave was reached, opened once
/// claimed. Tapping a chest that can't be claimed shows its contents in a bubble, which the next
/// press anywhere closes.
class BattleChestReward : public engine::Component {
 public:
  std::array<engine::Ref<engine::Button>, 3> chests;
  const engine::Sprite* lockedChest = nullptr;
  const engine::Sprite* unlockChest = nullptr;
  std::array<engine::Ref<engine::Label>, 3> waveTexts;
  engine::Ref<engine::Object> bubble;
  /// Each with the children "ItemIcon" and "Text_Num".
  std::vector<engine::Ref<engine::Object>> bubbleRewards;

  void SetData(int chapterId);
  void GetReward(int chapterId, int index, int wave);
  void ShowBubble(int chapterId, int chestIndex);

 protected:
  void OnFrame() override;
};

}  // namespace game
