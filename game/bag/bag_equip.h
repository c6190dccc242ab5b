#pragma once

#include "engine/ui/image.h"
#include "game/bag/bag_item.h"

namespace cfg {
struct Equip;
}

namespace game {

/// One equipment piece, in the bag or on the shelf: an equipment kind at a merge level, with the
/// up-arrow that tells it would be boosted by a glove or a hat.
class BagEquip : public BagItem {
 public:
  static constexpr int MAX_LV = 4;
  static constexpr engine::Color Color_DragEnable{1, 1, 1, 1};
  static constexpr engine::Color Color_DragDisable{1, 1, 1, 0.7f};
  static constexpr float ARROW_RISE = 20;
  static constexpr float ARROW_SECONDS = 0.7f;
  /// Frames an arrow stays after it has been let go.
  static constexpr int ARROW_LINGER = 3;

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Object> arrow;
  /// Unique within one battle.
  int id = 0;
  /// The equipment kind, a key of the equipment table.
  int sid = 0;
  /// The merge level, from 1 to `MAX_LV`.
  int lv = 1;
  const cfg::Equip* config = nullptr;
  /// 0 hidden; -1 shown and held; 3 to 1 shown and counting down a frame at a time.
  int showArrow = 0;

  /// An empty piece, with its icon and its hidden arrow, for `Init` to fill.
  static void Build(engine::Object& object);

  void Init(int id, int sid, int lv);
  /// Same kind and level, below the highest; two pieces at the highest show why they don't.
  static bool MergeAble(const BagEquip& a, const BagEquip& b);
  /// One level up, with its new picture; the caller checks the limit.
  void MergeLevelUp();
  /// Greys the piece out while it can't be moved.
  void SetDragable(bool dragable);

  void SetArrowPos(int sid);
  void PlayArrowUp();
  void HideArrowUp();

  bool CheckTouchIn(engine::Vec2 screenPoint) const override;

 protected:
  void OnFrame() override;

 private:
  void ShowLevel();
};

}  // namespace game
