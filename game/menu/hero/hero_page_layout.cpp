/*
 * Builds the hero page in code: the figure, and over it a panel with level, stars, total bonuses,
 * two tabs, their lists and the upgrade buttons. The helpers make one row, list, face or tab each,
 * and `HeroPage::Build` puts them together and stores the parts in `HeroDetail` and its buttons.
 * The two lists share one place, as do the two upgrade buttons, and `SwitchTab` decides which of
 * each is visible. Child names and order matter, because the page's logic looks its parts up by
 * them.
 */
#include <array>

#include "engine/anim/skeleton.h"
#include "engine/assets/assets.h"
#include "engine/ui/layouts.h"
#include "engine/ui/scroll_view.h"
#include "game/core/ui/theme.h"
#include "game/menu/hero/hero_page.h"
#include "game/menu/shell/menu_layout.h"

namespace game {

using namespace engine;
using namespace menu_layout;

namespace {

// `HeroLevelSkill` picks this colour up from the description when it is created and returns to it
// whenever the row is locked.
constexpr Color LOCKED_TEXT = Color::Hex(0x9a94b8);
constexpr Vec2 LIST_SIZE{1000, 600};
constexpr float LIST_Y = -330;
constexpr float BUTTON_Y = -790;

/// What each star adds, in order: the level limit that every star raises and what that star
/// itself brings to the battle. A bonus is what the star adds to the one before it; where that
/// differs from the bonus of all the stars together, the row says both.
constexpr std::array<const char*, HeroDetail::STARS> STAR_TEXTS = {
    "Start with a Lv.2 Pouch; Pouches may pay 30% more.\nLevel limit 40",
    "ATK +50%.\nLevel limit 60",
    "Level limit 80",
    "HP +50%.\nLevel limit 100",
    "After a won wave, sometimes 2 free refreshes.\nLevel limit 120",
    "HP +25% more, +75% in all.\nLevel limit 140",
    "A coin refresh sometimes offers 4 items.\nLevel limit 160",
    "ATK +25% more, +75% in all.\nLevel limit 180",
};

void BuildStageRow(Object& row) {
  row.SetSize({470, 90});
  row.Add<Image>(&theme::UiSprite("Row"));
  // A locked row shows the lock and then the level inside the badge, so the badge is wide enough
  // for both with a three-digit level.
  Object& badge = row.AddChild("Level_Bg").SetSize({172, 64}).SetLocalPosition({-141, 0});
  badge.Add<Image>(&theme::UiSprite("LevelBadge")).SetCatchesPointer(false);
  AddSprite(row, "IconLock", "Icon_Lock", {-199, 0}, {44, 44}).SetCatchesPointer(false);
  Label& level = AddText(row, "Text_Level", {90, 50}, {-174, 2}, theme::Text(34));
  // With the pivot on the left edge, x says where the text begins, just right of the lock, which
  // ends at -177. The position is set again because `AddText` placed the label before the pivot
  // changed. `HeroLevelSkill::SetLocked` relies on this pivot when it centres the level.
  level.object().SetPivot({0, 0.5f});
  level.object().SetLocalPosition({-174, 2});
  TextStyle desc = theme::Text(40);
  desc.color = LOCKED_TEXT;
  AddText(row, "Text_Desc", {260, 70}, {105, 2}, desc);
  row.Add<HeroLevelSkill>();
}

void BuildStarRow(Object& row, int stars, const char* text) {
  row.SetSize({960, 150});
  row.Add<Image>(&theme::UiSprite("Row"));
  Object& title = row.AddChild("StarTitle").SetSize({360, 130}).SetLocalPosition({-290, 0});
  AddSprite(title, "IconLock", "Icon_Lock", {-146, 0}, {64, 64}).SetCatchesPointer(false);
  // The stars stand right of the lock, eight of them too: each overlaps the next a little.
  constexpr float STAR = 44;
  Object& row0 = title.AddChild("Stars").SetSize({276, 60}).SetLocalPosition({34, 0});
  // Each star takes 36 and the spacing of -3 makes a step of 33, so eight need 8 * 36 - 7 * 3 =
  // 267 of the 276. The sprites are 44 wide and therefore overlap by 11.
  row0.Add<RowLayout>(LayoutOptions{.spacing = {-3, 0}});
  for (int i = 0; i < stars; ++i) {
    Object& star = row0.AddChild("Star" + std::to_string(i)).SetSize({36, 40});
    // Both sprites lie in the same place, and `HeroStarSkill::SetLocked` switches between them by
    // these names.
    AddSprite(star, "Off", "Icon_StarOff", {0, 0}, Vec2(STAR)).SetCatchesPointer(false);
    AddSprite(star, "On", "Icon_StarOn", {0, 0}, Vec2(STAR)).SetCatchesPointer(false);
  }
  TextStyle desc = theme::Text(36);
  desc.wrap = true;
  desc.align.x = 0;
  AddText(row, "Text_Desc", {560, 130}, {190, 0}, desc, text);
  row.Add<HeroStarSkill>();
}

Object& BuildList(Object& parent, std::string name) {
  Object& list = parent.AddChild(std::move(name)).SetSize(LIST_SIZE).SetLocalPosition({0, LIST_Y});
  // The content is taller than the 600 in view and scrolls: nine stage rows need 9 * 90 + 8 * 12 +
  // 32 = 938, eight star rows 8 * 150 + 7 * 12 + 32 = 1316.
  list.Add<ScrollView>().content().Add<ColumnLayout>(
      LayoutOptions{.spacing = {0, 12},
                    .padding = {.top = 16, .bottom = 16},
                    .align = {0.5f, 1},
                    .fitsHeight = true});
  return list;
}

/// One face of an upgrade button; an advertisement's face is blue, over the button's own colour.
Object& AddFace(Object& button, const char* name, const char* icon, Label** text,
                const char* caption, bool advertisement) {
  // Both faces of a button fill it completely, and `SetData` shows one of them at a time.
  Object& face = button.AddChild(name).Stretch();
  // `ShowFaceColour` looks for this child by the name "Bg" and hides it on a greyed button. A face
  // without it simply shows the button's own sprite.
  if (advertisement)
    face.AddChild("Bg")
        .Stretch()
        .Add<Image>(&theme::UiSprite("Button_Blue"))
        .SetCatchesPointer(false);
  Object& row = face.AddChild("Row").SetSize({400, 120}).SetLocalPosition({0, 6});
  // Icon, gap and text take 72 + 12 + 300 = 384 of the row's 400.
  row.Add<RowLayout>(LayoutOptions{.spacing = {12, 0}});
  row.AddChild("Icon")
      .SetSize({72, 72})
      .Add<Image>(&theme::UiSprite(icon))
      .SetCatchesPointer(false);
  Label& label = row.AddChild("Text").SetSize({300, 90}).Add<Label>(caption, theme::Text(50));
  // Callers with a fixed caption pass null; the others get the label back to write the number of
  // advertisements into it.
  if (text) *text = &label;
  return face;
}

void BuildLevelUpButton(Object& holder, HeroDetail& detail) {
  holder.SetSize({700, 250}).SetLocalPosition({0, BUTTON_Y});
  HeroLevelUpButton& up = holder.Add<HeroLevelUpButton>();
  Button& button = AddButton(holder, "Button", "Button_Green", {460, 150}, {0, -40});
  // The counter belongs to the button, so it disappears with it at the highest level.
  Object& counter = button.object().AddChild("Meat").SetSize({300, 60}).SetLocalPosition({0, 120});
  AddSprite(counter, "Icon", "ItemIcon_Meat", {-110, 0}, {70, 70}).SetCatchesPointer(false);
  up.meatAmount = AddText(counter, "Text", {220, 60}, {30, 0}, theme::Text(44));
  up.button = button;
  up.withMeat = AddFace(button.object(), "WithMeat", "ItemIcon_Meat", nullptr, "Level Up", false);
  Label* withAd = nullptr;
  up.withAD = AddFace(button.object(), "WithAD", "Icon_Ad", &withAd, "", true);
  up.levelUpWithAD = *withAd;
  // Hangs on the holder and not on the button, because `SetData` hides the button's object when
  // this text is due and would hide the text with it.
  up.fullLv = AddText(holder, "FullLv", {600, 90}, {0, -40}, theme::Text(56), "MAX LEVEL").object();
  detail.levelUpButton = up;
}

void BuildStarUpButton(Object& holder, HeroDetail& detail) {
  // Same size and place as the level-up holder; `SwitchTab` keeps one of the two hidden.
  holder.SetSize({700, 250}).SetLocalPosition({0, BUTTON_Y});
  HeroStarUpButton& up = holder.Add<HeroStarUpButton>();
  Button& button = AddButton(holder, "Button", "Button_Gold", {460, 150}, {0, -40});
  Object& counter = button.object().AddChild("Frags").SetSize({300, 60}).SetLocalPosition({0, 120});
  AddSprite(counter, "Icon", "ItemIcon_Hero", {-110, 0}, {70, 70}).SetCatchesPointer(false);
  up.frgAmount = AddText(counter, "Text", {220, 60}, {30, 0}, theme::Text(44));
  up.button = button;
  up.starup = AddFace(button.object(), "StarUp", "Icon_StarOn", nullptr, "Star Up", false);
  Label* more = nullptr;
  up.morefrg = AddFace(button.object(), "MoreFrg", "Icon_Ad", &more, "", true);
  up.moreWithAD = *more;
  up.fullStar =
      AddText(holder, "FullStar", {600, 90}, {0, -40}, theme::Text(56), "MAX STARS").object();
  detail.starUpButton = up;
}

HeroTabButton& BuildTab(Object& tab, const char* caption) {
  tab.SetSize({300, 96});
  // The image is invisible but gives the tab a surface for presses, as both backgrounds let the
  // pointer through.
  tab.Add<Image>(Color{}.WithAlpha(0));
  tab.Add<Button>();
  tab.AddChild("Bg_Active")
      .Stretch()
      .Add<Image>(&theme::UiSprite("Tab_On"))
      .SetCatchesPointer(false);
  tab.AddChild("Bg_UnActive")
      .Stretch()
      .Add<Image>(&theme::UiSprite("Tab_Off"))
      .SetCatchesPointer(false);
  AddText(tab, "Text", {260, 70}, {0, 4}, theme::Text(44), caption);
  return tab.Add<HeroTabButton>();
}

}  // namespace

HeroPage& HeroPage::Build(Object& page) {
  HeroPage& heroPage = page.Add<HeroPage>();
  // The figure stands between the stars and the level with the whole of its action, the jump
  // and the sparkles over its head as well.
  Object& figure = page.AddChild("Avatar").SetLocalPosition({0, 286});
  figure.SetScale(0.75f);
  figure.Add<Skeleton>(Assets::GetRig("Assets/Res/Rigs/Hero.json"));
  // Must sit on the same object as the skeleton, where `HeroUIAvatar::OnStarted` looks for it.
  heroPage.avatar = figure.Add<HeroUIAvatar>();

  Object& panel = page.AddChild("HeroDetail").Stretch();
  HeroDetail& detail = panel.Add<HeroDetail>();
  detail.levelupAudio = &Assets::GetAudio("Assets/Res/Audio/hero_level_up.wav");
  detail.level = AddText(panel, "Text_Level", {600, 90}, {0, 870}, theme::Text(64));

  Object& stars = panel.AddChild("Stars").SetSize({720, 80}).SetLocalPosition({0, 210});
  stars.Add<RowLayout>(LayoutOptions{.spacing = {8, 0}});
  for (int i = 0; i < HeroDetail::STARS; ++i) {
    Object& star = stars.AddChild("Star" + std::to_string(i)).SetSize({80, 80});
    // The unlit star is the object's own image and stays visible; lighting it only switches on the
    // "On" child that covers it. Eight stars take 8 * 80 + 7 * 8 = 696 of the 720.
    star.Add<Image>(&theme::UiSprite("Icon_StarOff")).SetCatchesPointer(false);
    AddSprite(star, "On", "Icon_StarOn", {0, 0}, {80, 80}).SetCatchesPointer(false);
  }
  detail.starRoot = stars;

  Object& bonus = panel.AddChild("Bonus").SetSize({800, 80}).SetLocalPosition({0, 110});
  AddSprite(bonus, "IconHp", "Stat_Health", {-300, 0}, {70, 70}).SetCatchesPointer(false);
  detail.hp = AddText(bonus, "Text_Hp", {220, 70}, {-160, 0}, theme::Text(50));
  AddSprite(bonus, "IconAtk", "Stat_Attack", {80, 0}, {70, 70}).SetCatchesPointer(false);
  detail.atk = AddText(bonus, "Text_Atk", {220, 70}, {220, 0}, theme::Text(50));

  detail.tabLevel = BuildTab(panel.AddChild("Tab_Level").SetLocalPosition({-160, 10}), "Levels");
  detail.tabStar = BuildTab(panel.AddChild("Tab_Star").SetLocalPosition({160, 10}), "Stars");

  // The backdrop for both lists is 10 larger on every side and is added before them, so that they
  // lie over it.
  Object& well = panel.AddChild("Well").SetSize({LIST_SIZE.x + 20, LIST_SIZE.y + 20});
  well.SetLocalPosition({0, LIST_Y});
  well.Add<Image>(&theme::UiSprite("Well")).SetCatchesPointer(false);
  Object& levels = BuildList(panel, "LevelSkillList");
  Object& levelRows = levels.Get<ScrollView>().content();
  for (int s = 0; s < HeroDetail::STAGES; ++s) {
    Object& pair = levelRows.AddChild("Stage" + std::to_string(s + 1)).SetSize({960, 90});
    pair.Add<RowLayout>(LayoutOptions{.spacing = {20, 0}});
    // HP has to come before ATK, since `HeroDetail::OnCreated` tells them apart by position. The
    // two rows and their gap, 470 + 20 + 470, fill the pair's 960.
    BuildStageRow(pair.AddChild("HP"));
    BuildStageRow(pair.AddChild("ATK"));
  }
  detail.levelSkillList = levels;
  Object& starList = BuildList(panel, "StarSkillList");
  Object& starRows = starList.Get<ScrollView>().content();
  // Row `i` shows `i + 1` stars and takes text `i`. A higher `STARS` without a further text would
  // leave a null pointer at the end of the table.
  for (int i = 0; i < HeroDetail::STARS; ++i)
    BuildStarRow(starRows.AddChild("Star" + std::to_string(i + 1)), i + 1,
                 STAR_TEXTS[static_cast<size_t>(i)]);
  detail.starSkillList = starList;

  BuildLevelUpButton(panel.AddChild("LevelUpButton"), detail);
  BuildStarUpButton(panel.AddChild("StarUpButton"), detail);
  // Comes last because it uses both tabs, both lists and both upgrade buttons, which have to be
  // stored by then. The page starts on the level tab.
  detail.SwitchTab(true);
  return heroPage;
}

}  // namespace game
