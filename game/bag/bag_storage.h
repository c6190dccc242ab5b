#pragma once

#include <vector>

#include "game/bag/bag_item.h"

namespace game {

class BagEquip;

/// The shelf of offers beside the bag: one row of items from left to right, which takes back
/// whatever leaves the bag or is dropped outside it, and merges a piece dropped close to an equal
/// one. Its items are siblings of the shelf, laid over it.
class BagStorage : public engine::Component {
 public:
  /// How close a dropped piece must come to an equal one to merge with it.
  static constexpr float MERGE_DISTANCE = 73;
  static constexpr float GAP = 73;
  static constexpr float LAYOUT_SECONDS = 0.2f;
  /// Room that a piece on the shelf keeps above and below it, inside the shelf's frame.
  static constexpr float ROW_MARGIN = 24;

  std::vector<engine::Ref<BagItem>> items;
  /// The shelf's rectangle in its parent's coordinates.
  engine::Rect selfRect;

  /// The item in front under the point leaves the shelf; while enlarging, only pieces of bag.
  BagItem* PickUp(engine::Vec2 screenPoint, bool enlarge);
  /// Inserts the item by its x position.
  void PutItem(BagItem& item);
  /// Merges the piece into the first near and equal piece of the shelf; the caller destroys it.
  bool CheckMergeEquip(BagEquip& equip);
  static bool MergeAble(const BagEquip& a, const BagEquip& b);
  void SetEnlarge(bool enlarge);
  /// Destroys every item and takes these in their place.
  void Refresh(std::vector<engine::Ref<BagItem>> newItems);
  void LayoutItems();

 protected:
  void OnCreated() override;
};

}  // namespace game
