/*
 * Builds the object tree of the equipment popup in code and hands its parts to the
 * `PopupEquipDetail` component. The stat rows stand beside the card, with the skill rows and the
 * level-up button below. Texts and icons that depend on the equipment stay empty or provisional
 * here, until `Show` fills them. The filling code finds skill rows by position and inner parts by
 * name, so order and names belong to the contract between the two.
 */
#include "engine/assets/assets.h"
#include "engine/ui/layouts.h"
#include "game/core/ui/theme.h"
#include "game/menu/equipment/popup_equip_detail.h"
#include "game/menu/shell/menu_layout.h"
#include "game/widgets/popup_layout.h"

namespace game {

using namespace engine;
using namespace menu_layout;

namespace {

constexpr Vec2 PANEL{980, 1640};
constexpr Vec2 VALUE_ROW{520, 72};
constexpr Vec2 SKILL_ROW{880, 150};

Object& AddValueRow(Object& column, const char* name, const char* icon, const char* caption) {
  Object& row = column.AddChild(name).SetSize(VALUE_ROW);
  // The icon spans -260 to -190 and the background -180 to 260, which uses the row's width of 520
  // with a gap of 10.
  AddSprite(row, "Icon", icon, {-225, 0}, {70, 70}).SetCatchesPointer(false);
  Object& bg = row.AddChild("Bg").SetSize({440, 64}).SetLocalPosition({40, 0});
  bg.Add<Image>(&theme::UiSprite("Row"));
  TextStyle left = theme::Text(38);
  left.align.x = 0;
  AddText(bg, "Caption", {240, 56}, {-90, 0}, left, caption);
  TextStyle right = theme::Text(40);
  right.align.x = 1;
  AddText(bg, "Value", {180, 56}, {110, 0}, right);
  return row;
}

void AddSkillRow(Object& list, int index) {
  Object& row = list.AddChild("Skill" + std::to_string(index)).SetSize(SKILL_ROW);
  // `SetSkill` tints this image while the skill is locked, so it has to sit on the row itself.
  row.Add<Image>(&theme::UiSprite("Row"));
  Object& bg = row.AddChild("SkillBg").SetSize({120, 120}).SetLocalPosition({-370, 4});
  // The green background is provisional: `SetSkill` puts in the sprite for the skill's quality.
  bg.Add<Image>(&theme::UiSprite("ItemBgGreen")).SetCatchesPointer(false);
  Object& icon = bg.AddChild("SkillIcon").SetSize({96, 96});
  icon.Add<Image>().KeepAspect().SetCatchesPointer(false);
  TextStyle text = theme::Text(36);
  text.wrap = true;
  text.align.x = 0;
  AddText(row, "Text", {700, 130}, {70, 4}, text);
}

}  // namespace

PopupEquipDetail& PopupEquipDetail::Build(Object& popup) {
  // The caption is left empty because `Show` writes the equipment's name into this title.
  Object& root = BuildPopupFrame(popup, PANEL, "");
  PopupEquipDetail& detail = popup.Add<PopupEquipDetail>();
  detail.title = root.At("Title/Text").Get<Label>();
  detail.levelUpAudio = &Assets::GetAudio("Assets/Res/Audio/equip_level_up.wav");

  Object& card = root.AddChild("Card").SetSize({220, 290}).SetLocalPosition({-330, 520});
  detail.cardRoot = card;

  // Seven rows of 72 with six gaps of 8 take 552 of the 560; an eighth row needs a taller column.
  Object& values = root.AddChild("Values").SetSize({VALUE_ROW.x, 560});
  values.SetLocalPosition({170, 480});
  values.Add<ColumnLayout>(LayoutOptions{.spacing = {0, 8}, .align = {0.5f, 1}});
  detail.target = AddValueRow(values, "Target", "Stat_Target", "Target");
  detail.cd = AddValueRow(values, "Cooldown", "Stat_Cooldown", "Cooldown");
  detail.atk = AddValueRow(values, "Attack", "Stat_Attack", "Attack");
  detail.range = AddValueRow(values, "Range", "Stat_Range", "Range");
  detail.hp = AddValueRow(values, "Health", "Stat_Health", "Health");
  detail.heal = AddValueRow(values, "Heal", "Stat_Heal", "Heal");
  detail.armor = AddValueRow(values, "Armor", "Stat_Armor", "Armor");

  Object& skills = root.AddChild("Skills").SetSize({SKILL_ROW.x, 4 * SKILL_ROW.y + 3 * 14});
  skills.SetLocalPosition({0, -120});
  skills.Add<ColumnLayout>(LayoutOptions{.spacing = {0, 14}});
  // `SetSkill` takes row `index` as child `index`, so nothing else may be added to this list
  // before or between the rows.
  for (int i = 0; i < 4; ++i) AddSkillRow(skills, i);
  detail.skillRoot = skills;

  Button& button = AddButton(root, "Button_LevelUp", "Button_Green", {460, 160}, {0, -660});
  // This text and "LevelUp" share the button's middle; `SetLevelUpButton` shows one and hides the
  // other, finding both by name.
  Object& max =
      button.object().AddChild("Text_MaxLevel").SetSize({420, 100}).SetLocalPosition({0, 6});
  max.Add<Label>("MAX LEVEL", theme::Text(56));
  Object& levelUp = button.object().AddChild("LevelUp").SetSize({420, 140});
  AddText(levelUp, "Text", {400, 70}, {0, 34}, theme::Text(56), "Level Up");
  Object& price = levelUp.AddChild("Price").SetSize({300, 60}).SetLocalPosition({0, -30});
  price.Add<RowLayout>(LayoutOptions{.spacing = {8, 0}});
  price.AddChild("Icon")
      .SetSize({56, 56})
      .Add<Image>(&theme::UiSprite("ItemIcon_Gold"))
      .SetCatchesPointer(false);
  detail.levelUpPrice =
      price.AddChild("Text_Price").SetSize({120, 56}).Add<Label>("", theme::Text(44));
  detail.levelUpButton = button;
  return detail;
}

}  // namespace game
