#include "game/bag/bag_storage.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/flow/sequence.h"
#include "game/bag/bag_equip.h"
#include "game/bag/bag_panel.h"

namespace game {

using namespace engine;

void BagStorage::OnCreated() {
  const Vec2 position = object().localPosition();
  const Rect own = object().rect();
  selfRect = Rect::FromSize(position + own.min, own.size());
}

BagItem* BagStorage::PickUp(Vec2 screenPoint, bool enlarge) {
  BagItem* found = nullptr;
  int front = -1;
  for (const Ref<BagItem>& item : items) {
    if (enlarge && !dynamic_cast<BagPart*>(item.get())) continue;
    if (!item->CheckTouchIn(screenPoint)) continue;
    const int order = item->object().siblingIndex();
    if (order > front) {
      front = order;
      found = item.get();
    }
  }
  if (!found) return nullptr;
  found->SetPicked();
  std::erase(items, Ref<BagItem>(*found));
  LayoutItems();
  return found;
}

void BagStorage::PutItem(BagItem& item) {
  // The shelf's pieces stand beside it, at the screen's own scale, whatever held them last.
  if (Object* beside = object().parent(); beside && item.object().parent() != beside)
    item.object().SetParent(beside, Object::Keep::World);
  const float x = item.object().localPosition().x;
  size_t index = 0;
  while (index < items.size() && items[index]->object().localPosition().x < x) ++index;
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), Ref<BagItem>(item));
  LayoutItems();
}

bool BagStorage::CheckMergeEquip(BagEquip& equip) {
  for (const Ref<BagItem>& item : items) {
    auto* piece = dynamic_cast<BagEquip*>(item.get());
    if (piece && MergeAble(equip, *piece)) {
      piece->MergeLevelUp();
      return true;
    }
  }
  return false;
}

bool BagStorage::MergeAble(const BagEquip& a, const BagEquip& b) {
  // Measured where b stands, for a piece still in the hand.
  const Object* space = b.object().parent();
  const Vec2 from = space && a.object().parent() != space
                        ? space->WorldToLocal(a.object().worldPosition())
                        : a.object().localPosition();
  const Vec2 apart = from - b.object().localPosition();
  if (glm::length(apart) > MERGE_DISTANCE) return false;
  return BagEquip::MergeAble(a, b);
}

void BagStorage::SetEnlarge(bool enlarge) {
  for (const Ref<BagItem>& item : items) {
    if (auto* piece = dynamic_cast<BagEquip*>(item.get())) piece->SetDragable(!enlarge);
  }
}

void BagStorage::Refresh(std::vector<Ref<BagItem>> newItems) {
  for (const Ref<BagItem>& item : items) {
    if (item) item->object().Destroy();
  }
  items = std::move(newItems);
  LayoutItems();
}

void BagStorage::LayoutItems() {
  if (items.empty()) return;
  const float y = selfRect.center().y;
  float x = selfRect.min.x;
  const float width = selfRect.size().x;
  int sumW = 0;
  for (const Ref<BagItem>& item : items) sumW += item->cellWidth;
  const float need =
      static_cast<float>(sumW) * BagPanel::CELLWIDTH + static_cast<float>(items.size() - 1) * GAP;
  const bool roomy = width > need;
  if (roomy) x += (width - need) / 2;
  // A row squeezed to the shelf's width shrinks its pieces to their share of it, and a piece taller
  // than the shelf shrinks to its height, so that nothing stands out of the shelf's frame.
  const float squeeze = roomy ? 1.0f : width / (static_cast<float>(sumW) * BagPanel::CELLWIDTH);
  const float tallest = std::max(selfRect.size().y - 2 * ROW_MARGIN, 1.0f);
  for (const Ref<BagItem>& item : items) {
    const float w = static_cast<float>(item->cellWidth);
    // Without room the row is squeezed to the shelf, in proportion to the widths and without gaps.
    const float span = roomy ? w * BagPanel::CELLWIDTH : width / static_cast<float>(sumW) * w;
    const float high = static_cast<float>(item->cellHeight) * BagPanel::CELLHEIGHT;
    const float scale = std::min({1.0f, squeeze, tallest / high});
    KillTweens(item->object());
    Sequence(item->object()).MoveTo({x + span / 2, y}, LAYOUT_SECONDS);
    Sequence(item->object()).ScaleTo(scale, LAYOUT_SECONDS);
    x += roomy ? span + GAP : span;
  }
}

}  // namespace game
