/*
 * Keeps the bag's grid: which cells are open, which equipment lies on them, and which loose parts
 * are laid beside the bag's own cells. The shared record is states, which holds for each cell
 * CELL_DISABLE, CELL_IDLE or the id of the equipment there, and it has to agree with the
 * cellIndexList of the bag, its parts and its equipment. A drag starts in PickUp, which releases
 * cells, and ends in a placement, a merge or RecoverPart, which claim them again. MergeOtherParts
 * finally turns laid parts into cells of the bag.
 */
#include "game/bag/bag_container.h"

#include <algorithm>
#include <cmath>

#include "engine/flow/sequence.h"
#include "game/bag/bag_equip.h"
#include "game/core/ui/theme.h"

namespace game {

using namespace engine;

namespace {

bool Holds(const std::vector<int>& list, int value) {
  return std::ranges::find(list, value) != list.end();
}

}  // namespace

void BagContainer::OnCreated() {
  // The whole grid counts as open until ResetCells disables what lies outside the bag.
  states.fill(BagPanel::CELL_IDLE);
  fullSize_ = object().size();
  for (const Ref<Image>& icon : icons) {
    if (icon) icon->object().SetActive(false);
  }
}

BagItem* BagContainer::PickUp(Vec2 screenPoint, bool enlarge) {
  const Vec2 local = root().WorldToLocal(screenPoint);
  const auto [x, y] = BagPanel::Point2XY(local);
  if (!BagPanel::XYValid(x, y)) return nullptr;
  const int index = BagPanel::XY2Index(x, y);
  // Enlarged, the bag lets its parts be moved; otherwise its equipment.
  if (enlarge) return PickUpParts(index);
  return PickUpEquip(index);
}

BagEquip* BagContainer::PickUpEquip(int index) {
  if (states.at(static_cast<size_t>(index)) < 1) return nullptr;
  for (const Ref<BagEquip>& equip : equips) {
    if (!Holds(equip->cellIndexList, index)) continue;
    // RemoveEquip erases the list entry that the loop variable refers to, so the item is held by
    // its own reference and the loop is left at once.
    BagEquip& picked = *equip;
    picked.SetPicked();
    RemoveEquip(picked);
    return &picked;
  }
  return nullptr;
}

BagPart* BagContainer::PickUpParts(int index) {
  if (states.at(static_cast<size_t>(index)) < 0) return nullptr;
  BagPart* found = nullptr;
  if (Holds(cellIndexList, index)) {
    // A bag that spans the grid both ways has nowhere to move to.
    if (maxExtend_) return nullptr;
    found = this;
  } else {
    for (const Ref<BagPart>& part : otherParts) {
      if (Holds(part->cellIndexList, index)) {
        found = part.get();
        break;
      }
    }
  }
  if (!found) return nullptr;
  found->object().BringToFront();
  // Frees the old cells for the drag. For the bag itself this also overwrites the ids of its
  // equipment, which RecoverPart or MoveEquips writes back.
  for (int cell : found->cellIndexList) states[static_cast<size_t>(cell)] = BagPanel::CELL_DISABLE;
  return found;
}

// Returns the equipment that was pushed out, for the caller to deal with. When merged comes back
// true, the moved equipment has been destroyed and must not be used again. The cells have to be
// open ones, since a disabled cell is not refused here.
std::vector<Ref<BagEquip>> BagContainer::PlacementEquip(BagEquip& equip,
                                                        const std::vector<int>& cells,
                                                        bool& merged) {
  merged = false;
  std::vector<Ref<BagEquip>> hit;
  for (int cell : cells) {
    if (states.at(static_cast<size_t>(cell)) <= 0) continue;
    for (const Ref<BagEquip>& placed : equips) {
      // Equipment under several of the cells is listed once.
      if (std::ranges::find(hit, placed) == hit.end() && Holds(placed->cellIndexList, cell)) {
        hit.push_back(placed);
        break;
      }
    }
  }
  if (hit.size() == 1 && CheckMergeEquip(equip, cells, *hit.front())) {
    merged = true;
    return {};
  }
  // The old equipment goes first, because removing it sets its cells to idle and would wipe the
  // new id from those they share.
  for (const Ref<BagEquip>& displaced : hit) RemoveEquip(*displaced);
  SetEquip(equip, cells);
  return hit;
}

bool BagContainer::CheckMergeEquip(BagEquip& moved, const std::vector<int>& overCells,
                                   BagEquip& target) {
  if (!BagEquip::MergeAble(moved, target)) return false;
  // A merge needs the moved piece to lie wholly on the target. One cell beside it makes this a
  // replacement instead.
  for (int cell : overCells) {
    if (!Holds(target.cellIndexList, cell)) return false;
  }
  target.MergeLevelUp();
  moved.object().Destroy();
  return true;
}

void BagContainer::SetEquip(BagEquip& equip, const std::vector<int>& cells) {
  for (int cell : cells) states.at(static_cast<size_t>(cell)) = equip.id;
  equip.cellIndexList = cells;
  // The parent changes before the position is set, since that position counts from the new parent.
  equip.object().SetParent(&root(), Object::Keep::Local);
  equip.object().SetLocalPosition(equip.CenterOfCell());
  equips.emplace_back(equip);
}

void BagContainer::RemoveEquip(BagEquip& equip) {
  std::erase(equips, Ref<BagEquip>(equip));
  // Keeps the place on screen while the equipment moves out to the parent of root, where it no
  // longer follows the bag.
  equip.object().SetParent(root().parent(), Object::Keep::World);
  for (int cell : equip.cellIndexList) states.at(static_cast<size_t>(cell)) = BagPanel::CELL_IDLE;
  equip.cellIndexList.clear();
}

std::vector<BagEquipEntry> BagContainer::GetEquips() const {
  std::vector<BagEquipEntry> list;
  list.reserve(equips.size());
  for (const Ref<BagEquip>& equip : equips) list.emplace_back(equip->id, equip->sid, equip->lv);
  return list;
}

void BagContainer::SetEnlarge(bool enlarge) {
  for (const Ref<BagEquip>& equip : equips) equip->SetDragable(!enlarge);
}

bool BagContainer::ContainsPart(const BagPart& part) const {
  return &part == this || std::ranges::any_of(otherParts, [&](const Ref<BagPart>& laid) {
    return laid.get() == &part;
  });
}

void BagContainer::RecoverPart(BagPart& part) {
  for (int cell : part.cellIndexList) states.at(static_cast<size_t>(cell)) = BagPanel::CELL_IDLE;
  if (&part == this) {
    // The line above marked the bag's cells idle, so those under equipment get their ids back.
    for (const Ref<BagEquip>& equip : equips) {
      for (int cell : equip->cellIndexList) states.at(static_cast<size_t>(cell)) = equip->id;
    }
    Sequence(object()).MoveTo({0, 0}, BagPanel::enlarge_animtime);
  } else {
    Sequence(part.object()).MoveTo(part.CenterOfCell(), BagPanel::enlarge_animtime);
  }
}

void BagContainer::PlacementOtherPart(BagPart& part, const std::vector<int>& cells) {
  // The cells that the part left were disabled when it was picked up, so only the new ones need
  // marking.
  for (int cell : cells) states.at(static_cast<size_t>(cell)) = BagPanel::CELL_IDLE;
  part.cellIndexList = cells;
  Sequence(part.object()).MoveTo(part.CenterOfCell(), BagPanel::enlarge_animtime);
  // A part that was moved within the grid is already listed.
  if (!ContainsPart(part)) otherParts.emplace_back(part);
}

void BagContainer::PlacementSelf(const std::vector<int>& cells) {
  MoveToCells(cells);
  root().SetLocalPosition({0, 0});
}

void BagContainer::MoveToCells(const std::vector<int>& cells) {
  // Saved before ResetCells, which works out a new originCell; the difference is how far the
  // equipment has to move.
  const glm::ivec2 old = originCell;
  ResetCells(cells);
  MoveEquips(originCell.x - old.x, originCell.y - old.y);
  // ResetCells disabled the cells of laid parts along with the rest, so they are opened again.
  for (const Ref<BagPart>& part : otherParts) {
    for (int cell : part->cellIndexList) states.at(static_cast<size_t>(cell)) = BagPanel::CELL_IDLE;
  }
}

void BagContainer::ResetCells(const std::vector<int>& cells) {
  cellIndexList.clear();
  states.fill(BagPanel::CELL_DISABLE);
  for (const Ref<Image>& icon : icons) icon->object().SetActive(false);
  MergeCells(cells);
}

void BagContainer::MergeCells(const std::vector<int>& cells) {
  // Appends to the cells that the bag has, so the caller must not pass one that it already holds.
  cellIndexList.insert(cellIndexList.end(), cells.begin(), cells.end());
  for (int cell : cells) {
    states.at(static_cast<size_t>(cell)) = BagPanel::CELL_IDLE;
    icons.at(static_cast<size_t>(cell))->object().SetActive(true);
  }
  SetBlocks();
}

void BagContainer::SetBlocks() {
  glm::ivec2 low{BagPanel::MX, BagPanel::MY};
  glm::ivec2 high{0};
  for (int cell : cellIndexList) {
    const auto [x, y] = BagPanel::Index2XY(cell);
    low = glm::min(low, glm::ivec2(x, y));
    high = glm::max(high, glm::ivec2(x, y));
  }
  originCell = low;
  BlockShape shape;
  shape.reserve(cellIndexList.size());
  // Keeps the order of cellIndexList, so that an offset and a cell with the same position in their
  // lists belong together.
  for (int cell : cellIndexList) {
    const auto [x, y] = BagPanel::Index2XY(cell);
    shape.emplace_back(x - low.x, y - low.y);
  }
  BagItem::Init(shape);
  activeRect_ = Rect::FromSize(Vec2(low) * BagPanel::CELLSIZE - BagPanel::DELT2MIN,
                               Vec2(high - low + 1) * BagPanel::CELLSIZE);
  // True when the bounding box reaches across the whole grid in both directions: in a grid 7 wide,
  // columns 0 to 6 give 6, which is more than 5. Gaps inside the box do not matter.
  maxExtend_ = high.x - low.x > BagPanel::MX - 2 && high.y - low.y > BagPanel::MY - 2;
}

void BagContainer::MoveEquips(int dx, int dy) {
  for (const Ref<BagEquip>& equip : equips) {
    for (int& cell : equip->cellIndexList) {
      // The shift is made in x and y, because an index does not tell where a row ends. Old ids are
      // not cleared here; ResetCells has to run first.
      const auto [x, y] = BagPanel::Index2XY(cell);
      cell = BagPanel::XY2Index(x + dx, y + dy);
    }
    equip->object().SetLocalPosition(equip->CenterOfCell());
    for (int cell : equip->cellIndexList) states.at(static_cast<size_t>(cell)) = equip->id;
  }
}

// Joins the laid parts that touch the bag, directly or through one another, and hands back the
// others in mergeFailed. Returns whether there are such leftovers.
bool BagContainer::MergeOtherParts(std::vector<Ref<BagPart>>& mergeFailed) {
  mergeFailed.clear();
  if (otherParts.empty()) return false;
  std::vector<int> merged;
  bool joined = true;
  // Repeats until a pass joins nothing. If B touches only A, and A touches the bag, B can be
  // turned down in the first pass and join in the second.
  while (joined && !otherParts.empty()) {
    joined = false;
    // Runs backwards, so that erasing an entry leaves the positions still to come unchanged.
    for (size_t i = otherParts.size(); i-- > 0;) {
      BagPart& part = *otherParts[i];
      if (!NearBy(part, merged)) continue;
      merged.insert(merged.end(), part.cellIndexList.begin(), part.cellIndexList.end());
      otherParts.erase(otherParts.begin() + static_cast<std::ptrdiff_t>(i));
      part.object().Destroy();
      joined = true;
    }
  }
  // Done once at the end, so until then NearBy has to be given the merged cells separately.
  if (!merged.empty()) MergeCells(merged);
  for (size_t i = otherParts.size(); i-- > 0;) {
    mergeFailed.push_back(RemoveOtherPart(static_cast<int>(i)));
  }
  return !mergeFailed.empty();
}

bool BagContainer::NearBy(const BagPart& part, const std::vector<int>& merged) const {
  bool near = false;
  for (int cell : part.cellIndexList) {
    BagPanel::WalkNearCell(cell, [&](int neighbour) {
      near = near || Holds(cellIndexList, neighbour) || Holds(merged, neighbour);
    });
    if (near) return true;
  }
  return false;
}

Ref<BagPart> BagContainer::RemoveOtherPart(int ix) {
  Ref<BagPart> part = otherParts.at(static_cast<size_t>(ix));
  otherParts.erase(otherParts.begin() + ix);
  // The bag did not take these cells, so they are closed again.
  for (int cell : part->cellIndexList)
    states.at(static_cast<size_t>(cell)) = BagPanel::CELL_DISABLE;
  part->cellIndexList.clear();
  return part;
}

std::vector<int> BagContainer::GetNearGloveEquips() const {
  return NearEquips(BagPanel::GLOVE_ID, cfg::EEquipType::PHYSICS);
}

std::vector<int> BagContainer::GetNearHatEquips() const {
  return NearEquips(BagPanel::HAT_ID, cfg::EEquipType::MAGIC);
}

std::vector<int> BagContainer::NearEquips(int sid, cfg::EEquipType type) const {
  std::vector<int> list;
  for (const Ref<BagEquip>& equip : equips) {
    // One list is shared by all sources, so equipment beside two of them is counted once.
    if (equip->sid == sid) GetNearEquips(equip->cellIndexList, list, type);
  }
  return list;
}

void BagContainer::WalkOutside(const std::vector<int>& cells,
                               const std::function<void(int)>& visit) const {
  for (int cell : cells) {
    BagPanel::WalkNearCell(cell, [&](int neighbour) {
      // A neighbour that borders several of the cells is visited once for each, so visitors must
      // bear repeats.
      if (!Holds(cells, neighbour)) visit(neighbour);
    });
  }
}

void BagContainer::GetNearEquips(const std::vector<int>& cells, std::vector<int>& nearList,
                                 cfg::EEquipType type) const {
  WalkOutside(cells, [&](int neighbour) {
    const int id = states[static_cast<size_t>(neighbour)];
    if (id <= 0 || Holds(nearList, id)) return;
    const BagEquip* near = EquipWithId(id);
    if (!near || near->config->Type != type) return;
    // Equipment that lies partly under the cells is passed over, even where it also reaches beside
    // them.
    if (std::ranges::none_of(near->cellIndexList, [&](int c) { return Holds(cells, c); })) {
      nearList.push_back(id);
    }
  });
}

void BagContainer::SetNearEquipArrowUp(const std::vector<int>& cells, cfg::EEquipType type) {
  // Arrows from an earlier position go first, as the new cells may have other neighbours.
  HideNearArrowUp();
  WalkOutside(cells, [&](int neighbour) {
    const int id = states[static_cast<size_t>(neighbour)];
    if (id <= 0) return;
    BagEquip* near = EquipWithId(id);
    if (!near || near->config->Type != type) return;
    if (std::ranges::none_of(near->cellIndexList, [&](int c) { return Holds(cells, c); })) {
      near->PlayArrowUp();
    }
  });
}

void BagContainer::HideNearArrowUp() {
  for (const Ref<BagEquip>& equip : equips) equip->HideArrowUp();
}

BagEquip* BagContainer::EquipWithId(int id) const {
  for (const Ref<BagEquip>& equip : equips) {
    if (equip->id == id) return equip.get();
  }
  return nullptr;
}

void BagContainer::SetCellColor(int index, Color color) {
  Image& icon = *icons.at(static_cast<size_t>(index));
  // A tinted cell shows the light variant, so that the tint reads as a colour and not a shade.
  icon.SetSprite(&theme::UiSprite(color == color_normal ? "Bag_Cell" : "Bag_CellLight"));
  icon.SetColor(color);
}

void BagContainer::SetCellError(int index) {
  // Only an idle cell is told apart, so a disabled one gets the same colour as an occupied one.
  SetCellColor(index, states.at(static_cast<size_t>(index)) == BagPanel::CELL_IDLE
                          ? color_err_idle
                          : color_err_occupied);
}

Vec2 BagContainer::CenterOfView() const { return object().localPosition() + CenterOfCell(); }

}  // namespace game
