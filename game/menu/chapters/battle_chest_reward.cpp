/*
 * Draws a chapter's three chests from its saved record and binds each button to what a tap should
 * do now. `SetData` is the hub: it picks `GetReward` for a claimable chest and `ShowBubble` for
 * the others, and a successful claim calls it again to redraw and rebind everything.
 */
#include "game/menu/chapters/battle_chest_reward.h"

#include <string>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/menu/shell/main_scene.h"

namespace game {

using namespace engine;

// With waves 10, 20 and 40, wave 30 lies halfway along the second stretch: (1 + 0.5) / 2 = 0.75.
// The two early returns also keep the divisor above zero for ascending waves, even when two of
// them are equal.
float BattleChestReward::TrackProgress(int wave, const std::array<int, 3>& waves) {
  if (wave <= waves[0]) return 0;
  if (wave >= waves[2]) return 1;
  const int from = wave < waves[1] ? 0 : 1;
  const auto at = static_cast<size_t>(from);
  const float part =
      static_cast<float>(wave - waves[at]) / static_cast<float>(waves[at + 1] - waves[at]);
  return (static_cast<float>(from) + part) / 2;
}

void BattleChestReward::SetData(int chapterId) {
  const ChapterData::Item record = Player::inst().GetChapter(chapterId);
  const std::array<int, 3> waves = ChapterData::ChestRewardWaves(chapterId);
  if (trackFill) trackFill->SetFill(TrackProgress(record.wave, waves));
  for (int i = 0; i < 3; ++i) {
    const size_t at = static_cast<size_t>(i);
    waveTexts[at]->Format("Wave{}", waves[at]);
    // One bit per chest: a `reward` of 5 means that the first and third are claimed.
    const bool claimed = (record.reward & (1 << i)) != 0;
    chests[at]->object().Get<Image>().SetSprite(claimed ? unlockChest : lockedChest);
    const bool claimable = !claimed && record.wave >= waves[at];
    if (Object* alert = chests[at]->object().Find("Alert")) alert->SetActive(claimable);
    const int wave = waves[at];
    if (claimable) {
      // Binding replaces the listener of the previous `SetData`, so a chest never both claims and
      // opens the bubble.
      ExtendsEngineAPI::SetClickListener(
          *chests[at], [this, chapterId, i, wave] { GetReward(chapterId, i, wave); });
    } else {
      ExtendsEngineAPI::SetClickListener(*chests[at],
                                         [this, chapterId, i] { ShowBubble(chapterId, i); });
    }
  }
}

void BattleChestReward::GetReward(int chapterId, int index, int wave) {
  std::vector<RewardItem> rewards;
  // Any result but 0 ends the claim here, with nothing shown and the chests left as they were.
  if (Player::inst().ChapterChestReward(chapterId, index, wave, rewards) != 0) return;
  MainScene* scene = MainScene::Find();
  if (scene) scene->ShowRewards(rewards);
  SetData(chapterId);
  if (scene) Global::PlaySFX(scene->reward, 1);
}

void BattleChestReward::ShowBubble(int chapterId, int chestIndex) {
  const Object* holder = chests.at(static_cast<size_t>(chestIndex))->object().parent();
  const Vec2 at = bubble->localPosition();
  // Only x follows the chest's holder; the bubble keeps its own height.
  bubble->SetLocalPosition({holder ? holder->localPosition().x : at.x, at.y});
  bubble->SetActive(true);
  const std::vector<RewardItem> rewards = ChapterData::ChestReward(chapterId, chestIndex);
  for (size_t j = 0; j < bubbleRewards.size(); ++j) {
    Object& slot = *bubbleRewards[j];
    // Slots beyond this chest's rewards are hidden, as they may still be showing those of another
    // chest.
    slot.SetActive(j < rewards.size());
    if (j >= rewards.size()) continue;
    slot.At("ItemIcon").Get<Image>().SetSprite(Res::GameItemIcon(rewards[j]));
    slot.At("Text_Num").Get<Label>().SetText(std::to_string(rewards[j].amount));
  }
}

void BattleChestReward::OnFrame() {
  // Reacts to the press alone, so neither holding nor releasing the pointer closes the bubble.
  if (Input::pressedThisFrame()) bubble->SetActive(false);
}

}  // namespace game
