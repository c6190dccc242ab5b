#pragma once

#include <array>
#include <vector>

#include "engine/draw/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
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
  /// The fill of the track that joins the chests; none leaves the track as it is.
  engine::Ref<engine::Image> trackFill;
  engine::Ref<engine::Object> bubble;
  /// Each with the children "ItemIcon" and "Text_Num".
  std::vector<engine::Ref<engine::Object>> bubbleRewards;

  /// How much of the track is filled at a best wave: it runs from the first chest to the last,
  /// the middle chest halfway, and fills evenly between two chests' waves.
  static float TrackProgress(int wave, const std::array<int, 3>& waves);

  void SetData(int chapterId);
  void GetReward(int chapterId, int index, int wave);
  void ShowBubble(int chapterId, int chestIndex);

 protected:
  void OnFrame() override;
};

}  // namespace game
