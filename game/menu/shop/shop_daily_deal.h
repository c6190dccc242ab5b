#pragma once

#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/ui/count_down_text.h"

namespace game {

class ItemWidget;

/// One of today's blueprint offers: some fragments of one equipment, for gold or gems.
class ShopBlueprint : public engine::Component {
 public:
  engine::Ref<ItemWidget> item;
  engine::Ref<engine::Image> gem;
  engine::Ref<engine::Image> gold;
  engine::Ref<engine::Label> amount;
  /// Sits in a badge that shows only a real discount.
  engine::Ref<engine::Label> discount;
  engine::Ref<engine::Label> equipName;
  /// Sits in a parent that is hidden once the offer is sold; "Text_SoldOut" shows then.
  engine::Ref<engine::Label> price;

  /// Shows the offer of that index.
  void SetData(int index);
};

/// The daily deals: five blueprint offers that change at the next local midnight, or sooner with a
/// refresh for an advertisement, twenty a day.
class ShopDailyDeal : public engine::Component {
 public:
  static constexpr int DAILY_REFRESHES = 20;

  engine::Ref<engine::Label> refreshAmount;
  engine::Ref<CountDownText> refreshCountDown;
  std::vector<engine::Ref<ShopBlueprint>> blueprints;
  const engine::AudioClip* refreshAudio = nullptr;

  void SetData();
  /// New offers for an advertisement.
  void Refresh();

 protected:
  void OnStarted() override;
};

}  // namespace game
