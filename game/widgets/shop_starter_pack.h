#pragma once

#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace game {

class RewardLayer;

/// The card of the two starter packs, bought in the store. Both the shop and the battle's
/// starter pack offer show it.
class ShopStarterPack : public engine::Component {
 public:
  static constexpr float BASIC_PRICE = 2.99f;
  static constexpr float BEST_PRICE = 4.99f;
  /// The height of the card with one pack.
  static constexpr float ONE_PACK_HEIGHT = 523;

  /// Builds the card, 1000 wide and two packs high, into an empty object.
  static ShopStarterPack& Build(engine::Object& card, RewardLayer* rewardLayer);

  bool hideAfterSold = false;
  engine::Ref<RewardLayer> rewardLayer;
  const engine::AudioClip* rewardSFX = nullptr;
  engine::Ref<engine::Button> basicButton;
  engine::Ref<engine::Button> bestButton;
  engine::Ref<engine::Label> basicPrice;
  engine::Ref<engine::Label> bestPrice;
  std::vector<engine::Ref<engine::Label>> basicRewards;
  std::vector<engine::Ref<engine::Label>> bestRewards;

  void SetData();
  void Buy(int index);

 protected:
  void OnStarted() override;
  void OnRemoved() override;
};

}  // namespace game
