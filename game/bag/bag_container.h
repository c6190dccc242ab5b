#pragma once

#include <array>
#include <vector>

#include "game/bag/bag_item.h"
#include "game/bag/bag_panel.h"
#include "game/core/config/records.h"

namespace game {

class BagEquip;

/// The bag itself: the piece of bag whose shape is every grid cell that belongs to it, with the
/// state of all 35 cells, the equipment placed in it and the loose pieces laid beside it while it
/// is enlarged. Its own rectangle is the whole grid, and its local coordinates are grid-local.
class BagContainer : public BagPart {
 public:
  static constexpr engine::Color color_normal{1, 1, 1, 1};
  static constexpr engine::Color color_correct = engine::Color::Bytes(137, 181, 58);
  static constexpr engine::Color color_err_idle = engine::Color::Bytes(202, 148, 76);
  static constexpr engine::Color color_err_occupied = engine::Color::Bytes(201, 67, 58);

  /// `CELL_DISABLE`, `CELL_IDLE`, or the id of the piece that lies there.
  std::array<int, BagPanel::CELL_AMOUNT> states{};
  /// In the order of their latest placement.
  std::vector<engine::Ref<BagEquip>> equips;
  std::vector<engine::Ref<BagPart>> otherParts;
  /// The lowest column and the lowest row of the bag's cells.
  glm::ivec2 originCell{0};

  const engine::Rect& activeRect() const { return activeRect_; }
  engine::Vec2 fullSize() const { return fullSize_; }
  /// The bag spans every column and every row, and so can't be moved any more.
  bool maxExtend() const { return maxExtend_; }
  engine::Object& root() const { return object(); }

  bool CellValid(int index) const { return states.at(static_cast<size_t>(index)) >= 0; }
  bool CellValid(int x, int y) const { return BagPanel::XYValid(x, y) && CellValid(x + 5 * y); }

  BagItem* PickUp(engine::Vec2 screenPoint, bool enlarge);
  BagEquip* PickUpEquip(int index);
  BagPart* PickUpParts(int index);

  /// Places the piece on the cells, or merges it into the one equal piece that it covers exactly.
  /// Gives the pieces it pushed out of the bag.
  std::vector<engine::Ref<BagEquip>> PlacementEquip(BagEquip& equip, const std::vector<int>& cells,
                                                    bool& merged);
  bool CheckMergeEquip(BagEquip& moved, const std::vector<int>& overCells, BagEquip& target);
  void SetEquip(BagEquip& equip, const std::vector<int>& cells);
  void RemoveEquip(BagEquip& equip);
  std::vector<BagEquipEntry> GetEquips() const;
  void SetEnlarge(bool enlarge);

  bool ContainsPart(const BagPart& part) const;
  void RecoverPart(BagPart& part);
  void PlacementOtherPart(BagPart& part, const std::vector<int>& cells);
  void PlacementSelf(const std::vector<int>& cells);
  void MoveToCells(const std::vector<int>& cells);
  void ResetCells(const std::vector<int>& cells);
  void MergeCells(const std::vector<int>& cells);
  void SetBlocks();
  void MoveEquips(int dx, int dy);
  /// Joins the laid pieces that touch the bag, or a piece that joined; hands back the others.
  bool MergeOtherParts(std::vector<engine::Ref<BagPart>>& mergeFailed);
  bool NearBy(const BagPart& part, const std::vector<int>& merged) const;
  engine::Ref<BagPart> RemoveOtherPart(int ix);

  std::vector<int> GetNearGloveEquips() const;
  std::vector<int> GetNearHatEquips() const;
  void GetNearEquips(const std::vector<int>& cells, std::vector<int>& nearList,
                     cfg::EEquipType type) const;
  void SetNearEquipArrowUp(const std::vector<int>& cells, cfg::EEquipType type);
  void HideNearArrowUp();

  void SetCellColor(int index, engine::Color color);
  void SetCellNormal(int index) { SetCellColor(index, color_normal); }
  void SetCellCorrect(int index) { SetCellColor(index, color_correct); }
  void SetCellError(int index);

  engine::Vec2 CenterOfView() const override;

 protected:
  void OnCreated() override;

 private:
  BagEquip* EquipWithId(int id) const;
  std::vector<int> NearEquips(int sid, cfg::EEquipType type) const;
  /// Visits each four-neighbour of `cells` that is not itself one of them.
  void WalkOutside(const std::vector<int>& cells, const std::function<void(int)>& visit) const;

  engine::Rect activeRect_;
  engine::Vec2 fullSize_{0};
  bool maxExtend_ = false;
};

}  // namespace game
