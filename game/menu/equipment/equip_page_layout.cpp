/*
 * Builds the equipment page in code: the card templates, the scrolling column with the bag and the
 * two card groups, and the tap menu above them. The templates are stored as functions, and
 * EquipPage runs them later when it makes a card for the page or a copy for the details popup. The
 * children's names and paths are what the card and page code look up, so a rename here has to be
 * matched there. Bag slots, bag cards and both groups share one card size and spacing, which keeps
 * their grids aligned.
 */
#include "engine/anim/skeleton.h"
#include "engine/assets/assets.h"
#include "engine/ui/layouts.h"
#include "engine/ui/scroll_view.h"
#include "game/core/profile/user_data.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/theme.h"
#include "game/menu/equipment/equip_items.h"
#include "game/menu/equipment/equip_page.h"
#include "game/menu/hero/hero_page.h"
#include "game/menu/shell/menu_layout.h"

namespace game {

using namespace engine;
using namespace menu_layout;

namespace {

constexpr Vec2 CARD{220, 290};
constexpr Vec2 CARD_SPACING{28, 28};
// Four cards and the three gaps between them: 220 * 4 + 28 * 3 = 964. The 4 has to agree with
// EquipGroup::COLUMNS, from which the rows are counted.
constexpr float GRID_WIDTH = CARD.x * 4 + CARD_SPACING.x * 3;
constexpr Color LOCKED_ICON = Color::Hex(0x6c6880);

/// What every card has: its back, the footprint, the icon and the name.
void BuildCardBase(Object& card, const char* back, Color iconTint) {
  card.SetSize(CARD);
  card.Add<Image>(&theme::UiSprite(back));
  card.Add<Button>();
  Object& icon = card.AddChild("Icon").SetSize({170, 170}).SetLocalPosition({0, 38});
  // The image starts without a sprite, and EquipItemBase::SetLevel sets the one for the level. The
  // tint is a parameter so that locked cards can show the same icon darkened.
  icon.Add<Image>(nullptr, iconTint).KeepAspect().SetCatchesPointer(false);
  Object& block = card.AddChild("Block").SetSize({54, 54}).SetLocalPosition({72, 102});
  block.Add<Image>().KeepAspect().SetCatchesPointer(false);
  AddText(card, "Text_Name", {200, 50}, {0, -62}, theme::Text(36));
}

// The three quality templates share this layout and differ in the sprite of the card's back.
void BuildUnlockedCard(Object& card, const char* back) {
  BuildCardBase(card, back, Color{});
  EquipItem& item = card.Add<EquipItem>();
  // SetData swaps between these two sprites: yellow while fragments are missing or the level is
  // the last, green when there are enough to level up.
  item.yellowFill = &theme::UiSprite("Bar_Yellow");
  item.greenFill = &theme::UiSprite("Bar_Green");
  Object& badge = card.AddChild("LevelBg").SetSize({110, 56}).SetLocalPosition({-50, 108});
  badge.Add<Image>(&theme::UiSprite("LevelBadge"));
  AddText(badge, "Text_Level", {100, 50}, {0, 2}, theme::Text(34));

  Object& frags = card.AddChild("Frags").SetSize({200, 48}).SetLocalPosition({0, -110});
  frags.Add<Image>(&theme::UiSprite("Bar_Track"));
  // The inset of 7 leaves a fill of 186 by 34 inside the 200 by 48 bar. SetData sets how much of
  // it is shown.
  Object& fill =
      frags.AddChild("Image_FragFill").Stretch({.left = 7, .top = 7, .right = 7, .bottom = 7});
  fill.Add<Image>(&theme::UiSprite("Bar_Yellow")).SetCatchesPointer(false);
  // The amount lies right of the fragment or arrow icon that overhangs the bar's left end.
  AddText(frags, "Text_FragAmount", {158, 44}, {17, 0}, theme::Amount(34));
  AddSprite(frags, "Icon_Frag", "Icon_Fragment", {-96, 0}, {60, 60}).SetCatchesPointer(false);
  // Stands in the same place as the fragment icon. SetData shows at most one of the two, and
  // neither at the last level.
  Object& arrow = frags.AddChild("Icon_LevelUp").SetSize({64, 64}).SetLocalPosition({-96, 0});
  arrow.Add<Image>(&theme::UiSprite("Icon_ArrowUp")).SetCatchesPointer(false);
}

void BuildLockedCard(Object& card) {
  BuildCardBase(card, "Card_Grey", LOCKED_ICON);
  card.Add<EquipItemLocked>();
  AddSprite(card, "Lock", "Icon_Lock", {0, 50}, {90, 90}).SetCatchesPointer(false);
  // The name moves up from -62 to -30 to make room for the unlock text, which is 84 high around
  // -96 and so reaches up to -54.
  card.At("Text_Name").SetLocalPosition({0, -30});
  TextStyle unlock = theme::Text(34);
  unlock.wrap = true;
  unlock.color = Color::Hex(0xffd54a);
  AddText(card, "Text_Unlock", {200, 84}, {0, -96}, unlock);
}

EquipGroup& BuildGroup(Object& group) {
  // The height starts at 0 and is set by EquipGroup::UpdateHeight once the number of cards is
  // known.
  group.SetSize({GRID_WIDTH, 0});
  EquipGroup& grid = group.Add<EquipGroup>();
  grid.cellHeight = CARD.y;
  grid.spacingY = CARD_SPACING.y;
  // The cards go under this child and not under the group itself. It stretches with the group, so
  // the grid follows the height that UpdateHeight sets, and childCount counts nothing but cards.
  Object& root = group.AddChild("Root").Stretch();
  root.Add<GridLayout>(CARD, LayoutOptions{.spacing = CARD_SPACING, .align = {0, 1}});
  grid.root = root;
  return grid;
}

Object& AddHeader(Object& parent, std::string name, const char* text) {
  Object& header = parent.AddChild(std::move(name)).SetSize({1000, 84});
  header.Add<Image>(&theme::UiSprite("SectionHeader"));
  AddText(header, "Text", {900, 70}, {0, 4}, theme::Text(46), text);
  return header;
}

/// The tap menu over a card: details, and into or out of the bag.
void BuildItemButtons(Object& buttons, EquipPage& page) {
  buttons.Stretch().SetActive(false);
  // The image is fully transparent but gives the shade an area over the whole page, so that a tap
  // beside the two buttons closes the menu.
  buttons.Add<Image>(Color{}.WithAlpha(0));
  Button& shade = buttons.Add<Button>();
  shade.SetSinks(false);
  ExtendsEngineAPI::SetClickListener(shade, [&page] { page.HideButtons(); });
  // As large as a card, because ShowButtons places it at the tapped card's position. The two
  // buttons, each 100 high at 56 and -56, cover 106 up and down and so stay within the card's 145.
  Object& root = buttons.AddChild("Root").SetSize(CARD);
  Button& info = AddButton(root, "Info", "Button_Blue", {200, 100}, {0, 56});
  AddText(info.object(), "Text", {180, 70}, {0, 6}, theme::Text(46), "Info");
  Button& set = AddButton(root, "Set", "Button_Green", {200, 100}, {0, -56});
  // A starting text: ShowButtons writes "Put In" or "Remove" each time the menu opens.
  AddText(set.object(), "Text", {180, 70}, {0, 6}, theme::Text(46), "Put In");
}

}  // namespace

EquipPage& EquipPage::Build(Object& page) {
  EquipPage& equip = page.Add<EquipPage>();
  equip.templateLocked = [](Object& card) { BuildLockedCard(card); };
  equip.templateGreen = [](Object& card) { BuildUnlockedCard(card, "Card_Green"); };
  equip.templateBlue = [](Object& card) { BuildUnlockedCard(card, "Card_Blue"); };
  equip.templatePurple = [](Object& card) { BuildUnlockedCard(card, "Card_Purple"); };

  // The cards scroll out of sight below the resource bar's countdown.
  Object& scroll = page.AddChild("Scroll").Stretch({.top = UNDER_RES_BAR});
  Object& content = scroll.Add<ScrollView>().content();
  // The column stacks the bag, the headings and the groups, and its height follows its content, so
  // the scroll range grows when UpdateHeight makes a group taller.
  content.Add<ColumnLayout>(LayoutOptions{.spacing = {0, 30},
                                          .padding = {.top = 20, .bottom = 60},
                                          .align = {0.5f, 1},
                                          .fitsHeight = true});

  // The bag: the hero with the slots of the cards chosen for battle.
  Object& bag = content.AddChild("Bag").SetSize({1040, 1060});
  bag.Add<Image>(&theme::UiSprite("Well"));
  Label* capacity = nullptr;
  Object& header = bag.AddChild("Header").SetSize({600, 84}).SetLocalPosition({0, 480});
  header.Add<Image>(&theme::UiSprite("Ribbon_Blue"));
  AddText(header, "Title", {300, 70}, {-70, 10}, theme::Text(48), "Battle Bag");
  capacity = &AddText(header, "Text_Capacity", {140, 70}, {170, 10}, theme::Text(48));
  equip.bagCapacity = *capacity;

  // The figure stands between the slots and the heading with the whole of its action.
  Object& hero = bag.AddChild("Hero").SetLocalPosition({0, 120});
  hero.Add<Skeleton>(Assets::GetRig("Assets/Res/Rigs/Hero.json"));
  hero.SetScale(0.44f);
  equip.avatar = hero.Add<HeroUIAvatar>();

  const Vec2 slotsCentre{0, -200};
  // Room for two rows of four cards: 964 by 290 * 2 + 28 = 608. Around a centre of -200 it ends at
  // -504, inside the bag's lower edge at -530.
  const Vec2 slotsSize{GRID_WIDTH, CARD.y * 2 + CARD_SPACING.y};
  Object& slots = bag.AddChild("Slots").SetSize(slotsSize).SetLocalPosition(slotsCentre);
  slots.Add<GridLayout>(CARD, LayoutOptions{.spacing = CARD_SPACING, .align = {0, 1}});
  // SlotUnlockChapter decides how many slots there are, and the order of the slots vector is the
  // order in which EquipPage::Build reads the chapters.
  for (size_t i = 0; i < EquipData::SlotUnlockChapter.size(); ++i) {
    Object& slot = slots.AddChild("Slot" + std::to_string(i)).SetSize(CARD);
    Object& bg = slot.AddChild("Bg").Stretch();
    bg.Add<Image>(&theme::UiSprite("Card_Slot")).SetCatchesPointer(false);
    // EquipSlot::SetState and EquipPage::Build reach this child by the path "Bg/Lock", and the
    // latter writes into its "Text_Unlock".
    Object& lock = bg.AddChild("Lock").Stretch();
    AddSprite(lock, "Icon", "Icon_Lock", {0, 40}, {90, 90}).SetCatchesPointer(false);
    TextStyle unlock = theme::Text(34);
    unlock.wrap = true;
    AddText(lock, "Text_Unlock", {200, 90}, {0, -70}, unlock);
    equip.slots.push_back(slot.Add<EquipSlot>());
  }
  // The same size, place and grid settings as the slots, so that the first card in the bag lies on
  // the first slot, the second on the second, and so on. A change to one grid has to be made to
  // the other as well.
  Object& bagRoot = bag.AddChild("BagRoot").SetSize(slotsSize).SetLocalPosition(slotsCentre);
  bagRoot.Add<GridLayout>(CARD, LayoutOptions{.spacing = CARD_SPACING, .align = {0, 1}});
  equip.bagRoot = bagRoot;

  Object& unlocked = AddHeader(content, "Header_Unlocked", "Equipment");
  equip.unlockGroup = BuildGroup(content.AddChild("UnlockGroup"));
  // Gives the group its heading, so that UpdateHeight can hide both when the last card leaves, for
  // example when every unlocked card is in the bag.
  equip.unlockGroup->header = unlocked;
  Object& locked = AddHeader(content, "Header_Locked", "Locked");
  equip.lockedGroup = BuildGroup(content.AddChild("LockedGroup"));
  equip.lockedGroup->header = locked;

  // Placed on the page and not in the scroll content, where the column layout would give it a
  // place among the groups. ShowButtons also looks for it directly under the page.
  BuildItemButtons(page.AddChild("ItemButtons"), equip);
  return equip;
}

}  // namespace game
