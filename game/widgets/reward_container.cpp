/*
 * Fills a container with reward tiles in a coroutine that lays out empty slots, waits a frame and
 * then spawns the tiles at intervals.
 */
#include "game/widgets/reward_container.h"

#include "engine/flow/sequence.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/widgets/item_widget.h"

namespace game {

using namespace engine;

// The list is taken by value because it is read after waits, when the caller's own may have
// changed.
Task RewardContainer::SetRewards(std::vector<RewardItem> rewards) {
  ExtendsEngineAPI::DestroyAllChildren(object());
  std::vector<Ref<Object>> slots;
  slots.reserve(rewards.size());
  for (size_t i = 0; i < rewards.size(); ++i)
    slots.emplace_back(object().AddChild("Slot").SetSize(slotSize));
  // If a second call raises taskId_ from 1 to 2, the run that holds 1 ends at its next check.
  const int run = ++taskId_;

  co_await NextFrame();
  for (size_t i = 0; i < rewards.size() && run == taskId_; ++i) {
    // A hidden container leaves the rest of its slots empty.
    if (!object().activeInHierarchy() || !slots[i]) continue;
    SpawnItem(*slots[i], rewards[i]);
    co_await Delay(SPAWN_INTERVAL);
  }
}

ItemWidget& RewardContainer::SpawnItem(Object& slot, const RewardItem& reward) {
  Object& tile = slot.Instantiate([this](Object& built) {
    if (itemTemplate)
      itemTemplate(built);
    else
      ItemWidget::Build(built, slotSize.x);
  });
  ItemWidget& widget = tile.Get<ItemWidget>();
  widget.SetReward(reward);
  tile.SetScale(0.5f);
  Sequence(tile).ScaleTo(1, POP_SECONDS);
  return widget;
}

}  // namespace game
