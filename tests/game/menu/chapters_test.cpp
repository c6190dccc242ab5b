/*
 * Drives the battle page of the menu by taps and compares what it shows with the profile behind
 * it. A test usually edits the profile, enters the menu so that the page is built from that data,
 * taps objects by path and then reads labels, sprites and Player. The cases cover moving between
 * chapters, wave chests, sweeps, the start button and the track between the chests. Expected
 * numbers follow from the profile set at the top of each test, so changing a starting value
 * changes the later ones too.
 */
#include "engine/assets/assets.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/menu/chapters/battle_chest_reward.h"
#include "game/menu/chapters/battle_page.h"
#include "game/menu/shell/bottom_menu.h"
#include "game/menu/shell/main_scene.h"
#include "game/widgets/result_layer.h"
#include "game/widgets/reward_layer.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

using namespace engine;

constexpr const char* PAGE = "Pages/BattlePage/";

class ChapterPageTest : public MenuTest {
 protected:
  BattlePage& page() { return *scene().battlePage(); }
  std::string Text(const std::string& path) { return At(PAGE + path).Get<Label>().text(); }
  // Looks at the whole chain of parents, so a child of a hidden group counts as inactive even when
  // its own flag is set.
  bool Active(const std::string& path) { return At(PAGE + path).activeInHierarchy(); }
  // Returns an address because the tests compare sprites by identity: the page must show the very
  // object that Assets hands out for this path.
  const Sprite* Picture(int chapter) {
    return &Assets::GetPicture("Assets/Res/Map/" + Res::GetChapter(chapter).Icon + ".png");
  }
  /// Chapters 1 to `passed` passed, with all their waves and the given chests claimed.
  void Pass(int passed, int chests = 0) {
    // The old entries are cleared first, so a test can call this again with another mask and not
    // pile up duplicate chapters. The chests are a bit mask: 1 is the first, 3 the first two, 7
    // all three.
    EditProfile([passed, chests](UserData& user) {
      user.chapter.items.clear();
      for (int id = 1; id <= passed; ++id) {
        user.chapter.items.push_back({.id = id,
                                      .wave = ChapterData::ChapterWaveAmount(id),
                                      .reward = chests,
                                      .sweep = 0,
                                      .passed = true});
      }
    });
  }
};

TEST_F(ChapterPageTest, ANewProfileShowsChapterOneAndPreviewsTwoLockedOnes) {
  EnterMenu();
  EXPECT_EQ(page().currentChapter, 1);
  EXPECT_EQ(Text("Text_Title"), "1. " + Res::GetChapter(1).NameEN);
  EXPECT_EQ(Text("Text_Info"), "Max Wave:0");
  EXPECT_FALSE(Active("Button_Prev"));
  EXPECT_FALSE(Active("Button_Sweep"));
  EXPECT_FALSE(Active("ChapterIcon/Locked"));
  EXPECT_TRUE(page().startButton->interactable());

  // Chapters 2 and 3 can be looked at but not started. At 3 the forward button goes away, so the
  // preview ends two chapters past the current one.
  for (int chapter : {2, 3}) {
    TapAt(std::string(PAGE) + "Button_Next");
    EXPECT_EQ(page().currentChapter, chapter);
    EXPECT_TRUE(Active("ChapterIcon/Locked"));
    EXPECT_EQ(page().chapterIcon->sprite(), Picture(chapter));
    // A locked chapter keeps its own picture, darkened to 80 of 255, rather than a placeholder.
    EXPECT_FLOAT_EQ(page().chapterIcon->color().r, 80.0f / 255);
    EXPECT_FALSE(page().startButton->interactable());
  }
  EXPECT_FALSE(Active("Button_Next"));
  TapAt(std::string(PAGE) + "Button_Prev");
  EXPECT_EQ(page().currentChapter, 2);
}

TEST_F(ChapterPageTest, APictureThatLoadsLateDoesNotReplaceTheChapterOnShow) {
  EnterMenu();
  // The page moves on to chapter 3 first. The direct call below then plays the part of a late
  // result for chapter 1, which must be dropped because its chapter is no longer the one on show.
  page().SetChapter(3);
  // The load that chapter 1 began finishes after chapter 3's.
  page().SetChapterIcon(1, Res::GetChapter(1).Icon);
  harness.Step(3);
  EXPECT_EQ(page().chapterIcon->sprite(), Picture(3));
  EXPECT_TRUE(Active("ChapterIcon/Locked"));
}

TEST_F(ChapterPageTest, WaveChestsClaimWhenReachedAndPreviewOtherwise) {
  EditProfile([](UserData& user) {
    // Wave 7 with mask 1 gives one chest of each kind: the chest of wave 4 is claimed, the chest
    // of wave 7 is ready and the chest of wave 10 is not reached.
    user.chapter.items.push_back({.id = 1, .wave = 7, .reward = 1, .sweep = 0, .passed = false});
  });
  EnterMenu();
  BattleChestReward& chests = *page().chestReward;
  EXPECT_EQ(Text("ChestReward/Chest0/Text_Wave"), "Wave4");
  EXPECT_EQ(Text("ChestReward/Chest2/Text_Wave"), "Wave10");
  EXPECT_EQ(chests.chests[0]->object().Get<Image>().sprite(), chests.unlockChest);
  EXPECT_FALSE(Active("ChestReward/Chest0/Button/Alert"));
  EXPECT_TRUE(Active("ChestReward/Chest1/Button/Alert"));

  const int gold = Player::inst().gold();
  TapAt(std::string(PAGE) + "ChestReward/Chest1/Button");
  // Claiming chest 1 sets its bit beside the one already there: 1 | 2 = 3.
  EXPECT_EQ(Player::inst().GetChapter(1).reward, 3);
  EXPECT_TRUE(scene().rewardLayer->object().active());
  // The comparison allows equality, so the test does not depend on this chest holding gold.
  EXPECT_GE(Player::inst().gold(), gold);
  EXPECT_EQ(chests.chests[1]->object().Get<Image>().sprite(), chests.unlockChest);
  EXPECT_FALSE(Active("ChestReward/Chest1/Button/Alert"));
  // The reward layer is put away before the next tap, which has to land on the chest behind it.
  scene().rewardLayer->Hide();
  harness.Step();

  // Not reached: the bubble previews the chest's contents, and the next press closes it.
  TapAt(std::string(PAGE) + "ChestReward/Chest2/Button");
  EXPECT_EQ(Player::inst().GetChapter(1).reward, 3);
  ASSERT_TRUE(Active("ChestReward/Bubble"));
  const std::vector<RewardItem> contents = ChapterData::ChestReward(1, 2);
  // The bubble has a fixed set of reward slots. Those past the end of the contents must be hidden,
  // or they would show leftovers.
  for (size_t j = 0; j < chests.bubbleRewards.size(); ++j) {
    EXPECT_EQ(chests.bubbleRewards[j]->active(), j < contents.size()) << j;
    if (j < contents.size()) {
      EXPECT_EQ(chests.bubbleRewards[j]->At("Text_Num").Get<Label>().text(),
                std::to_string(contents[j].amount));
    }
  }
  EXPECT_FLOAT_EQ(chests.bubble->localPosition().x, 320);
  // The press alone has to close the bubble, so the check stands between press and release.
  harness.Press({540, 300});
  EXPECT_FALSE(Active("ChestReward/Bubble"));
  harness.Release({540, 300});
}

TEST_F(ChapterPageTest, TheBackArrowShowsABadgeWhileTheChapterBeforeHasChestsToClaim) {
  // With chapters 1 to 4 passed the page opens on 5, and the badge speaks for chapter 4. Mask 3
  // leaves its third chest unclaimed, while mask 7 leaves none.
  for (const auto& [mask, badge] : {std::pair{3, true}, {7, false}}) {
    Pass(4, mask);
    EnterMenu();
    EXPECT_EQ(page().currentChapter, 5);
    EXPECT_EQ(Active("Button_Prev/Alert"), badge) << mask;
  }
}

TEST_F(ChapterPageTest, ASweepSpendsEnergyAndShowsItsRewardsThenAnAdvertisementPaysForMore) {
  Pass(2, 7);
  // Three of the five daily chances are used up, which leaves the two that the button shows as
  // 2/5.
  EditProfile([](UserData& user) { user.chapter.sweep = 3; });
  RemoveAds();
  EnterMenu();
  TapAt(std::string(PAGE) + "Button_Prev");
  EXPECT_EQ(page().currentChapter, 2);
  EXPECT_TRUE(Active("Button_Sweep"));
  EXPECT_EQ(Text("Text_Info"), "Completed");
  EXPECT_EQ(Text("Button_Sweep/Chance/Text"), "2/5");

  for (int sweep = 0; sweep < 2; ++sweep) {
    TapAt(std::string(PAGE) + "Button_Sweep");
    // The result layer is hidden by hand after each sweep so that it does not cover the button for
    // the next tap.
    scene().resultLayer->object().SetActive(false);
  }
  // Each sweep costs 5 energy, so two of them take a new profile from 30 to 20.
  EXPECT_EQ(Player::inst().energy(), 20);
  EXPECT_EQ(Player::inst().GetChapter(2).sweep, 2);
  EXPECT_TRUE(Active("Button_Sweep/Ad"));
  EXPECT_FALSE(Active("Button_Sweep/Chance"));

  // The free chances are gone, yet this sweep still goes through and still costs energy: 20 - 5 =
  // 15.
  TapAt(std::string(PAGE) + "Button_Sweep");
  EXPECT_TRUE(scene().resultLayer->object().active());
  EXPECT_EQ(Player::inst().energy(), 15);

  scene().resultLayer->object().SetActive(false);
  // Leaves 1 energy, less than the 5 a sweep needs. The refused tap must leave the sweep count at
  // 3 and explain itself with a toast.
  Player::inst().SubEnergy(14);
  TapAt(std::string(PAGE) + "Button_Sweep");
  EXPECT_FALSE(scene().resultLayer->object().active());
  EXPECT_EQ(Player::inst().GetChapter(2).sweep, 3);
  EXPECT_THAT(Toasts(), testing::Contains("Need more energy"));
}

TEST_F(ChapterPageTest, StartingNeedsAFullBagAndThenLoadsTheBattle) {
  // A bare scene under the name of the battle lets the load finish without building a real battle.
  Scenes::Register("War", [](SceneBuilder& builder) { builder.AddRoot("War"); });
  // Taking one equipment out leaves the bag one short of full. Start then leads to the equipment
  // page and spends no energy.
  EditProfile([](UserData& user) { user.equips[0].inbag = 0; });
  EnterMenu();
  TapAt(std::string(PAGE) + "Button_Start");
  EXPECT_EQ(scene().menu->currentActive, MainScene::PAGE_EQUIP);
  EXPECT_EQ(Player::inst().energy(), 30);

  EditProfile([](UserData& user) { user.equips[0].inbag = 1; });
  scene().menu->Active(MainScene::PAGE_BATTLE);
  // Gives the change of page time to finish before the button is tapped.
  harness.Run(0.3);
  TapAt(std::string(PAGE) + "Button_Start");
  // The scene does not have to change within the tap itself, so the harness runs on until it does,
  // up to a limit.
  EXPECT_TRUE(harness.RunUntil([] { return Scenes::currentName() == "War"; }, 5));
  EXPECT_EQ(Player::inst().energy(), 25);
}

TEST_F(ChapterPageTest, TheTrackBetweenTheChestsFillsUpToTheBestWave) {
  const std::array<int, 3> waves = {4, 7, 10};
  // The fill is 0 up to the first chest, each gap between chests is worth one half, and it stays
  // at 1 past the last. Wave 5 is a third of the way from 4 to 7, so 1/3 of 1/2 is 1/6. Wave 8 is
  // 1/2 + 1/6 = 2/3.
  const std::pair<int, float> cases[] = {{0, 0},        {4, 0},  {5, 1 / 6.0f}, {7, 0.5f},
                                         {8, 2 / 3.0f}, {10, 1}, {15, 1}};
  for (const auto& [wave, filled] : cases)
    EXPECT_NEAR(BattleChestReward::TrackProgress(wave, waves), filled, 1e-5f) << wave;

  EditProfile([](UserData& user) {
    user.chapter.items.push_back({.id = 1, .wave = 7, .reward = 0, .sweep = 0, .passed = false});
  });
  EnterMenu();
  EXPECT_NEAR(page().chestReward->trackFill->fill(), 0.5f, 1e-5f);
  TapAt(std::string(PAGE) + "Button_Next");
  // Moving to another chapter must reset the fill, or the half from chapter 1 would stay on show.
  EXPECT_EQ(page().chestReward->trackFill->fill(), 0) << "chapter 2, never played";
}

}  // namespace
}  // namespace game
