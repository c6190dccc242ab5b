/*
 * Plays the opening of a batch of chests as a coroutine, with one button that cuts it short while
 * it runs and closes it afterwards. Show keeps a copy of the reward lists and starts Play, which
 * gives each list a burst and a pause. A tap reaches Skip, which merges the kept copy for the
 * reward layer only if Play is still running, then empties and hides the layer.
 */
#include "game/menu/popups/chest_open_layer.h"

#include <algorithm>
#include <chrono>

#include "game/core/frame/global.h"
#include "game/core/profile/saturate.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/widgets/reward_container.h"
#include "game/widgets/reward_layer.h"

namespace game {

using namespace engine;

namespace {

using Seconds = std::chrono::duration<double>;

}  // namespace

Object& ChestOpenLayer::RewardPanel() const { return *rewardContainer->object().parent(); }

void ChestOpenLayer::Show(std::vector<std::vector<RewardItem>> lists) {
  RewardPanel().SetActive(false);
  ExtendsEngineAPI::SetClickListener(clickText->object().Get<Button>(), [this] { Skip(); });
  clickText->SetText("CLICK SKIP");
  object().SetActive(true);
  playSequence_.Stop();
  // The copy has to be taken before the move below, since Skip still needs the lists after Play
  // has taken them over.
  lists_ = lists;
  playSequence_ = Play(std::move(lists));
}

// The lists come by value so that they live in the coroutine across its waits, as the loop holds
// references into them. Three chests take 0.5 + 3 * (0.8 + 1.5) = 7.4 seconds.
Task ChestOpenLayer::Play(std::vector<std::vector<RewardItem>> lists) {
  Object& panel = RewardPanel();
  chest->Play("in", false);
  int total = static_cast<int>(lists.size());
  clickText->Format("CLICK SKIP ({})", total);
  co_await Delay(Seconds(IN_SECONDS));

  for (const std::vector<RewardItem>& rewards : lists) {
    panel.SetActive(false);
    // The first chest shows the whole count, the last one 1.
    clickText->Format("CLICK SKIP ({})", total);
    --total;
    chest->Play("attack", false);
    co_await Delay(Seconds(BURST_SECONDS));
    panel.SetActive(true);
    rewardContainer->SetRewards(rewards);
    Global::PlaySFX(openChestAudio, 1);
    co_await Delay(Seconds(SHOW_SECONDS));
  }
  clickText->SetText("CLICK BACK");
}

void ChestOpenLayer::Skip() {
  if (playSequence_.running()) {
    playSequence_.Stop();
    std::vector<RewardItem> merged = GetMergedRewards(lists_);
    if (rewardLayer) rewardLayer->Show(merged);
  }
  playSequence_ = Task();
  object().SetActive(false);
  ExtendsEngineAPI::DestroyAllChildren(rewardContainer->object());
  ExtendsEngineAPI::SetClickListener(clickText->object().Get<Button>(), nullptr);
}

std::vector<RewardItem> ChestOpenLayer::GetMergedRewards(
    const std::vector<std::vector<RewardItem>>& lists) {
  std::vector<RewardItem> merged;
  for (const std::vector<RewardItem>& rewards : lists) {
    for (const RewardItem& reward : rewards) {
      // Amounts of 20 and 30 with the same type and id become one entry of 50, while another id
      // gets an entry of its own.
      auto same = std::find_if(merged.begin(), merged.end(), [&](const RewardItem& entry) {
        return entry.type == reward.type && entry.id == reward.id;
      });
      if (same != merged.end()) {
        same->amount = AddSaturated(same->amount, reward.amount);
      } else {
        merged.push_back(reward);
      }
    }
  }
  return merged;
}

}  // namespace game
