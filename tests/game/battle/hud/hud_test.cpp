/*
 * Checks the battle's on-screen layer by driving a real battle scene and reading back what its
 * widgets hold. A test calls a widget's own method, such as showing an offer or setting the
 * equipment, then lets frames or seconds pass through the harness so that layout and animation
 * settle, and then compares sprites, texts, pool sizes or screen rectangles. The first tests cover
 * numbers, experience, icons and effects, the middle ones the skill choice and its limits, and the
 * last ones layout: what must stay on the screen and what must not cover what. Rectangles have y
 * growing upwards, so "below" means a smaller y.
 */
#include <cmath>
#include <map>

#include <gmock/gmock.h>

#include "engine/core/screen.h"
#include "game/battle/equipment/equip.h"
#include "game/battle/hud/floating_text.h"
#include "game/battle/hud/hero_state.h"
#include "game/battle/popups/battle_popups.h"
#include "game/battle/skill/skill_layer.h"
#include "game/battle/vfx/vfx.h"
#include "game/core/resources/res.h"
#include "game/widgets/popup_setting.h"
#include "game/widgets/remove_ad.h"
#include "tests/game/battle/scene/war_fixture.h"
#include "tests/game/core/ui/text_size.h"

namespace game {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

// The constructor enters a battle, and gtest builds a new fixture object per test, so a test
// starts from a battle it entered itself and war() is usable from its first line.
class HudTest : public WarTest {
 protected:
  HudTest() { Enter(1); }

  // The result is the axis-aligned box around the object's own rectangle, with its children left
  // out. Position and scale count as they are at the moment of the call, so let opening animations
  // finish before measuring.
  static Rect OnScreen(const Object& object) { return object.LocalToWorld().Bounds(object.rect()); }
  // Compares bounding boxes, not drawn pixels, so two objects may overlap here although their
  // artwork does not touch.
  static bool Overlap(const Object& a, const Object& b) {
    return !OnScreen(a).Intersection(OnScreen(b)).empty();
  }

  // The values come in child order, which for damage numbers runs from the last digit to the
  // leading sign, so x falls along the list.
  static std::vector<float> Xs(const Object& number) {
    std::vector<float> xs;
    for (int i = 0; i < number.childCount(); ++i) xs.push_back(number.child(i).localPosition().x);
    return xs;
  }
};

// Children are built from the units digit leftwards, and the sign comes last. 1005 gives four
// digits and a sign, five sprites 0.35 apart, so the row spans 4 * 0.35 = 1.4 and runs from 0.7 to
// -0.7 around the centre.
TEST_F(HudTest, DamageNumbersAreCentredRowsOfDigitsThatRiseAndGoAfterThirtyFrames) {
  FloatingText& text = *war().floatingText;
  // Zero has no digits to draw: the sign sprite is its one child. The reference is kept because
  // the same object is expected back from the pool below.
  Object& zero = text.CreateDigit(0, false);
  ASSERT_EQ(zero.childCount(), 1);
  EXPECT_EQ(zero.child(0).Get<SpriteRenderer>().sprite(), text.sub);

  Object& number = text.CreateDigit(1005, false);
  EXPECT_THAT(Xs(number), Pointwise(FloatNear(1e-5f), {0.7f, 0.35f, 0.0f, -0.35f, -0.7f}));
  EXPECT_EQ(number.child(0).Get<SpriteRenderer>().sprite(), text.digits[5]);
  EXPECT_EQ(number.child(4).Get<SpriteRenderer>().sprite(), text.sub);

  // At the ordinary step of 0.35 three digits and a sign would end at -0.525. The leading sprite
  // of a critical number stands further out, at -1.
  Object& crit = text.CreateDigit(123, true);
  EXPECT_NEAR(crit.child(crit.childCount() - 1).localPosition().x, -1.0f, 1e-5f);
  EXPECT_EQ(crit.child(crit.childCount() - 1).Get<SpriteRenderer>().sprite(), text.crit);

  const float y = number.localPosition().y;
  // After 29 frames the number is still rising; the 30th moves it to the hidden position and takes
  // its sprites away. The height has to be read before the first step.
  harness.Step(29);
  EXPECT_NEAR(number.localPosition().y, y + 29 * FloatingText::RISE_PER_FRAME, 1e-3f);
  harness.Step();
  EXPECT_EQ(number.localPosition().y, FloatingText::hiddenPos.y);
  EXPECT_EQ(number.childCount(), 0);
  // A freed number is taken again; renderers go round their ring until it is full.
  const size_t renderers = text.rendererCount();
  // The pool of numbers and the count of renderers behave differently: 77 reuses a freed number,
  // so the pool keeps its size, yet its two digits and sign add three renderers although earlier
  // ones are free.
  const size_t numbers = text.textObjs().size();
  EXPECT_EQ(&text.CreateDigit(77, false), &zero);  // the first free one, in pool order
  EXPECT_EQ(text.textObjs().size(), numbers);
  EXPECT_EQ(text.rendererCount(), renderers + 3);
}

TEST_F(HudTest, TheRingLendsOutAtMost512RenderersAndTheOldestNumbersLoseDigits) {
  FloatingText& text = *war().floatingText;
  // No frame passes inside the loop, so no number expires and the pool must grow. 200 numbers ask
  // for 800 renderers; with 512 to lend, 288 are taken back from numbers made earlier, while the
  // newest keeps its four.
  for (int i = 0; i < 200; ++i) text.CreateDigit(111, false);  // 4 renderers each
  EXPECT_EQ(text.rendererCount(), FloatingText::MAX_RENDERERS);
  EXPECT_LT(text.textObjs().front()->object().childCount(), 4);
  EXPECT_EQ(text.textObjs().back()->object().childCount(), 4);
}

TEST_F(HudTest, BattleExperienceGainsOneLevelACallAndKeepsTheRest) {
  HeroState& state = *war().heroState;
  ASSERT_GE(state.lv_exp.size(), 3u);
  // The table is indexed by the current level, so entry 1 is the price of going from level 1 to
  // level 2.
  const int need = state.lv_exp[1];
  state.exp = 0;
  // The second argument is a bonus fraction: 3 with 0.5 on top is 4.5, stored as the whole number
  // 4. The result tells whether a level was gained.
  EXPECT_FALSE(state.AddExp(3, 0.5f));
  EXPECT_EQ(state.exp, 4);  // 4.5 truncated
  // Exactly the missing amount is enough to level up, and the price is then deducted, which leaves
  // 0.
  EXPECT_TRUE(state.AddExp(need - 4, 0));
  EXPECT_EQ(state.exp, 0);
  EXPECT_EQ(state.lv, 2);
  EXPECT_EQ(state.expLv->text(), "1");  // shown once the skill is chosen
  state.RefreshExpView();
  EXPECT_EQ(state.expLv->text(), "2");

  // At the highest level even a huge gain reports no level and leaves the level as it is.
  state.lv = state.maxLv;
  EXPECT_FALSE(state.AddExp(1'000'000, 0));
  EXPECT_EQ(state.lv, state.maxLv);
}

TEST_F(HudTest, EquipmentIconsTakeSmallerCellsAsTheirNumberGrows) {
  HeroState& state = *war().heroState;
  std::vector<std::unique_ptr<Equip>> owned;
  std::vector<const Equip*> equips;
  struct Case {
    int count;
    float cell;
  };
  // 4 and 5, then 12 and 13, stand on either side of a change in cell size. The closing case of 2
  // goes back down, which shows that the size follows the current count and that surplus icons are
  // switched off.
  for (const Case& c : {Case{4, 190}, Case{5, 160}, Case{12, 150}, Case{13, 120}, Case{2, 190}}) {
    // Equipment is added but not removed here, and ids run from 1 without repeats. In the last
    // case 13 pieces therefore exist while just the first two are handed over.
    while (static_cast<int>(owned.size()) < c.count) {
      owned.push_back(Equip::Create(101));
      owned.back()->sid = 101;
      owned.back()->id = static_cast<int>(owned.size());
    }
    equips.clear();
    for (int i = 0; i < c.count; ++i) equips.push_back(owned[static_cast<size_t>(i)].get());
    state.SetEquips(equips);
    EXPECT_EQ(state.equipRoot->cellSize.x, c.cell) << c.count;
    int shown = 0;
    const Object& root = state.equipRoot->object();
    for (int i = 0; i < root.childCount(); ++i) shown += root.child(i).active();
    EXPECT_EQ(shown, c.count);
  }
  // A merge level gained in the fight shows on the icon, with the flash over it.
  owned[0]->lv = 3;
  // This overload looks the piece up by id, and owned[0] has id 1. The level is raised beforehand
  // because the icon is picked from the piece's current level.
  state.EquipLevelUp(1);
  const cfg::Equip& sword = Res::TbEquip().Get(101);
  EXPECT_EQ(state.StateOf(*owned[0])->icon->sprite(), Res::GetEquipIcon(sword.Res, 3));
  EXPECT_TRUE(state.mergetVFX->object().active());
  state.EquipLevelUp(*owned[5]);  // not in this wave: nothing
  // The overlay empties as the cooldown runs.
  owned[0]->elapsed = owned[0]->cd / 4;
  // The fill is the share of the cooldown still to wait: a quarter elapsed leaves 0.75.
  state.RefreshEquip();
  EXPECT_NEAR(state.StateOf(*owned[0])->cd->fill(), 0.75f, 1e-5f);
}

TEST_F(HudTest, EffectsAreReusedPerTypeOnceTheirAnimationHidesThem) {
  VFXPool& pool = war().vfx;
  Object& field = war().field->object();
  for (int i = 0; i < 10; ++i) pool.Play(field, VFXType::Death, {0, static_cast<float>(i)});
  pool.Play(field, VFXType::Quake, {0, 0});
  EXPECT_EQ(pool.vfxs().size(), 11u);
  // The ten Death effects start together, so once the first has ended the others are free too, and
  // the next ten need no new object.
  ASSERT_TRUE(harness.RunUntil([&] { return !pool.vfxs().front()->valid; }, 3));
  for (int i = 0; i < 10; ++i) pool.Play(field, VFXType::Death, {1, 0});
  EXPECT_EQ(pool.vfxs().size(), 11u);
  // One that nothing hides is never taken again.
  pool.vfxs().front()->object().SetActive(true);
  VFX& stuck = *pool.vfxs().front();
  harness.Run(3);
  // Marked as in use after the wait, so that no running animation can clear the mark. Ten more
  // Death effects then find nine free objects and create one, which makes 12.
  stuck.valid = true;
  for (int i = 0; i < 10; ++i) pool.Play(field, VFXType::Death, {1, 0});
  EXPECT_EQ(pool.vfxs().size(), 12u);
}

TEST_F(HudTest, SkillDescriptionsPutEachValueInGreenWhereItsMarkStands) {
  struct Case {
    const char* desc;
    const char* param;
    const char* shown;
  };
  // Values are split at "|" and matched by index. A mark without a value stays as written, a
  // repeated mark gets the same value again, and a value without a mark is dropped.
  const Case cases[] = {
      {"Deal {0} damage {1} times", "5|2",
       "Deal <color=\"green\">5</color> damage <color=\"green\">2</color> times"},
      {"Deal {0} damage {1} times", "5", "Deal <color=\"green\">5</color> damage {1} times"},
      {"{0} and {0}", "3|9", "<color=\"green\">3</color> and <color=\"green\">3</color>"},
      {"Nothing to fill", "", "Nothing to fill"},
  };
  for (const Case& c : cases) EXPECT_EQ(SkillItem::Describe(c.desc, c.param), c.shown);
}

TEST_F(HudTest, AnOfferOfTwoLeavesTheThirdCardOutOfSightAndAChoiceHidesTheLayerFirst) {
  SkillLayer& layer = *war().skillLayer;
  const int first = Res::TbSkill().DataList().at(0).Id;
  const int second = Res::TbSkill().DataList().at(1).Id;
  bool hiddenWhenChosen = false;
  int chosen = 0;
  // The callback samples the layer's state while it runs; checking after the tap could not tell
  // whether the layer was hidden before or after the choice was passed on.
  layer.onSelect = [&](int skill) {
    hiddenWhenChosen = !layer.object().active();
    chosen = skill;
  };
  layer.Show({first, second});
  Object& buttons = layer.object().At("Buttons");
  // The buttons are still at scale 0 after 0.19 s and at full size by 0.44 s. The unused third
  // card is also kept out of sight by scale 0.
  harness.Run(0.19);
  EXPECT_EQ(buttons.scale().x, 0);
  harness.Run(0.25);
  EXPECT_EQ(buttons.scale().x, 1);
  EXPECT_EQ(layer.items[2]->object().scale().x, 0);
  harness.Tap(layer.items[1]->object());
  EXPECT_EQ(chosen, second);
  EXPECT_TRUE(hiddenWhenChosen);
}

TEST_F(HudTest, TheSkillChoiceKeepsItsTextsAtTheSmallestSizeTheRemoveAdsOfferIncluded) {
  SkillLayer& layer = *war().skillLayer;
  const int skill = Res::TbSkill().DataList().at(0).Id;
  layer.Show({skill, skill, skill});
  harness.Run(1);
  // Asserted first so that the text size check really covers the offer and does not pass merely
  // because it is hidden.
  ASSERT_TRUE(layer.object().At("RemoveADButton/Offer").activeInHierarchy());
  EXPECT_THAT(TextsBelowTheSmallestSize(layer.object()), testing::IsEmpty());
  // The offer says what it buys.
  EXPECT_EQ(layer.object().At("RemoveADButton/Offer/Button/Caption").Get<Label>().text(),
            RemoveADButton::CAPTION);
}

TEST_F(HudTest, TenReplacementsAndThreeSelectAllsAreAllABattleGets) {
  Player::inst().RemoveAD();
  SkillLayer& layer = *war().skillLayer;
  const int skill = Res::TbSkill().DataList().at(0).Id;
  int replaced = 0;
  int tookAll = 0;
  layer.onReplace = [&] {
    ++replaced;
    return std::vector<int>{skill};
  };
  layer.onSelectAll = [&] { ++tookAll; };
  Object& buttons = layer.object().At("Buttons");
  // One turn more than the limit: the eleventh tap must not reach the callback and brings up the
  // toast instead. Showing the layer again does not refill the count.
  for (int i = 0; i < 11; ++i) {
    layer.Show({skill});
    harness.Run(0.5);
    harness.Tap(buttons.At("Button_Replace"));
  }
  EXPECT_EQ(replaced, 10);
  EXPECT_EQ(buttons.At("Button_Replace/Text_Remain/Text_Amount").Get<Label>().text(), "0/10");
  EXPECT_EQ(global().At("Toast/Text").Get<Label>().text(), "Insufficient remaining times");
  // The first three taps take everything and hide the layer. The fourth must not reach the
  // callback, and nothing is required of the layer then.
  for (int i = 0; i < 4; ++i) {
    layer.Show({skill});
    harness.Run(0.5);
    harness.Tap(buttons.At("Button_SelectAll"));
    EXPECT_FALSE(i < 3 && layer.object().active());
  }
  EXPECT_EQ(tookAll, 3);
  EXPECT_EQ(buttons.At("Button_SelectAll/Text_Remain/Text_Amount").Get<Label>().text(), "0/3");
}

TEST_F(HudTest, EveryNumberOfIconsStaysOnTheScreenAndInSightOfTheSkillChoice) {
  HeroState& state = *war().heroState;
  state.Show();
  SkillLayer& skills = *war().skillLayer;
  std::vector<std::unique_ptr<Equip>> owned;
  const Rect panel = OnScreen(state.object().At("Bottom"));
  for (int count : {4, 6, 10, 12, 17, 20}) {
    std::vector<const Equip*> equips;
    while (static_cast<int>(owned.size()) < count) {
      owned.push_back(Equip::Create(101));
      owned.back()->sid = 101;
      owned.back()->id = static_cast<int>(owned.size());
    }
    for (int i = 0; i < count; ++i) equips.push_back(owned[static_cast<size_t>(i)].get());
    state.SetEquips(equips);
    skills.Show({1001, 1002, 1003});
    harness.Run(0.8);
    std::vector<const Object*> choice{&skills.object().At("Buttons"),
                                      &skills.object().At("RemoveADButton")};
    for (const Ref<SkillItem>& item : skills.items) choice.push_back(&item->object());
    const Object& root = state.equipRoot->object();
    // Each row, the last one too, is centred on the panel.
    std::map<int, std::pair<float, float>> rows;
    // Icons are grouped into rows by their rounded lower edge, so tiny float differences do not
    // split a row. Each icon widens its row's left and right ends: icons at 100 to 250 and 280 to
    // 430 give 100 to 430, centre 265.
    for (int i = 0; i < count; ++i) {
      const Object& icon = root.child(i);
      const Rect drawn = OnScreen(icon);
      // An intersection equal to the rectangle itself means that it lies wholly inside the panel.
      EXPECT_EQ(drawn.Intersection(panel), drawn) << count << " " << i;
      EXPECT_GE(drawn.min.y, 20) << count << " " << i;  // clear of the screen's bottom edge
      for (const Object* control : choice)
        EXPECT_FALSE(Overlap(icon, *control)) << count << " " << i << " " << control->name();
      auto [row, added] =
          rows.try_emplace(static_cast<int>(std::round(drawn.min.y)), drawn.min.x, drawn.max.x);
      row->second = {std::min(row->second.first, drawn.min.x),
                     std::max(row->second.second, drawn.max.x)};
    }
    for (const auto& [y, row] : rows)
      EXPECT_NEAR((row.first + row.second) / 2, panel.center().x, 1) << count << " row " << y;
  }
}

TEST_F(HudTest, TheBandUnderTheTopBarReachesBelowEveryRowOfSkillIcons) {
  // Enemies come out from under the band, so no icon may stand over the field below it.
  war().heroState->Show();
  const Object& band = war().heroState->object().At("Top");
  // Measured before any icon is added, as the reference for how far the band has grown downwards.
  const float bare = OnScreen(band).min.y;
  for (int count = 1; count <= 20; ++count) {
    // The sizes that the battle gives the icons as their number grows.
    const float cell = count < 13 ? 150.f : count < 19 ? 120.f : 100.f;
    war().AddSkillIcon(1001, cfg::EQuality::GREEN, cell, count < 13 ? Vec2(30, 20) : Vec2(20));
    // Lets the layout place the new icon and resize the band before either is measured.
    harness.Step(2);
    const Object& icons = *war().skillIconRoot;
    for (int i = 0; i < icons.childCount(); ++i)
      EXPECT_GE(OnScreen(icons.child(i)).min.y, OnScreen(band).min.y) << count << " " << i;
  }
  EXPECT_LT(OnScreen(band).min.y, bare);
  // It only reaches as low as the icons need: the field keeps most of the screen.
  EXPECT_LT(OnScreen(band).size().y, Screen::SIZE.y / 4);
}

TEST_F(HudTest, TheSkillChoiceStandsBelowTheBandAndItsChosenSkills) {
  // One row of chosen skills, then two rows at each size that the battle gives them, then three.
  war().heroState->Show();
  SkillLayer& skills = *war().skillLayer;
  const Object& band = war().heroState->object().At("Top");
  const Object& icons = *war().skillIconRoot;
  int count = 0;
  // The count carries on from case to case, so later icons join those already there and a case
  // adds just the difference, for instance 6 icons to go from 12 to 18.
  for (const int shownWith : {10, 12, 18, 30, 36}) {
    while (count < shownWith) {
      ++count;
      const float cell = count < 13 ? 150.f : count < 19 ? 120.f : 100.f;
      war().AddSkillIcon(1001, cfg::EQuality::GREEN, cell, count < 13 ? Vec2(30, 20) : Vec2(20));
    }
    skills.Show({1001, 1002, 1003});
    harness.Run(0.8);
    const Object& title = skills.object().At("Title");
    EXPECT_LE(OnScreen(title).max.y, OnScreen(band).min.y) << count;
    for (int i = 0; i < icons.childCount(); ++i)
      EXPECT_FALSE(Overlap(title, icons.child(i))) << count << " " << i;
    // Its lowest controls stay clear of the fighting equipment's icons.
    const Rect equipment = OnScreen(war().heroState->object().At("Bottom/Equips"));
    EXPECT_GE(OnScreen(skills.object().At("Buttons")).min.y, equipment.max.y) << count;
    // Hidden again so that the next case opens the layer afresh with more icons above it.
    skills.object().SetActive(false);
  }
}

TEST_F(HudTest, EveryBattlePopupKeepsItsRibbonAndCloseButtonOnTheScreen) {
  WarScene& scene = war();
  Object& canvas = scene.object();
  Popup* popups[] = {
      scene.pauseLayer.get(),          scene.speedUpPopup.get(),
      scene.starterPackPopup.get(),    scene.equipDetailLayer.get(),
      scene.pauseLayer->setting.get(), &canvas.At("PopupRemoveAD").Get<PopupRemoveAD>()};
  for (Popup* popup : popups) {
    popup->Show();
    harness.Run(0.6);
    for (const char* part : {"Title", "Button_Close"}) {
      const Object& shown = popup->GetRoot().At(part);
      EXPECT_EQ(OnScreen(shown).Intersection(Screen::AREA), OnScreen(shown))
          << popup->object().name() << " " << part;
    }
    popup->Hide();
    // Waits for the popup to close before the next one opens.
    harness.Run(0.6);
  }
}

TEST_F(HudTest, ABagGrownToTheWholeGridLeavesItsHealthShelfAndButtonsInSight) {
  BagPanel& bag = *war().bag;
  harness.Run(1);
  const Object* around[] = {bag.health->object().parent(), &bag.storage->object(),
                            bag.groupButton.get(), bag.enlargeButton.get()};
  bag.StartEnlarge();
  harness.Run(1);
  // The handle is checked on its own because the background's rectangle does not include its
  // children.
  for (const Object* part : {bag.bg.get(), &bag.bg->At("Handle")}) {
    EXPECT_EQ(OnScreen(*part).Intersection(Screen::AREA), OnScreen(*part));
    for (const Object* other : around) EXPECT_FALSE(Overlap(*part, *other)) << other->name();
  }
}

TEST_F(HudTest, TheEquipmentDetailShowsEachStatOfItsKindAndLevel) {
  EquipDetailLayer& detail = *war().equipDetailLayer;
  cfg::MergeLevel merge;
  merge.Damage = 30;
  merge.Heal = 0.25f;
  // Damage and Heal are the values set here, and their rows show, with the heal fraction 0.25
  // written as 25%. Health and coin are left unset, so their rows are hidden.
  detail.Show(101, 4, &merge);
  EXPECT_EQ(detail.equipName->text(), Res::TbEquip().Get(101).NameEN);
  EXPECT_EQ(detail.equipLevel->text(), "MERGE LV.4 ( MAX LV )");
  EXPECT_EQ(detail.atk->At("Bg/Value").Get<Label>().text(), "30");
  EXPECT_EQ(detail.heal->At("Bg/Value").Get<Label>().text(), "25%");
  EXPECT_FALSE(detail.hp->active());
  EXPECT_FALSE(detail.coin->active());
  EXPECT_EQ(detail.target->At("Bg/Value").Get<Label>().text(), "CLOSEST");

  // The same layer is filled a second time, so rows shown for the sword, such as attack and heal,
  // must be hidden again. Without a merge level the caption also loses its maximum mark at level
  // 3.
  detail.Show(100, 3, nullptr);  // the pouch
  EXPECT_EQ(detail.equipLevel->text(), "MERGE LV.3");
  EXPECT_EQ(detail.coin->At("Bg/Value").Get<Label>().text(), "8");
  EXPECT_EQ(detail.cd->At("Bg/Value").Get<Label>().text(), "WAVE");
  for (const Ref<Object>& row : {detail.atk, detail.range, detail.hp, detail.heal, detail.armor})
    EXPECT_FALSE(row->active());
  harness.Run(0.5);
  EXPECT_FALSE(Overlap(detail.equipLevel->object(), *detail.target));
  // The frame ends just below the last of the three rows.
  const Rect frame = OnScreen(detail.GetRoot());
  // The coin row is the lowest of target, cooldown and coin. It must lie inside the frame with
  // less than 100 units below it, so the frame shrinks to the rows in use.
  const Rect last = OnScreen(*detail.coin);
  EXPECT_EQ(frame.Intersection(last), last);
  EXPECT_LT(last.min.y - frame.min.y, 100);
  Shot("detail");
}

}  // namespace
}  // namespace game
