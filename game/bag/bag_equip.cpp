/*
 * Builds an equipment piece as an icon with a hidden arrow, fills it from the equipment table and
 * keeps its picture in step with its merge level. Build has to run before Init, which draws into
 * the icon and moves the arrow. The arrow runs on one counter, showArrow: playing holds it at -1,
 * hiding starts a countdown, and OnFrame ends the bounce at zero.
 */
#include "game/bag/bag_equip.h"

#include "engine/flow/sequence.h"
#include "game/core/config/records.h"
#include "game/core/frame/global.h"
#include "game/core/resources/res.h"
#include "game/core/ui/theme.h"

namespace game {

using namespace engine;

namespace {

constexpr Vec2 ARROW_SIZE{96, 96};
constexpr Vec2 HAMMER_PIVOT{0.6f, 0.5f};

}  // namespace

void BagEquip::Build(Object& object) {
  BagEquip& equip = object.Add<BagEquip>();
  Object& icon = object.AddChild("Icon");
  equip.icon = icon.Add<Image>();
  Object& arrow = object.AddChild("Arrow").SetSize(ARROW_SIZE);
  arrow.Add<Image>(&theme::UiSprite("Icon_ArrowUp")).SetCatchesPointer(false);
  arrow.SetActive(false);
  equip.arrow = arrow;
}

void BagEquip::Init(int id, int sid, int lv) {
  this->id = id;
  this->sid = sid;
  this->lv = lv;
  config = &Res::TbEquip().Get(sid);
  const auto [type, dir] = BagBlock::ConfigBlockInfo(config->Block);
  BagItem::Init(BagBlock::GetBlockDelts(type, dir));
  ShowLevel();
  if (config->Res == "Hammer") icon->object().SetPivot(HAMMER_PIVOT);
  SetArrowPos(sid);
}

bool BagEquip::MergeAble(const BagEquip& a, const BagEquip& b) {
  if (a.sid != b.sid || a.lv != b.lv) return false;
  if (a.lv < MAX_LV) return true;
  Global::ShowTips("Max Merge LV", a.object().worldPosition());
  return false;
}

void BagEquip::MergeLevelUp() {
  ++lv;
  ShowLevel();
}

void BagEquip::ShowLevel() {
  icon->SetSprite(Res::GetEquipSprite(config->Res, lv));
  icon->SetNativeSize();
}

void BagEquip::SetDragable(bool dragable) {
  icon->SetColor(dragable ? Color_DragEnable : Color_DragDisable);
}

void BagEquip::SetArrowPos(int sid) {
  Vec2 position{0};
  if (sid == 109) position = {-55, 0};  // the axe's head leaves its handle free on the left
  if (sid == 114) position = {-45, 0};
  if (sid == 110) position = {70, -70};
  arrow->SetLocalPosition(position);
}

// May be called on every drag move: the bounce starts only from hidden, and a call during the
// countdown just holds the running one again.
void BagEquip::PlayArrowUp() {
  if (showArrow == 0) {
    arrow->SetActive(true);
    // A killed bounce can leave the arrow partway up, so its resting place is set again before
    // base is read; otherwise it would climb with each showing.
    SetArrowPos(sid);
    const float base = arrow->localPosition().y;
    Sequence(*arrow).MoveYTo(base + ARROW_RISE, ARROW_SECONDS).MoveYTo(base, ARROW_SECONDS).Loop();
  }
  showArrow = -1;
}

void BagEquip::HideArrowUp() {
  // Only a held arrow starts counting, so repeated calls don't prolong it: from 3 it goes off on
  // the third frame.
  if (showArrow == -1) showArrow = ARROW_LINGER;
}

bool BagEquip::CheckTouchIn(Vec2 screenPoint) const {
  return icon && icon->object().Contains(screenPoint);
}

void BagEquip::OnFrame() {
  if (showArrow <= 0) return;
  if (--showArrow == 0) {
    KillTweens(*arrow);
    arrow->SetActive(false);
  }
}

}  // namespace game
