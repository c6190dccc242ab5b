/*
 * Builds the object tree of the chapter page in code and hands the parts that change later to
 * BattlePage, BattleChestReward and SweepButton through their Ref fields. Some children are not
 * stored but looked up by name at run time, so their names are part of the contract with the
 * page's logic. Texts and sprites set here are starting values where the page or its components
 * rewrite them when a chapter is shown.
 */
#include "engine/ui/layouts.h"
#include "game/core/ui/theme.h"
#include "game/menu/chapters/battle_chest_reward.h"
#include "game/menu/chapters/battle_page.h"
#include "game/menu/chapters/sweep_button.h"
#include "game/menu/shell/menu_layout.h"

namespace game {

using namespace engine;
using namespace menu_layout;

namespace {

constexpr Color INFO_YELLOW = Color::Hex(0xffd54a);
constexpr float PICTURE_Y = 170;
constexpr float CHESTS_Y = -330;
constexpr float START_Y = -680;
// One entry per chest, and the loop in BuildChests takes its count from here. With holders 200
// wide, the step of 320 leaves 120 between neighbours.
constexpr std::array<float, 3> CHEST_X = {-320, 0, 320};
/// A wave chest holds at most three kinds of reward.
constexpr int BUBBLE_SLOTS = 3;

/// The energy price under a button's caption: the bolt and the number.
Label& AddEnergyPrice(Object& button, Vec2 position) {
  Object& price = button.AddChild("Price").SetSize({160, 64}).SetLocalPosition(position);
  AddSprite(price, "Icon", "ItemIcon_Energy", {-40, 0}, {70, 70}).SetCatchesPointer(false);
  // The number's label is returned empty, and BattlePage::OnStarted writes the chapter's energy
  // cost into it.
  return AddText(price, "Text", {90, 64}, {30, 0}, theme::Text(50));
}

// Fills the chest component's fields as it builds the row, so the component must already be on the
// row object when this is called.
void BuildChests(Object& row, BattleChestReward& chests) {
  row.SetSize({1000, 300}).SetLocalPosition({0, CHESTS_Y});
  Object& track = row.AddChild("Track").SetSize({660, 30}).SetLocalPosition({0, -20});
  track.Add<Image>(&theme::UiSprite("Bar_Track")).SetCatchesPointer(false);
  // The inset of 6 on each side leaves a fill of 648 by 18 inside the 660 by 30 track.
  Object& fill = track.AddChild("Fill").Stretch({.left = 6, .top = 6, .right = 6, .bottom = 6});
  chests.trackFill = fill.Add<Image>(&theme::UiSprite("Bar_Yellow"));
  chests.trackFill->SetCatchesPointer(false);
  // Both sprites are stored before the loop below, which gives each chest the closed one to begin
  // with.
  chests.lockedChest = &theme::UiSprite("Chest_WaveClosed");
  chests.unlockChest = &theme::UiSprite("Chest_WaveOpen");
  for (size_t i = 0; i < CHEST_X.size(); ++i) {
    Object& holder = row.AddChild("Chest" + std::to_string(i)).SetSize({200, 300});
    holder.SetLocalPosition({CHEST_X[i], 0});
    Object& chest = holder.AddChild("Button").SetSize({168, 180}).SetLocalPosition({0, 10});
    chest.Add<Image>(chests.lockedChest);
    // The index i ties a chest's button to its wave text, so both must be stored under the same
    // number.
    chests.chests[i] = chest.Add<Button>();
    AddAlert(chest, {66, 70});
    chests.waveTexts[i] = AddText(holder, "Text_Wave", {220, 60}, {0, -120}, theme::Text(42));
  }

  Object& bubble = row.AddChild("Bubble").SetSize({400, 200}).SetLocalPosition({0, 230});
  bubble.Add<Image>(&theme::UiSprite("Bubble"));
  AddSprite(bubble, "Tail", "Bubble_Tail", {0, -100}).SetCatchesPointer(false);
  // The insets fit the slots exactly: 400 - 25 - 25 leaves 350, which is three slots of 110 and
  // two gaps of 10, and 200 - 20 - 20 leaves the slot height of 160. Changing a slot's size, the
  // gap or BUBBLE_SLOTS means changing the bubble too.
  Object& slots =
      bubble.AddChild("Slots").Stretch({.left = 25, .top = 20, .right = 25, .bottom = 20});
  slots.Add<RowLayout>(LayoutOptions{.spacing = {10, 0}});
  TextStyle amount = theme::Text(40);
  for (int i = 0; i < BUBBLE_SLOTS; ++i) {
    Object& slot = slots.AddChild("Reward" + std::to_string(i)).SetSize({110, 160});
    AddSprite(slot, "ItemIcon", "ItemIcon_Gold", {0, 20}, {104, 104});
    AddText(slot, "Text_Num", {120, 50}, {0, -60}, amount);
    chests.bubbleRewards.push_back(slot);
  }
  // The bubble is built in full but starts hidden, so its reward slots exist before it is first
  // opened.
  bubble.SetActive(false);
  chests.bubble = bubble;
}

}  // namespace

BattlePage& BattlePage::Build(Object& page) {
  BattlePage& battle = page.Add<BattlePage>();
  battle.chapterTitle = AddText(page, "Text_Title", {900, 120}, {0, 730}, theme::Text(80));
  TextStyle info = theme::Text(50);
  info.color = INFO_YELLOW;
  battle.chapterInfo = AddText(page, "Text_Info", {700, 70}, {0, 640}, info);

  Object& picture = page.AddChild("ChapterIcon").SetSize({800, 780});
  picture.SetLocalPosition({0, PICTURE_Y});
  battle.chapterIcon = picture.Add<Image>();
  battle.chapterIcon->SetCatchesPointer(false);
  // SetChapterIcon finds this child by the name "Locked" under the picture and switches it with
  // the chapter's lock state; renaming it would leave the lock hidden, as it is built.
  Object& locked = picture.AddChild("Locked").SetLocalPosition({0, 0});
  AddSprite(locked, "Icon", "Icon_Lock", {0, 40}, {200, 200}).SetCatchesPointer(false);
  AddText(locked, "Text", {600, 80}, {0, -100}, theme::Text(56), "Locked");
  locked.SetActive(false);

  Button& prev = AddButton(page, "Button_Prev", "Button_Blue", {128, 150}, {-440, PICTURE_Y});
  AddSprite(prev.object(), "Icon", "Icon_ArrowLeft", {0, 6}, {84, 84}).SetCatchesPointer(false);
  // SetChapter looks for the alert under this button alone, so the next arrow gets none.
  AddAlert(prev.object(), {50, 60});
  battle.prevChapter = prev;
  Button& next = AddButton(page, "Button_Next", "Button_Blue", {128, 150}, {440, PICTURE_Y});
  AddSprite(next.object(), "Icon", "Icon_ArrowRight", {0, 6}, {84, 84}).SetCatchesPointer(false);
  battle.nextChapter = next;

  Object& chestRow = page.AddChild("ChestReward");
  battle.chestReward = chestRow.Add<BattleChestReward>();
  BuildChests(chestRow, *battle.chestReward);

  Button& start = AddButton(page, "Button_Start", "Button_Gold", {460, 210}, {0, START_Y});
  AddText(start.object(), "Text", {400, 100}, {0, 40}, theme::Text(84), "Start");
  battle.startEnergy = AddEnergyPrice(start.object(), {0, -40});
  battle.startButton = start;

  // The sweep button stands beside the centred start button: start reaches 230 to the right, and
  // sweep, 250 wide around 395, begins at 270, which leaves a gap of 40.
  Button& sweep = AddButton(page, "Button_Sweep", "Button_Blue", {250, 210}, {395, START_Y});
  SweepButton& sweepFace = sweep.object().Add<SweepButton>();
  AddText(sweep.object(), "Text", {220, 70}, {0, 60}, theme::Text(52), "Sweep");
  // "Ad" and "Chance" take the same place on the button. SweepButton::SetChance shows one and
  // hides the other, so they never overlap once it has run.
  Object& ad = sweep.object().AddChild("Ad").SetSize({220, 70}).SetLocalPosition({0, 0});
  AddSprite(ad, "Icon", "Icon_Ad", {0, 0}, {70, 70}).SetCatchesPointer(false);
  sweepFace.ad = ad;
  Object& chance = sweep.object().AddChild("Chance").SetSize({220, 70}).SetLocalPosition({0, 0});
  sweepFace.freeChance = AddText(chance, "Text", {200, 60}, {0, 0}, theme::Text(44));
  sweepFace.chance = chance;
  battle.sweepEnergy = AddEnergyPrice(sweep.object(), {0, -60});
  battle.sweepButton = sweepFace;
  return battle;
}

}  // namespace game
