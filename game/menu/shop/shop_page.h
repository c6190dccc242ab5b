#pragma once

#include <string>

#include "engine/flow/task.h"
#include "engine/scene/object.h"
#include "engine/ui/scroll_view.h"
#include "game/menu/shell/page.h"

namespace game {

class RewardLayer;

/// The shop: one scroll of cards, from the starter packs over the daily deals, the chests and the
/// super chest down to the gold and the gems. Each card reads the day's shop record and calls one
/// operation of the profile; the page itself reports that it was seen.
class ShopPage : public Page {
 public:
  /// Where the shop was last opened from: "Shop" the tab, "Gems" or "Coins" the resource bar.
  static std::string& entry();

  /// Builds the page into `page`, the size of the room between the resource and tab bars. The
  /// remove-ads window goes under `popups`; `rewardLayer` shows what the cards grant.
  static ShopPage& Build(engine::Object& page, engine::Object& popups, RewardLayer* rewardLayer);

  engine::Ref<engine::ScrollView> scrollRect;

  void OnShow() override;
  /// Scrolls to the chests, half way down.
  void JumpToChest();
  /// Scrolls to the gems at the bottom.
  void JumpToBottom();

 private:
  engine::Task impressions_;
};

}  // namespace game
