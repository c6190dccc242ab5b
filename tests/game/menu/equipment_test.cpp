/*
 * Exercises the equipment page, its cards and the detail popup, through taps and through the
 * profile that they read and change. Most tests edit the profile, open the page by its tab, find a
 * card by equipment id and act on it, either by the small menu that a tap opens or by the popup
 * behind its Info button. Results are checked both on screen and in Player, since the two must
 * agree after each change. Profile slots are addressed by index: index 0 is equipment 101, index 1
 * is 102 and index 10 is 111.
 */
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/menu/equipment/equip_items.h"
#include "game/menu/equipment/equip_page.h"
#include "game/menu/equipment/popup_equip_detail.h"
#include "game/menu/shell/bottom_menu.h"
#include "game/menu/shell/main_scene.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

using namespace engine;

class EquipmentPageTest : public MenuTest {
 protected:
  void OpenPage() {
    EnterMenu();
    TapAt("BottomMenu/Tab_Equip");
    // A failed ASSERT in a helper leaves the helper but not the test that called it.
    ASSERT_TRUE(page().built());
  }
  EquipPage& page() { return *scene().equipPage(); }
  PopupEquipDetail& popup() { return *scene().equipDetail; }
  /// The page's card of an equipment, in the bag or in a grid.
  EquipItemBase& Card(int sid) {
    // Searches the whole page, so a caller need not know whether the card lies in the bag or in a
    // grid. A card that moves between them is found again by its id.
    for (const Ref<EquipItemBase>& card : page().object().FindAllBelow<EquipItemBase>()) {
      if (card->sid() == sid) return *card;
    }
    // There is no card to return a reference to, so the exception ends the test instead.
    throw std::out_of_range("no card");
  }
  std::string CardText(int sid, const std::string& path) {
    return Card(sid).object().At(path).Get<Label>().text();
  }
  // Being in the bag is a matter of the direct parent, compared by address.
  bool InBagRoot(int sid) { return Card(sid).object().parent() == page().bagRoot.get(); }
  std::string Value(Object& row) { return row.At("Bg/Value").Get<Label>().text(); }
};

TEST_F(EquipmentPageTest, SlotsOpenWithChaptersAndLockedCardsNameTheirChapter) {
  OpenPage();
  EXPECT_EQ(page().bagCapacity->text(), "6/6");
  for (size_t i = 0; i < page().slots.size(); ++i) {
    Object* lock = page().slots[i]->object().Find("Bg/Lock");
    // A new profile opens six slots; the rest carry a lock that names the chapter it waits for.
    EXPECT_EQ(lock->active(), i >= 6) << i;
  }
  EXPECT_EQ(page().slots[6]->object().At("Bg/Lock/Text_Unlock").Get<Label>().text(),
            "Unlock Chapter 2");
  EXPECT_EQ(page().slots[7]->object().At("Bg/Lock/Text_Unlock").Get<Label>().text(),
            "Unlock Chapter 4");
  int locked = 0;
  for (const EquipData& equip : Player::inst().equips()) {
    const cfg::Equip& row = Res::TbEquip().Get(equip.id);
    // An Unlock of 0 means the equipment needs no chapter, so it has no place in the locked group.
    if (row.Unlock == 0) continue;
    ++locked;
    EXPECT_EQ(CardText(equip.id, "Text_Unlock"), fmt::format("Unlock Chapter {}", row.Unlock));
  }
  // The group must hold exactly the cards counted from the table, with none missing and none left
  // over.
  EXPECT_EQ(page().lockedGroup->root->childCount(), locked);
  EXPECT_TRUE(page().lockedGroup->object().active());
  EXPECT_TRUE(page().lockedGroup->header->active());
  // Four unlocked cards lie outside the bag: one row.
  EXPECT_FLOAT_EQ(page().unlockGroup->object().size().y, page().unlockGroup->cellHeight);
}

TEST_F(EquipmentPageTest, WithEveryKindUnlockedThePageEndsWithoutTheLockedHeading) {
  EditProfile([](UserData& user) {
    // Passing twelve chapters meets every unlock condition, which leaves the locked group empty.
    // Both the group and its heading must then go, or an empty title would end the page.
    for (int id = 1; id <= 12; ++id)
      user.chapter.items.push_back({.id = id, .wave = 20, .reward = 7, .sweep = 0, .passed = true});
  });
  OpenPage();
  EXPECT_EQ(page().lockedGroup->root->childCount(), 0);
  EXPECT_FALSE(page().lockedGroup->object().active());
  EXPECT_FALSE(page().lockedGroup->header->active());
  EXPECT_TRUE(page().unlockGroup->header->active());
}

TEST_F(EquipmentPageTest, CardsShowTheirFragmentsTowardTheNextLevel) {
  // Level numbers start at 1 and rows at 0, so the number of rows is the last level, and Level[0]
  // is the price of going from level 1 to 2.
  const int last = static_cast<int>(Res::TbEquip().Get(101).Level.size());
  const int need = Res::TbEquip().Get(102).Level[0].Frag;
  EditProfile([last, need](UserData& user) {
    user.equips[0].lv = last;
    user.equips[1].frg = need;
  });
  OpenPage();
  // The cast relies on this card being an EquipItem, whose fill sprites are compared below.
  EquipItem& max = static_cast<EquipItem&>(Card(101));
  EXPECT_EQ(CardText(101, "Frags/Text_FragAmount"), "MAX LEVEL");
  EXPECT_EQ(CardText(101, "LevelBg/Text_Level"), fmt::format("LV. {}", last));
  EXPECT_FALSE(max.object().At("Frags/Icon_Frag").active());
  EXPECT_FALSE(max.object().At("Frags/Icon_LevelUp").active());
  // At the last level there is nothing to collect for, so the bar is yellow and both icons are
  // gone.
  EXPECT_EQ(max.object().At("Frags/Image_FragFill").Get<Image>().sprite(), max.yellowFill);

  EquipItem& ready = static_cast<EquipItem&>(Card(102));
  Object& arrow = ready.object().At("Frags/Icon_LevelUp");
  // Holding exactly the number needed already counts as ready: green bar and arrow.
  EXPECT_EQ(CardText(102, "Frags/Text_FragAmount"), fmt::format("{}/{}", need, need));
  EXPECT_EQ(ready.object().At("Frags/Image_FragFill").Get<Image>().sprite(), ready.greenFill);
  EXPECT_TRUE(arrow.active());
  ready.SetData();  // Restarts the bob from the bottom.
  harness.Run(0.4);
  // The arrow takes 0.4 seconds to rise and as long to come back, so the two samples meet it at
  // the top and at the bottom. The tolerance of 1 absorbs the frame steps.
  EXPECT_NEAR(arrow.anchoredPosition().y, EquipItem::ARROW_RISE, 1);
  harness.Run(0.4);
  EXPECT_NEAR(arrow.anchoredPosition().y, 0, 1);
}

TEST_F(EquipmentPageTest, TheTapMenuMovesCardsBetweenBagAndGridButNotIntoAFullBag) {
  OpenPage();
  Object& set = page().object().At("ItemButtons/Root/Set");
  // The wand is outside the full bag: only its details are offered.
  harness.Tap(Card(107).object());
  EXPECT_TRUE(page().object().At("ItemButtons").active());
  EXPECT_FALSE(set.active());

  // The menu's own object takes the tap outside its buttons and closes it.
  harness.Tap(page().object().At("ItemButtons"));
  EXPECT_FALSE(page().object().At("ItemButtons").active());
  harness.Tap(Card(101).object());
  EXPECT_EQ(set.At("Text").Get<Label>().text(), "Remove");
  harness.Tap(set);
  // The step lets the page finish moving the card before its parent is checked.
  harness.Step();
  EXPECT_FALSE(InBagRoot(101));
  EXPECT_EQ(Player::inst().GetEquip(101).inbag, 0);
  EXPECT_EQ(page().bagCapacity->text(), "5/6");
  EXPECT_FALSE(page().object().At("ItemButtons").active());

  harness.Run(0.2);
  harness.Tap(Card(107).object());
  // The same wand that offered details alone now offers to go in, because removing 101 freed a
  // slot: 5/6.
  EXPECT_EQ(set.At("Text").Get<Label>().text(), "Put In");
  harness.Tap(set);
  harness.Step();
  EXPECT_TRUE(InBagRoot(107));
  // An inbag of 0 means outside the bag. Any positive value means inside, and the test does not
  // care which.
  EXPECT_GT(Player::inst().GetEquip(107).inbag, 0);
  EXPECT_EQ(page().bagCapacity->text(), "6/6");

  // A menu left open closes with the page: it is not over the card when the page comes back.
  harness.Run(0.2);
  harness.Tap(Card(107).object());
  ASSERT_TRUE(page().object().At("ItemButtons").active());
  TapAt("BottomMenu/Tab_Shop");
  TapAt("BottomMenu/Tab_Equip");
  EXPECT_FALSE(page().object().At("ItemButtons").active());
}

TEST_F(EquipmentPageTest, ValuesShowAsPercentOrWholeNumbersAndEmptyOnesHide) {
  OpenPage();
  Object& row = *popup().atk;
  struct Case {
    float value;
    bool shown;
    const char* text;
  };
  // A fraction reads as a percentage, a larger value loses its decimals without rounding up, so
  // 12.7 reads 12, and zero hides the row.
  for (const Case& value :
       {Case{0.25f, true, "25%"}, Case{12.7f, true, "12"}, Case{0, false, ""}}) {
    popup().SetValue(row, value.value);
    EXPECT_EQ(row.active(), value.shown) << value.value;
    // The text of a hidden row is left open, as nobody sees it.
    if (value.shown) {
      EXPECT_EQ(Value(row), value.text);
    }
  }
}

TEST_F(EquipmentPageTest, TheDetailPopupLevelsTheCardUpForGoldAndFragments) {
  const cfg::EquipLevel cost = Res::TbEquip().Get(101).Level[0];
  EditProfile([cost](UserData& user) {
    // The surplus shows up again after the level-up: 7 gold and 2 fragments must remain, which
    // proves that the exact price was taken from both.
    user.gold = cost.Gold + 7;
    user.equips[0].frg = cost.Frag + 2;
    // Starts the card outside the bag, so the level-up is also shown to reach a card in the grid.
    user.equips[0].inbag = 0;
  });
  OpenPage();
  harness.Tap(Card(101).object());
  harness.Tap(page().object().At("ItemButtons/Root/Info"));
  harness.Run(0.3);
  ASSERT_TRUE(popup().object().active());
  EXPECT_EQ(popup().title->text(), Res::TbEquip().Get(101).NameEN);
  EXPECT_EQ(popup().levelUpPrice->text(), std::to_string(cost.Gold));
  // Level 1 opens the first skill; the second waits for level 3.
  Object& skills = *popup().skillRoot;
  // An open skill is drawn at full colour, a closed one in lockedColor with the level it waits for
  // in front of its text.
  EXPECT_EQ(skills.child(0).Get<Image>().color().r, 1);
  EXPECT_EQ(skills.child(1).Get<Image>().color().r, PopupEquipDetail::lockedColor.r);
  EXPECT_THAT(skills.child(1).At("Text").Get<Label>().text(),
              testing::StartsWith("<color=#AEFAFA>[LV.3]</color> "));
  // The skill texts carry a placeholder for their value, which must be filled in before the text
  // is shown.
  EXPECT_THAT(skills.child(0).At("Text").Get<Label>().text(),
              testing::Not(testing::HasSubstr("{0}")));

  harness.Tap(popup().levelUpButton->object());
  harness.Step();
  EXPECT_EQ(Player::inst().GetEquip(101).lv, 2);
  EXPECT_EQ(Player::inst().gold(), 7);
  EXPECT_EQ(CardText(101, "LevelBg/Text_Level"), "LV. 2");
  // The 2 left over now count toward the price of the next level, which is row 1 of the table.
  EXPECT_EQ(CardText(101, "Frags/Text_FragAmount"),
            fmt::format("2/{}", Res::TbEquip().Get(101).Level[1].Frag));

  // Short of gold: the toast, and nothing changes.
  harness.Tap(popup().levelUpButton->object());
  EXPECT_EQ(Player::inst().GetEquip(101).lv, 2);
}

TEST_F(EquipmentPageTest, ALockedCardShowsItsSkillsLockedAndCannotLevelUp) {
  EditProfile([](UserData& user) {
    user.gold = 1'000'000;
    // Gold and fragments are plentiful, so the lock is the one thing left that can refuse the
    // level-up.
    user.equips[10].frg = 1000;
  });
  OpenPage();
  const int locked = 111;
  // The test means nothing if the table opens this equipment from the start, so it stops here in
  // that case.
  ASSERT_GT(Res::TbEquip().Get(locked).Unlock, 0);
  // Down to the locked cards, at the end of the page.
  At("Pages/EquipPage/Scroll").Get<ScrollView>().SetVerticalPosition(0);
  // The scroll needs a moment to settle before the card can be tapped where it ends up.
  harness.Run(0.5);
  // A locked card has no menu in between: the tap leads straight to the popup.
  harness.Tap(Card(locked).object());
  harness.Run(0.3);
  ASSERT_TRUE(popup().object().active());
  EXPECT_EQ(popup().item->sid(), locked);
  Object& skills = *popup().skillRoot;
  // Even the first skill, which an unlocked card has at level 1, is drawn as locked.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(skills.child(i).Get<Image>().color().r, PopupEquipDetail::lockedColor.r) << i;
  harness.Tap(popup().levelUpButton->object());
  EXPECT_EQ(Player::inst().GetEquip(locked).lv, 1);
  EXPECT_EQ(Player::inst().gold(), 1'000'000);
}

TEST_F(EquipmentPageTest, AtTheLastLevelTheLevelUpButtonIsGreyAndComesBackForTheNextCard) {
  const int last = static_cast<int>(Res::TbEquip().Get(101).Level.size());
  EditProfile([last](UserData& user) {
    user.gold = 1'000'000;
    // One press away from the last level, with enough of everything, so the test sees the button
    // both before and after it turns grey.
    user.equips[0].lv = last - 1;
    user.equips[0].frg = 1000;
    user.equips[1].frg = 1000;
  });
  OpenPage();
  // Closes a menu left open before tapping, since it would take the tap meant for the card. The
  // checks inside leave just the lambda when they fail.
  auto open = [this](int sid) {
    page().HideButtons();
    harness.Tap(Card(sid).object());
    harness.Tap(page().object().At("ItemButtons/Root/Info"));
    harness.Run(0.3);
    ASSERT_TRUE(popup().object().active());
  };
  Button& button = *popup().levelUpButton;
  open(101);
  EXPECT_TRUE(button.interactable());
  // The press that reaches the last level greys the button; further presses change nothing.
  harness.Tap(button.object());
  harness.Step();
  EXPECT_EQ(Player::inst().GetEquip(101).lv, last);
  EXPECT_TRUE(button.object().At("Text_MaxLevel").active());
  EXPECT_FALSE(button.interactable());
  // The grey look is an override laid over the normal sprite, so its presence tells the two states
  // apart.
  EXPECT_NE(button.object().Get<Image>().overrideSprite(), nullptr);
  const int gold = Player::inst().gold();
  harness.Tap(button.object());
  // Unchanged gold shows that a press on the grey button buys nothing.
  EXPECT_EQ(Player::inst().gold(), gold);

  popup().Hide();
  // The popup object is shared by all cards, so the grey state of 101 has to be undone when it
  // opens for 102.
  open(102);
  EXPECT_TRUE(button.interactable());
  EXPECT_EQ(button.object().Get<Image>().overrideSprite(), nullptr);
  harness.Tap(button.object());
  EXPECT_EQ(Player::inst().GetEquip(102).lv, 2);
}

TEST_F(EquipmentPageTest, ASevenDigitFragmentCountFitsRightOfItsIcon) {
  EditProfile([](UserData& user) {
    user.equips[0].frg = 1'234'567;
    user.equips[1].frg = 1'234'567;
    // A longer text on the right of the slash makes this the wider of the two cases.
    user.equips[1].lv = 19;  // two-digit need
  });
  OpenPage();
  for (const int sid : {101, 102}) {
    const Object& frags = Card(sid).object().At("Frags");
    const Object& amount = frags.At("Text_FragAmount");
    EXPECT_TRUE(amount.Get<Label>().Layout().fits()) << amount.Get<Label>().text();
    // Both boxes are taken to world space, where their edges can be compared directly.
    const Rect box = amount.LocalToWorld().Bounds(amount.rect());
    for (const char* icon : {"Icon_Frag", "Icon_LevelUp"}) {
      const Object& shown = frags.At(icon);
      // Both icons are measured whether or not they are on show, because either may stand beside
      // the number.
      EXPECT_GE(box.min.x, shown.LocalToWorld().Bounds(shown.rect()).max.x) << sid << icon;
    }
  }
}

}  // namespace
}  // namespace game
