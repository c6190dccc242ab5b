/*
 * Fills the equipment popup from a card and the config tables, and runs the level-up started from
 * it. `Show` takes the card over, keeps it as `item` and calls `SetLevelData`, which writes the
 * stat rows and goes on to the skills and the button. Those steps read the equipment's id and
 * level from `item`, so it must be set before they run. `OnLevelUp` repeats the same filling after
 * a successful upgrade and then tells the page.
 */
#include "game/menu/equipment/popup_equip_detail.h"

#include <fmt/format.h>

#include "engine/ui/image.h"
#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/menu/equipment/equip_items.h"
#include "game/widgets/flying_icons.h"

namespace game {

using namespace engine;

namespace {

constexpr const char* PARAM_COLOR = "#EC37C3";
constexpr const char* LEVEL_TAG_COLOR = "#AEFAFA";

/// Fills the numbered placeholders of a skill's description with its '|'-separated parameters.
std::string FillParams(std::string text, const std::string& params) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t bar = params.find('|', from);
    parts.push_back(params.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  // With parameters "20|3", "{0} damage for {1}s" gets 20 and 3, both coloured. Empty parameters
  // still give one empty part, so "{0}" then disappears from view.
  for (size_t j = 0; j < parts.size(); ++j) {
    const std::string placeholder = fmt::format("{{{}}}", j);
    const std::string coloured = fmt::format("<color={}>{}</color>", PARAM_COLOR, parts[j]);
    // The search goes on behind the inserted text; a parameter that contains its own placeholder
    // would otherwise be replaced forever.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + coloured.size())) {
      text.replace(at, placeholder.size(), coloured);
    }
  }
  return text;
}

}  // namespace

void PopupEquipDetail::Show(bool unlock, EquipItemBase& card, std::function<void()> levelledUp) {
  Popup::Show();
  onLevelUp = std::move(levelledUp);
  if (Button* button = card.object().TryGet<Button>()) button->SetInteractable(false);
  item = card;
  card.HideName();
  title->SetText(card.config().NameEN);
  // Runs backwards so that a child leaving the list can't shift those still to visit. The new card
  // is spared in case it already hangs here.
  for (int i = cardRoot->childCount() - 1; i >= 0; --i) {
    Object& child = cardRoot->child(i);
    if (&child != &card.object()) child.Destroy();
  }
  card.object().SetParent(cardRoot.get());
  card.object().SetLocalPosition({0, 0});
  ExtendsEngineAPI::SetClickListener(*levelUpButton, [this] { OnLevelUp(); });
  SetLevelData(unlock);
}

void PopupEquipDetail::Hide() {
  Popup::Hide();
  // Drops the callback, and whatever it captured, until the next `Show` brings a new one.
  onLevelUp = nullptr;
}

void PopupEquipDetail::SetLevelData(bool unlock) {
  const cfg::Equip& config = item->config();
  // The key joins id and level: id 12 at level 3 reads row 1203.
  const cfg::EquipMerge& merge = Res::TbEquipMerge().Get(item->sid() * 100 + item->lv());
  const cfg::MergeLevel& first = merge.Merge.at(0);
  SetValue(*target, cfg::ToString(config.Target));
  if (config.Cooldown > 0) {
    SetValue(*cd, config.Cooldown);
  } else {
    SetValue(*cd, std::string_view("WAVE"));
  }
  SetValue(*atk, first.Damage);
  SetValue(*range, config.Range);
  SetValue(*hp, first.Health);
  SetValue(*heal, first.Heal);
  SetValue(*armor, first.Armor);
  // Level 0 lies below the lowest unlock level, 1, so a card that isn't unlocked shows its four
  // skills locked.
  SetSkillData(unlock ? item->lv() : 0);
  SetLevelUpButton();
}

void PopupEquipDetail::SetValue(Object& row, std::string_view text) { StatRow::SetText(row, text); }

void PopupEquipDetail::SetValue(Object& row, float value) { StatRow::SetNumber(row, value); }

void PopupEquipDetail::SetSkillData(int lv) {
  for (int index = 0; index < 4; ++index) {
    const int key = item->sid() * 100 + index + 1;
    SetSkill(index, Res::TbSkill().Get(key), lv,
             SKILL_UNLOCK_LEVELS.at(static_cast<size_t>(index)));
  }
}

void PopupEquipDetail::SetSkill(int index, const cfg::Skill& skill, int lv, int unlockLv) {
  Object& row = skillRoot->child(index);
  Object& background = row.At("SkillBg");
  background.Get<Image>().SetSprite(Res::GetQualityBg(skill.Quality));
  background.At("SkillIcon").Get<Image>().SetSprite(Res::GetSkillIcon(skill.Id));
  // At level 3 the skills for levels 1 and 3 are open, while the other two carry the tags [LV.5]
  // and [LV.6].
  const bool locked = lv < unlockLv;
  if (Image* image = row.TryGet<Image>()) image->SetColor(locked ? lockedColor : Color{});
  std::string text = FillParams(skill.DescEN, skill.Param);
  if (locked) text = fmt::format("<color={}>[LV.{}]</color> {}", LEVEL_TAG_COLOR, unlockLv, text);
  row.At("Text").Get<Label>().SetText(text);
}

void PopupEquipDetail::SetLevelUpButton() {
  const int lv = item->lv();
  const auto& levels = item->config().Level;
  const bool max = lv >= static_cast<int>(levels.size());
  Object& button = levelUpButton->object();
  button.At("Text_MaxLevel").SetActive(max);
  button.At("LevelUp").SetActive(!max);
  // At the last level there is nothing to press for, and the refusal has no text to show: the
  // button is greyed and takes no press. The popup is shown again for other cards, so every
  // other level makes it pressable again.
  ExtendsEngineAPI::SetClickState(*levelUpButton, !max);
  if (max) return;
  // Entry `lv - 1` holds the cost of leaving level `lv`; level 0 shares the first entry with level
  // 1. The return above also keeps an empty list from being indexed.
  const cfg::EquipLevel& level = levels.at(static_cast<size_t>(std::max(lv, 1) - 1));
  ExtendsEngineAPI::UpdateText(*levelUpPrice, std::to_string(level.Gold));
  // Equipment the player doesn't own counts as 0 fragments, and `GetEquip` isn't asked for it.
  const int held =
      Player::inst().HasEquip(item->sid()) ? Player::inst().GetEquip(item->sid()).frg : 0;
  ExtendsEngineAPI::SetGrayState(*levelUpButton, held < level.Frag);
}

void PopupEquipDetail::OnLevelUp() {
  // Any result but 0 means no level was gained, so the popup stays as it is.
  if (Player::inst().LevelUpEquip(item->sid()) != 0) return;
  Global::PlaySFX(levelUpAudio, 1);
  // The card refreshes before `SetLevelData` reads the level from it, and the page is told last,
  // when the popup is up to date.
  if (auto* card = dynamic_cast<EquipItem*>(item.get())) card->SetData();
  SetLevelData(true);
  if (onLevelUp) onLevelUp();
}

}  // namespace game
