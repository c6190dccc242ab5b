/*
 * Runs the tab bar at the bottom of the menu: which tab is open, where the focus mark stands, and
 * the alert on the equipment tab. A tap passes the checks of its tab and then reaches Active,
 * which restyles the new and the previous item, moves the focus and reports the switch through
 * onSwitch. The alert is worked out in OnFrame, and only when checkEquip is set, so the equipment
 * is not scanned on each frame.
 */
#include "game/menu/shell/bottom_menu.h"

#include "engine/flow/sequence.h"
#include "engine/ui/button.h"
#include "game/core/events/game_event.h"
#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/ui/extends_engine_api.h"

namespace game {

using namespace engine;

namespace {

// Positions in the items array; a change in the order of the tabs must be matched here.
constexpr int SHOP_TAB = 0;
constexpr int HERO_TAB = 1;
constexpr int EQUIP_TAB = 3;

}  // namespace

void BottomMenuItem::OnCreated() {
  icon = object().Find("Icon");
  text = object().Find("Text");
}

void BottomMenuItem::SetActive(bool active, bool anim) {
  // A closed tab hides its text by a scale of 0, not by switching the object off, so that the
  // change can be animated.
  text->SetActive(true);
  const float textScale = active ? 1.0f : 0.0f;
  const float iconY = active ? ACTIVE_ICON_Y : 0.0f;
  if (anim) {
    KillTweens(*text);
    KillTweens(*icon);
    Sequence(*text).ScaleTo(textScale, BottomMenu::switchAnimTime);
    Sequence(*icon).MoveYTo(iconY, BottomMenu::switchAnimTime);
  } else {
    text->SetScale(textScale);
    icon->SetLocalPosition({icon->localPosition().x, iconY});
  }
}

void BottomMenuItem::SetAlert(bool visible) {
  if (Object* alert = object().Find("Icon/Alert")) alert->SetActive(visible);
}

void BottomMenu::OnCreated() {
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    Button& button = items[static_cast<size_t>(i)]->object().Get<Button>();
    ExtendsEngineAPI::SetClickListener(button, [this, i] {
      if (i == SHOP_TAB) {
        // The shop entry is reported on each tap, even when the shop is already open, and the tap
        // then goes on to Active.
        if (onShopEntry) onShopEntry("Shop");
      }
      if (i == HERO_TAB && !Player::inst().heroUnlock()) {
        Global::ShowToast(HERO_LOCKED_TEXT);
        return;
      }
      Active(i);
    });
  }
  // Makes the first frame set the alert without waiting for an equipment change.
  checkEquip = true;
  GameEvent::On(GameEvent::EQUIP_CHANGED, EventListener::Of<&BottomMenu::CheckEquipAlert>(*this));
}

void BottomMenu::OnRemoved() {
  // Has to name the same event and method as the On call in OnCreated, so that the registration
  // ends with this object.
  GameEvent::Off(GameEvent::EQUIP_CHANGED, EventListener::Of<&BottomMenu::CheckEquipAlert>(*this));
}

void BottomMenu::Active(int index) {
  if (index == currentActive) return;
  const int previous = currentActive;
  currentActive = index;
  items.at(static_cast<size_t>(index))->SetActive(true, false);
  const float width = object().size().x;
  const float n = static_cast<float>(items.size());
  // The centre of the tab, measured from the middle of the bar. With a width of 1000 and 5 tabs,
  // index 0 gives 0.5 * 200 - 500 = -400 and index 2 gives 0.
  const float x = (static_cast<float>(index) + 0.5f) * (width / n) - width / 2;
  // A negative index means that no tab was open before, so there is none to close and the focus is
  // placed without a slide.
  if (previous < 0) {
    focus->SetAnchoredPosition({x, focus->anchoredPosition().y});
  } else {
    items.at(static_cast<size_t>(previous))->SetActive(false, true);
    KillTweens(*focus);
    Sequence(*focus).MoveAnchoredXTo(x, switchAnimTime);
  }
  if (onSwitch) onSwitch(index, previous);
}

void BottomMenu::OnFrame() {
  if (!checkEquip) return;
  bool ready = false;
  for (const EquipData& equip : Player::inst().equips()) {
    const cfg::Equip& row = Res::TbEquip().Get(equip.id);
    // An equipment at its last level can't be levelled, however many fragments it holds.
    const bool last = equip.lv >= static_cast<int>(row.Level.size());
    // Level n reads entry n - 1, so level 1 looks at entry 0. The checks before it keep the index
    // within the list: level 0 and the last level never reach the lookup.
    if (!last && equip.lv >= 1 && equip.frg >= row.Level[static_cast<size_t>(equip.lv - 1)].Frag)
      ready = true;
  }
  if (items.size() > EQUIP_TAB) items[EQUIP_TAB]->SetAlert(ready);
  checkEquip = false;
}

}  // namespace game
