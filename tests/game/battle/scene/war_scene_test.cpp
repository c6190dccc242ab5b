/*
 * Plays the battle scene mostly through its own buttons, from entering a chapter to leaving for
 * the menu, and checks the world, the HUD, the popups and the saved progress on the way. Enter
 * loads the scene anew, while player data and preferences outlast it, so looped cases set them
 * again before each entry. Waits on the scene are bounded, so a stuck battle fails instead of
 * hanging. The fixture's war() and world() look the scene up at every call and are of use only
 * while the battle is loaded.
 */
#include "game/battle/scene/war_scene.h"

#include <set>

#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "game/bag/bag_panel.h"
#include "game/core/frame/startup.h"
#include "tests/game/battle/scene/war_fixture.h"

namespace game {
namespace {

using namespace engine;

/// The result layer's claim panel, in the state it shows.
struct ResultView {
  bool victory;
  // Claim and revive exclude each other in every state expected here: a defeat that can still be
  // revived has nothing to claim yet.
  bool claim;
  bool revive;
};

ResultView Result(const ResultLayer& result) {
  return {result.victory->active(), result.claimButtons->active(), result.reviveButtons->active()};
}

// Compares field by field, so that a failure names the part that differs.
void ExpectResult(const ResultLayer& result, ResultView expected) {
  const ResultView shown = Result(result);
  EXPECT_EQ(shown.victory, expected.victory);
  EXPECT_EQ(shown.claim, expected.claim);
  EXPECT_EQ(shown.revive, expected.revive);
}

TEST_F(WarTest, AChapterIsWonWaveByWaveAndTheClaimLeavesForTheMenu) {
  Strengthen();
  Enter(1);
  EXPECT_EQ(Text("Canvas/TopBar/Wave"), "Wave 1/10");
  const bool ended = PlayToResult();
  // Taken before the assertion below, which leaves the test at once.
  if (!ended) Shot("stuck");
  ASSERT_TRUE(ended);
  harness.Run(1);
  Shot("victory");
  ExpectResult(*war().resultLayer, {.victory = true, .claim = true, .revive = false});
  EXPECT_TRUE(Player::inst().GetChapter(1).passed);
  EXPECT_EQ(Player::inst().maxPassedChapter(), 1);
  EXPECT_FALSE(war().resultLayer->rewards().empty());

  harness.Tap(war().resultLayer->claimButtons->At("Button_Close"));
  ASSERT_TRUE(harness.RunUntil([] { return Scenes::currentName() == "Main"; }, 5));
}

TEST_F(WarTest, ADefeatOffersOneReviveAfterWhichTheLostWaveIsFoughtAgain) {
  Player::inst().RemoveAD();  // every advertisement pays out at once
  Enter(1);
  ASSERT_TRUE(FightWave());  // an empty bag loses the first wave
  ResultLayer& result = *war().resultLayer;
  ExpectResult(result, {.victory = false, .claim = false, .revive = true});
  EXPECT_EQ(Player::inst().GetChapter(1).wave, 1);  // recorded before the choice
  Shot("revive");

  harness.Tap(result.reviveButtons->At("Button_Continue"));
  EXPECT_FALSE(result.object().active());
  // The revive goes through a won wave: the chest, its coins, then the bag again.
  ASSERT_TRUE(harness.RunUntil([] { return war().coinChest->object().active(); }, 2));
  ASSERT_TRUE(harness.RunUntil([] { return BagShown(); }, 5));
  EXPECT_GT(world().coin, 0);
  // The index counts from 0 and stands at 1 once the first wave has started, so 0 means that the
  // revive has put the lost wave back in line.
  EXPECT_EQ(world().nextWaveIndex, 0);
  EXPECT_EQ(Text("Canvas/TopBar/Wave"), "Wave 1/10");
  EXPECT_FALSE(Showing(war().starterPackPopup.get()));

  ASSERT_TRUE(FightWave());
  ExpectResult(result, {.victory = false, .claim = true, .revive = false});
  // The second defeat offers no revive, and makes the one starter pack offer.
  EXPECT_TRUE(Showing(war().starterPackPopup.get()));
  EXPECT_EQ(Application::preferences().GetInt(WarScene::STARTER_PACK_KEY), 1);
  Shot("defeat");

  harness.Tap(war().starterPackPopup->GetRoot().At("Button_Close"));
  harness.Tap(result.claimButtons->At("Button_Close"));
  ASSERT_TRUE(harness.RunUntil([] { return Scenes::currentName() == "Main"; }, 5));
}

TEST_F(WarTest, WithoutAChoiceTheReviveCountsDownAndGivesUp) {
  Enter(1);
  ASSERT_TRUE(FightWave());
  ResultLayer& result = *war().resultLayer;
  const Label& countdown = result.reviveButtons->At("Text_CountDown").Get<Label>();
  EXPECT_EQ(countdown.text(), "8");
  // Starting from 8, eight seconds bring the count to 0, and the 0 stays for a second of its own:
  // the choice is open for about nine seconds in all.
  for (const char* shown : {"7", "6", "5", "4", "3", "2", "1", "0"}) {
    harness.Run(1);
    EXPECT_EQ(countdown.text(), shown);
  }
  EXPECT_TRUE(result.reviveButtons->active());
  harness.Run(1.02);
  ExpectResult(result, {.victory = false, .claim = true, .revive = false});
  EXPECT_FALSE(countdown.object().active());
  // Giving up a revivable defeat makes the starter pack offer.
  EXPECT_TRUE(Showing(war().starterPackPopup.get()));
}

TEST_F(WarTest, LeavingInMidFightEndsTheBattleWithShotsAndCoinsInTheAir) {
  Strengthen();
  Enter(1);
  harness.Run(1);
  FillBag();
  ASSERT_TRUE(BagShown());
  ASSERT_FALSE(war().bag->container->equips.empty());
  harness.Tap(war().bag->startButton->object());
  ASSERT_TRUE(harness.RunUntil([] { return war().field->shownBullets() > 0; }, 20));
  harness.Run(0.5);
  Shot("midfight");
  // Thrown just before the pause, so that the coins are still under way when the scene is left.
  war().AddCoin(7, Vec2(540, 1080));
  harness.Tap(At("Canvas/TopBar/Button_Pause"));
  ASSERT_TRUE(Showing(war().pauseLayer.get()));
  EXPECT_EQ(world().state, World::State_Paused);
  harness.Tap(war().pauseLayer->GetRoot().At("Button_Home"));
  ASSERT_TRUE(harness.RunUntil([] { return Scenes::currentName() == "Main"; }, 5));
  // Two seconds more, so that anything still flying or scheduled from the battle would run now,
  // with its scene gone.
  harness.Run(2);
  EXPECT_EQ(Scenes::Find("World"), nullptr);
  // Leaving is no defeat: the chapter's best wave is recorded by a result only.
  EXPECT_EQ(Player::inst().GetChapter(1).wave, 0);
}

TEST_F(WarTest, APauseDuringTheSlideHoldsTheWaveUntilResumed) {
  Enter(1);
  harness.Run(1);
  harness.Tap(war().bag->startButton->object());
  harness.Tap(At("Canvas/TopBar/Button_Pause"));  // the battlefield is still sliding down
  harness.Run(3);
  EXPECT_EQ(world().state, World::State_Paused);
  // The start button has already moved the index on to 1, and the pause does not take it back.
  EXPECT_EQ(world().nextWaveIndex, 1);
  // Whether an enemy is out yet is left open. With none, 0 stands in, so one that came out during
  // the paused second at another height fails the comparison.
  const float spawnedAt = world().enemies().empty() ? 0 : world().enemies().front()->position().y;
  harness.Run(1);
  if (!world().enemies().empty()) {
    EXPECT_EQ(world().enemies().front()->position().y, spawnedAt);
  }

  harness.Tap(war().pauseLayer->GetRoot().At("Button_Resume"));
  // Resuming returns to the fight: Playing here, where a pause out of the bag phase ends in Ready.
  EXPECT_EQ(world().state, World::State_Playing);
  EXPECT_FALSE(Showing(war().pauseLayer.get()));
}

TEST_F(WarTest, TheSpeedSwitchIsUnlockedByTenAdvertisementsAndOtherwiseOffersThem) {
  struct Case {
    int speedUps;
    bool removeAds;
    const char* shownAfterTap;
  };
  // Ten counted advertisements switch the speed at once. With none counted the popup opens: one
  // that pays out gives x2 with the count at only 1, and closing the popup leaves x1.
  for (const Case& c : {Case{10, false, "x2"}, Case{0, true, "x2"}, Case{0, false, "x1"}}) {
    User().chapter.speed_up_count = c.speedUps;
    if (c.removeAds) Player::inst().RemoveAD();
    Enter(1);
    EXPECT_EQ(Text("Canvas/TopBar/Button_Speed/Text"), "x1");
    harness.Tap(At("Canvas/TopBar/Button_Speed"));
    if (c.speedUps >= 10) {
      EXPECT_FALSE(Showing(war().speedUpPopup.get()));
    } else {
      ASSERT_TRUE(Showing(war().speedUpPopup.get()));
      EXPECT_EQ(world().state, World::State_Paused);
      EXPECT_EQ(war().speedUpPopup->desc->text(), "Unlock Forever ( 0/10 )");
      if (c.removeAds) {
        harness.Tap(war().speedUpPopup->speedUp->object());
        EXPECT_EQ(Player::inst().speedUpCount(), 1);
      } else {
        harness.Tap(war().speedUpPopup->GetRoot().At("Button_Close"));
      }
      EXPECT_FALSE(Showing(war().speedUpPopup.get()));
      EXPECT_EQ(world().state, World::State_Ready);  // closing resumes
    }
    EXPECT_EQ(Text("Canvas/TopBar/Button_Speed/Text"), c.shownAfterTap) << c.speedUps;
    EXPECT_EQ(world().timeScale(), c.shownAfterTap == std::string("x2") ? 2 : 1);
    // The player outlasts the scene; without this the third case would still have its
    // advertisements removed.
    User().removeAD = 0;
  }
}

TEST_F(WarTest, APaidRefreshNeedsFifteenCoinsOnceTheFreeOneIsUsed) {
  Enter(1);
  harness.Run(1);
  BagPanel& bag = *war().bag;
  Object& price = *bag.refreshCoin->object().parent();
  EXPECT_FALSE(price.active());  // the first refresh is free
  harness.Tap(bag.refreshWithCoin->object());
  EXPECT_EQ(war().freeRefreshAmount, 0);
  EXPECT_TRUE(price.active());
  EXPECT_EQ(bag.refreshCoin->color(), (Color{1, 0, 0}));

  // The field is written directly, so SetCoin has to bring the price's colour up to date. Exactly
  // 15 is enough, and paying leaves 15 - 15 = 0.
  world().coin = 15;
  war().SetCoin();
  EXPECT_EQ(bag.refreshCoin->color(), Color{});
  harness.Tap(bag.refreshWithCoin->object());
  EXPECT_EQ(world().coin, 0);
  EXPECT_EQ(bag.refreshCoin->color(), (Color{1, 0, 0}));

  harness.Tap(bag.refreshWithCoin->object());
  EXPECT_EQ(global().At("Toast/Text").Get<Label>().text(), "Need more coin");
  EXPECT_EQ(world().coin, 0);
}

TEST_F(WarTest, TheAdvertisedRefreshOnceUsedLeavesNoHoleInTheRowOfButtons) {
  User().removeAD = 1;  // the advertisement pays out at once
  Enter(1);
  harness.Run(1);
  BagPanel& bag = *war().bag;
  const auto middle = [](const Button* button) { return button->object().worldPosition().x; };
  const float bagMiddle = bag.object().worldPosition().x;
  // Measured while all three buttons are up: the coin button is in the middle, so this is the
  // spacing between neighbours.
  const float step = middle(bag.startButton.get()) - middle(bag.refreshWithCoin.get());
  EXPECT_NEAR(middle(bag.refreshWithCoin.get()), bagMiddle, 1);
  harness.Tap(bag.refreshWithAD->object());
  harness.Step();
  EXPECT_FALSE(bag.refreshWithAD->object().active());
  // The two others close up, side by side about the middle, as far apart as before.
  EXPECT_NEAR(middle(bag.refreshWithCoin.get()) + middle(bag.startButton.get()), 2 * bagMiddle, 1);
  EXPECT_NEAR(middle(bag.startButton.get()) - middle(bag.refreshWithCoin.get()), step, 1);
  // The next bag phase shows all three again.
  ASSERT_TRUE(PlayToResult(1) || BagShown());
  // PlayToResult(1) is false after a won wave, as the bag is back and no result shows; BagShown
  // then lets the test go on.
  harness.Run(1);
  EXPECT_TRUE(bag.refreshWithAD->object().active());
  EXPECT_NEAR(middle(bag.refreshWithCoin.get()), bagMiddle, 1);
}

TEST_F(WarTest, TheStarterPackIsOfferedOncePerInstallationWhileAPackIsUnsold) {
  struct Case {
    int basicSold, bestSold;
    bool shown;
  };
  for (const Case& c : {Case{0, 0, true}, Case{1, 0, true}, Case{1, 1, false}}) {
    // Clearing the key makes each case count as a new installation.
    Application::preferences().SetInt(WarScene::STARTER_PACK_KEY, 0);
    User().shop.starter_basic_sold = c.basicSold;
    User().shop.starter_best_sold = c.bestSold;
    Enter(1);
    war().OfferStarterPack();
    EXPECT_EQ(Showing(war().starterPackPopup.get()), c.shown);
    if (c.shown) {
      // The panel is as tall as the packs for sale: no room for a second card under a lone one.
      harness.Run(0.5);
      const Object& root = war().starterPackPopup->GetRoot();
      const Object& card = root.At("StarterPack");
      // Starts at the panel's top and sinks to the lower edge of the lowest pack shown.
      float lowest = root.rect().max.y;
      for (int i = 0; i < card.childCount(); ++i) {
        const Object& pack = card.child(i);
        if (!pack.activeInHierarchy()) continue;
        // The pack's rectangle goes to the world and back into the panel's own space, so that its
        // edges and the panel's compare in the same units.
        const Rect at =
            root.LocalToWorld().Inverse().Bounds(pack.LocalToWorld().Bounds(pack.rect()));
        EXPECT_GE(at.min.y, root.rect().min.y) << c.basicSold;
        lowest = std::min(lowest, at.min.y);
      }
      EXPECT_LT(lowest - root.rect().min.y, 150) << c.basicSold;
    }
    war().starterPackPopup->Hide();
    // The offer has been recorded by now, so a second call shows nothing, even while a pack is
    // unsold.
    war().OfferStarterPack();
    EXPECT_FALSE(Showing(war().starterPackPopup.get()));
  }
}

TEST_F(WarTest, TheFirstBattleStartsTheBagTutorialAndARecordedOneDoesNot) {
  // Unlike Enter, EnterFirst leaves the key alone. The battle records it on entering, before the
  // tutorial has been played through, and so the second entry starts none.
  EnterFirst(1);
  EXPECT_EQ(Application::preferences().GetInt(Startup::GUIDE_BAG_KEY), 1);
  EXPECT_TRUE(war().bag->guiding());
  EnterFirst(1);
  EXPECT_FALSE(war().bag->guiding());
}

TEST_F(WarTest, SelectAllAfterAReplacementTakesTheCardsOnTheScreen) {
  Player::inst().RemoveAD();
  Enter(1);
  harness.Run(1);
  // Opened straight from the bag phase, without a level-up, which is why the state is Ready again
  // after the choice.
  world().ShowSkillLayer();
  harness.Run(0.5);
  SkillLayer& layer = *war().skillLayer;
  harness.Tap(layer.object().At("Buttons/Button_Replace"));
  harness.Run(0.5);
  // Copied after the replacement and while the cards are up, so it holds the new set and not the
  // first deal.
  const std::vector<int> shown = layer.shown();
  ASSERT_FALSE(shown.empty());
  harness.Tap(layer.object().At("Buttons/Button_SelectAll"));
  EXPECT_FALSE(layer.object().active());
  // One frame for each card. Together with the check below, a choice taken from the replaced cards
  // fails.
  EXPECT_EQ(war().skillRoot->childCount(), static_cast<int>(shown.size()));
  for (int skill : world().selSkill()) EXPECT_THAT(shown, testing::Contains(skill));
  EXPECT_EQ(world().state, World::State_Ready);
  // Each chosen skill's icon lies over its frame, on the HUD's row of skills.
  harness.Step();
  const Object& frames = *war().skillRoot;
  const Object& icons = *war().skillIconRoot;
  // Frames and icons have separate parents, so only equal counts and positions tie them together.
  // The assertion also keeps the index into the icons in range.
  ASSERT_EQ(icons.childCount(), frames.childCount());
  for (int i = 0; i < frames.childCount(); ++i) {
    EXPECT_EQ(icons.child(i).worldPosition(), frames.child(i).worldPosition()) << i;
    EXPECT_EQ(icons.child(i).worldPosition().y, frames.child(0).worldPosition().y) << i;
    EXPECT_EQ(icons.child(i).At("Icon").Get<Image>().sprite(),
              Res::GetSkillIcon(shown.at(static_cast<size_t>(i))))
        << i;
  }
}

TEST_F(WarTest, APouchPaysTwoToThePowerOfItsLevelAndAStarredHeroSometimesMore) {
  Player::inst().GetHero(1).star = 1;  // the bag starts with a pouch
  Enter(1);
  harness.Run(1);
  BagEquip* pouch = nullptr;
  for (const Ref<BagEquip>& equip : war().bag->container->equips) {
    if (equip->sid == BagPanel::POUCH_ID) pouch = equip.get();
  }
  ASSERT_NE(pouch, nullptr);
  // Level 3 pays 2 to the power of 3, which is 8.
  pouch->lv = 3;
  world().hero().star = 0;
  // Empties the record of earlier sounds, so that the coin sound found below belongs to this
  // payment.
  TakeSounds();
  war().PouchWork();
  EXPECT_EQ(world().coin, 8);
  EXPECT_THAT(TakeSounds(), testing::Contains(testing::Pair("coin", testing::_)));

  world().hero().star = 1;
  // The extra comes by chance, so sixty payments are collected as a set, which has to hold both
  // amounts and no third.
  std::set<int> paid;
  for (int i = 0; i < 60; ++i) {
    // Coins count at once, before they land, so the difference is this payment alone.
    const int before = world().coin;
    war().PouchWork();
    paid.insert(world().coin - before);
  }
  EXPECT_EQ(paid, (std::set<int>{8, 10}));  // 10 is the integer part of 8 x 1.3
  harness.Run(2);                           // the coins land
}

TEST_F(WarTest, AVictoryAsksForAReviewAtTheFirstPassOfChapterTwoAndUnlocksTheHeroAtFour) {
  struct Case {
    int chapter;
    int passedBefore;
    bool review;
    bool heroUnlock;
  };
  // The first pass of chapter 2 asks for a review and a repeated win does not; the first pass of
  // chapter 4 unlocks the hero; chapter 3 does neither.
  for (const Case& c : {Case{2, 1, true, false}, Case{2, 3, false, false}, Case{4, 3, false, true},
                        Case{3, 2, false, false}}) {
    // Rebuilds the history as chapters 1 to passedBefore, since the player keeps what the last
    // case left.
    User().chapter.items.clear();
    for (int id = 1; id <= c.passedBefore; ++id) {
      ChapterData::Item item;
      item.id = id;
      item.passed = true;
      User().chapter.items.push_back(item);
    }
    Enter(c.chapter);
    // Drops what was logged and sent up to here, so that the counts below belong to the victory.
    harness.log.Take(LogLevel::Warning);
    analytics.TakeEvents();
    // This fixture's phone has no native layer for the store's review prompt, which therefore
    // throws; the request, logged before it, is what counts here.
    try {
      war().OnWaveClear(true);
    } catch (const std::exception&) {
      // Only a case that expects the review may throw.
      EXPECT_TRUE(c.review);
    }
    // This holds after the exception too, so the result has to be up before the review is asked
    // for.
    EXPECT_TRUE(war().resultLayer->victory->active());
    int reviews = 0;
    for (const std::string& line : harness.log.Take(LogLevel::Warning))
      reviews += line == ">>>KelmSDKManager.Instance.Review";
    EXPECT_EQ(reviews, c.review ? 1 : 0) << c.chapter << " after " << c.passedBefore;
    bool unlocked = false;
    for (const RecordingAnalytics::Call& event : analytics.TakeEvents())
      unlocked = unlocked || event.name == "Hero_Unlock";
    EXPECT_EQ(unlocked, c.heroUnlock) << c.chapter;
  }
}

TEST_F(WarTest, AChapterPlaysOnItsOwnMapOrTheFirst) {
  Enter(3);
  EXPECT_EQ(war().mapRoot->child(0).name(), "Desert");
  // The number of waves goes with the chapter: 20 here, 10 in chapter 1.
  EXPECT_EQ(Text("Canvas/TopBar/Wave"), "Wave 1/20");
}

TEST_F(WarTest, ShotsThrownTogetherEachFlyToTheirOwnTarget) {
  Enter(1);
  harness.Tap(war().bag->startButton->object());
  ASSERT_TRUE(harness.RunUntil([] { return world().enemies().size() >= 2; }, 10));
  const Vec2 targets[] = {{-2, 3}, {2, 3}};
  BattleField& field = *war().field;
  // Both shots leave in the same frame, from different enemies. If they shared a target, one of
  // the two places would stay empty.
  field.LaunchProjectile(*world().enemies()[0], targets[0], 0.2f, 1);
  field.LaunchProjectile(*world().enemies()[1], targets[1], 0.2f, 1);
  harness.Run(1.15);
  // Near the end of their flight, one shot is close to each target.
  for (const Vec2 target : targets) {
    // The targets lie 4 apart, so a single shot within 1 of its target cannot count for both.
    bool arriving = false;
    for (int i = 0; i < field.object().childCount(); ++i) {
      const Object& shot = field.object().child(i);
      arriving = arriving || (shot.name() == "Projectile" && shot.active() &&
                              glm::distance(shot.localPosition(), target) < 1);
    }
    EXPECT_TRUE(arriving) << target.x;
  }
}

}  // namespace
}  // namespace game
