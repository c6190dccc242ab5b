/*
 * Drives the hero's panel in a battle: bars and labels for health, shield and experience, and a
 * grid of equipment icons. `OnStarted` loads the experience table that `AddExp` and
 * `RefreshExpView` index by the current level. `SetEquips` pairs each equipment with an icon, and
 * the cooldown refresh and the merge flash then work from those pairs.
 */
#include "game/battle/hud/hero_state.h"

#include <algorithm>

#include "engine/flow/sequence.h"
#include "game/battle/equipment/equip.h"
#include "game/core/resources/res.h"

namespace game {

using namespace engine;

namespace {

constexpr float FADE_SECONDS = 0.1f;

struct GridSize {
  int upTo;
  float cell;
  Vec2 spacing;
};

// Searched in order for the first entry whose `upTo` is not below the icon count: 5 icons pass
// over the 4 and get cells of 160. The last entry catches the larger counts.
constexpr GridSize GRID_SIZES[] = {
    {4, 190, {40, 20}}, {10, 160, {20, 20}}, {12, 150, {20, 20}}, {1 << 30, 120, {20, 20}}};

}  // namespace

void StateEquipItem::Init(const Equip& equip) {
  if (cd) cd->SetFill(0);
  SetSprite(equip);
}

void StateEquipItem::SetSprite(const Equip& equip) {
  const cfg::Equip& record = Res::TbEquip().Get(equip.sid);
  if (bg) bg->SetSprite(Res::GetQualityBg(record.Quality));
  if (icon) icon->SetSprite(Res::GetEquipIcon(record.Res, equip.lv));
}

void StateEquipItem::SetProgress(float p) {
  if (cd) cd->SetFill(1 - p);
}

void HeroState::OnStarted() {
  const cfg::TbExpLv& table = Res::TbExpLv();
  maxLv = static_cast<int>(table.DataList().size());
  lv_exp.clear();
  for (const cfg::ExpLv& record : table.DataList()) lv_exp.push_back(record.Exp);
  RefreshExpView();
}

void HeroState::RefreshExpView() {
  if (expLv) expLv->Format("{}", lv);
  if (expBar) {
    expBar->SetValue(lv < maxLv && lv < static_cast<int>(lv_exp.size())
                         ? static_cast<float>(exp) / static_cast<float>(lv_exp[lv])
                         : 1.0f);
  }
}

// The gain is truncated: 10 with a bonus of 0.25 adds 12. After a level is gained, the surplus
// stays in `exp`, so a surplus that covers another level is only spent by the next call. At the
// top level experience still accumulates, but the result is false.
bool HeroState::AddExp(int amount, float add) {
  exp += static_cast<int>(static_cast<float>(amount) * (1 + add));
  if (lv >= maxLv || lv >= static_cast<int>(lv_exp.size())) return false;
  const int need = lv_exp[lv];
  if (exp < need) {
    RefreshExpView();
    return false;
  }
  exp -= need;
  lv += 1;
  // The bar stays full and the label keeps the old level until `RefreshExpView` runs.
  if (expBar) expBar->SetValue(1);
  return true;
}

void HeroState::SetHealth(int value, int max) {
  // Stored first, because the other overload divides by it.
  maxHealth = max;
  SetHealth(value);
}

void HeroState::SetHealth(int value) {
  if (healthBar) healthBar->SetValue(static_cast<float>(value) / static_cast<float>(maxHealth));
  if (health) health->Format("{}", value);
}

void HeroState::SetShield(int value) {
  if (shield) {
    shield->Format("{}", value);
    if (Object* badge = shield->object().parent()) badge->SetActive(value > 0);
  }
  if (shieldBar) {
    // The shield is measured against the maximum health: 50 of 200 fills a quarter. Before a
    // maximum is set, the bar stays at 0 instead of dividing by zero.
    shieldBar->SetValue(maxHealth > 0 ? static_cast<float>(value) / static_cast<float>(maxHealth)
                                      : 0.0f);
    shieldBar->object().SetActive(value > 0);
  }
}

void HeroState::Show() {
  object().SetActive(true);
  if (expBar && expBar->object().parent()) expBar->object().parent()->SetActive(true);
  if (CanvasGroup* group = object().TryGet<CanvasGroup>()) {
    // Stops a fade still running from `Hide`, which would otherwise pull the alpha the other way.
    KillTweens(object());
    Sequence(object()).FadeTo(*group, 1, FADE_SECONDS);
  }
}

void HeroState::Hide() {
  if (expBar && expBar->object().parent()) expBar->object().parent()->SetActive(false);
  if (CanvasGroup* group = object().TryGet<CanvasGroup>()) {
    KillTweens(object());
    Sequence(object()).FadeTo(*group, 0, FADE_SECONDS);
  }
}

void HeroState::SetEquips(const std::vector<const Equip*>& equips) {
  equipStates_.clear();
  if (!equipRoot) return;
  Object& root = equipRoot->object();
  const int size = static_cast<int>(equips.size());
  while (root.childCount() < size) root.Instantiate(equipTemplate);
  for (int i = 0; i < size; ++i) {
    Object& child = root.child(i);
    child.SetActive(true);
    StateEquipItem& item = child.Get<StateEquipItem>();
    item.Init(*equips[static_cast<size_t>(i)]);
    // The pointer is kept and read by `RefreshEquip`, so the equipment must outlive this list or
    // be replaced by another `SetEquips`.
    equipStates_.emplace_back(equips[static_cast<size_t>(i)], item);
  }
  for (int i = size; i < root.childCount(); ++i) root.child(i).SetActive(false);
  for (const GridSize& grid : GRID_SIZES) {
    if (size > grid.upTo) continue;
    equipRoot->cellSize = Vec2(grid.cell);
    equipRoot->options.spacing = grid.spacing;
    break;
  }
  // More rows than the box holds would run off the screen's bottom: the grid shrinks as a whole.
  const Vec2 box = root.size();
  const Vec2 step = equipRoot->cellSize + equipRoot->options.spacing;
  // A row of n cells has n - 1 gaps, hence the extra spacing added to the width. In a box of 800
  // by 400, 12 icons have steps of 170, so 4 columns and 3 rows; the height of 490 then scales the
  // grid by 400 / 490, about 0.82.
  const int columns =
      std::max(1, static_cast<int>((box.x + equipRoot->options.spacing.x) / step.x));
  const int rows = (size + columns - 1) / columns;
  const float height = static_cast<float>(rows) * step.y - equipRoot->options.spacing.y;
  root.SetScale(height > box.y ? box.y / height : 1.0f);
}

void HeroState::RefreshEquip() {
  for (const auto& [equip, item] : equipStates_) {
    if (!item) continue;
    // Equipment that acts once a wave has no cooldown to show.
    item->SetProgress(equip->cd > 0 ? equip->elapsed / equip->cd : 1.0f);
  }
}

StateEquipItem* HeroState::StateOf(const Equip& equip) const {
  for (const auto& [known, item] : equipStates_) {
    if (known == &equip) return item.get();
  }
  return nullptr;
}

void HeroState::EquipLevelUp(int id) {
  for (const auto& [equip, item] : equipStates_) {
    if (equip->id == id) {
      EquipLevelUp(*equip);
      return;
    }
  }
}

void HeroState::EquipLevelUp(const Equip& equip) {
  StateEquipItem* item = StateOf(equip);
  if (!item) return;
  // Only the pictures change here; `Init` would also clear the cooldown overlay.
  item->SetSprite(equip);
  if (!mergetVFX) return;
  mergetVFX->object().SetWorldPosition(item->object().worldPosition());
  mergetVFX->object().SetActive(true);
  mergetVFX->Play("EquipMerge");
}

}  // namespace game
