#pragma once

#include "engine/draw/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/config/records.h"
#include "game/core/profile/game_item.h"

namespace game {

/// One tile of a reward or price: the item's icon on the background of its quality, its amount,
/// and the fragment mark for fragments.
class ItemWidget : public engine::Component {
 public:
  /// Builds a tile of the given side into an empty object.
  static ItemWidget& Build(engine::Object& tile, float side = 220);

  const engine::Sprite* greenBg = nullptr;
  const engine::Sprite* blueBg = nullptr;
  const engine::Sprite* purpleBg = nullptr;
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> amount;
  engine::Ref<engine::Object> puzzle;

  void SetReward(const RewardItem& reward);
  /// That equipment's picture at the tier of its saved level.
  void SetEquip(int sid, int amount);
  /// An amount below 0 hides the amount label.
  void SetData(int amount, const engine::Sprite* icon, cfg::EQuality quality);
  void SetData(const engine::Sprite* icon) { SetData(-1, icon, cfg::EQuality::GREEN); }
  void SetData(const engine::Sprite* icon, cfg::EQuality quality) { SetData(-1, icon, quality); }
};

}  // namespace game
