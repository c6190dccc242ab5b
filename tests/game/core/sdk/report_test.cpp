/*
 * Checks what Report sends to analytics: the order of the calls, their property values and the
 * frames on which delayed reports go out. A test usually changes the player, the clock or the
 * scene, calls Report, and then takes the recorded calls. Taking empties the recorder, so each
 * check sees only what came since the one before. Take() is used where super and user properties
 * matter, TakeEvents() where only the events count.
 */
#include "game/core/sdk/report.h"

#include <limits>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "game/core/profile/cplayer.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "tests/game/core/sdk/profile_fixture.h"

namespace game {
namespace {

using namespace engine;
using testing::IsEmpty;

using ReportTest = ProfileTest;

TEST_F(ReportTest, TheFirstEventCarriesEveryUserPropertyAndLaterOnesOnlyWhatChanged) {
  // The first event of a profile brings three calls in this order: super properties, user
  // properties, then the event itself.
  Report::HeroShow();
  std::vector<RecordingAnalytics::Call> calls = analytics.Take();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, "super");
  EXPECT_EQ(calls[0].properties, Json({{"Level", 0},
                                       {"Gems_Num", 0},
                                       {"Coins_Num", 0},
                                       {"Energy_Num", 30},
                                       {"Equipment_Times", 0}}));
  EXPECT_EQ(calls[1].kind, "user");
  EXPECT_EQ(calls[1].properties,
            Json({{"Current_Coins", 0},
                  {"Current_Gems", 0},
                  {"Current_Energy", 30},
                  {"Equipment_Times", 0},
                  {"Current_Level", "0_0"},
                  {"Hero_Level", Player::inst().GetHero(1).lv},
                  {"Hero_Star", Player::inst().GetHero(1).star},
                  {"Equipment_Unlock_Num", Player::inst().UnlockEquipAmount().first}}));
  EXPECT_EQ(calls[2].name, "Hero_Show");

  // Nothing has changed since, so the user call is left out and two calls remain.
  Report::HeroShow();
  calls = analytics.Take();
  ASSERT_EQ(calls.size(), 2u);  // super properties, and the event
  EXPECT_EQ(calls[0].kind, "super");

  // Energy goes from 30 to 25. The user call comes back with that one property, while unchanged
  // ones such as the coins stay out of it.
  Player::inst().SubEnergy(5);
  Report::EquipShow();
  calls = analytics.Take();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].properties, Json({{"Current_Energy", 25}}));
}

// Each case is written to disk as a save of its own and loaded by a login, so the level is worked
// out from loaded data. A chapter whose wave is 0 doesn't count as reached: chapter 1 at wave 10
// with chapter 2 at wave 0 gives "1_10", but with chapter 2 at wave 6 it gives "2_6".
TEST_F(ReportTest, CurrentLevelIsTheBestWaveOfTheHighestChapterReached) {
  struct Case {
    std::vector<ChapterData::Item> chapters;
    const char* level;
  };
  constexpr int FAR = std::numeric_limits<int>::max();
  const std::vector<Case> cases = {
      {{{.id = 1, .wave = 10, .passed = true}}, "1_10"},
      {{{.id = 1, .wave = 10, .passed = true}, {.id = 2, .wave = 15, .passed = true}}, "2_15"},
      {{{.id = 1, .wave = 10, .passed = true}, {.id = 2, .wave = 6}}, "2_6"},
      {{{.id = 1, .wave = 10, .passed = true}, {.id = 2, .wave = 0}}, "1_10"},
      // A save may hold any wave; the value compared must not overflow on the way.
      {{{.id = 1, .wave = FAR}}, "1_2147483647"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // A new id for each case gives it a save path of its own, so no case loads the save of
    // another.
    const std::string userId = "level" + std::to_string(i);
    UserData user = Player::inst().user();
    user.chapter.items = cases[i].chapters;
    // The file must be encrypted with the key that the fixture configured, since the login below
    // reads it back as a normal save.
    engine::ReplaceFile(CPlayer::SavePathOf(userId), Crypto::EncryptString(user.ToJson()));
    Player::Init(userId);
    analytics.Take();

    Report::HeroShow();
    const std::vector<RecordingAnalytics::Call> calls = analytics.Take();
    // Three calls again, although an earlier profile has already sent its user properties: after a
    // login they are sent anew.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].properties["Current_Level"], cases[i].level) << "case " << i;
  }
}

TEST_F(ReportTest, WaveStartListsTheItemsInOrderAndSendsNoInstanceId) {
  // In each item the second number is the equipment id and the third the merge level. The first
  // one, 7, 8 or 9, must not turn up in the report.
  const std::vector<Report::WaveItem> items = {{7, 101, 2}, {8, 111, 1}, {9, 103, 1}};
  Report::StartWave(3, 12, items);
  // A wave without items still sends its event, with empty strings for the four lists.
  Report::StartWave(3, 13, {});
  const std::vector<RecordingAnalytics::Call> events = analytics.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  const Json& first = events[0].properties;
  EXPECT_EQ(events[0].name, "Level_Start");
  EXPECT_EQ(first["Level"], "3_12");
  const auto& equip = Res::TbEquip();
  EXPECT_EQ(first["Equipment_Name"],
            equip.Get(101).NameEN + ", " + equip.Get(111).NameEN + ", " + equip.Get(103).NameEN);
  EXPECT_EQ(first["Equipment_Rare"], cfg::ToString(equip.Get(101).Quality) + ", " +
                                         cfg::ToString(equip.Get(111).Quality) + ", " +
                                         cfg::ToString(equip.Get(103).Quality));
  EXPECT_EQ(first["Merge_Level"], "2, 1, 1");
  for (const char* key : {"Equipment_Name", "Equipment_Rare", "Equipment_Type", "Merge_Level"})
    EXPECT_EQ(events[1].properties[key], "") << key;
}

// Equipment_Upgrade is the level that the fragments in hand would pay for. At level 1 with exactly
// the cost it is 2, and with one fragment less it stays 1. At level 20 even 1000 fragments over
// the cost leave it at 20.
TEST_F(ReportTest, UpgradeIsTheLevelThatTheFragmentsReachBelowTheCap) {
  struct Case {
    int lv;
    int frgOverCost;
    int upgrade;
  };
  EquipData& sword = Player::inst().GetEquip(101);
  const std::vector<cfg::EquipLevel>& levels = Res::TbEquip().Get(101).Level;
  for (const Case& c : {Case{1, 0, 2}, Case{1, -1, 1}, Case{19, 0, 20}, Case{20, 1000, 20}}) {
    sword.lv = c.lv;
    // The cost of leaving level n is at index n - 1. For a level beyond the table the last entry
    // is used, so that the index stays inside it.
    const size_t cost = std::min(static_cast<size_t>(c.lv), levels.size()) - 1;
    sword.frg = levels[cost].Frag + c.frgOverCost;
    Report::EquipLevel(101);
    const std::vector<RecordingAnalytics::Call> events = analytics.TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].properties["Equipment_Level"], c.lv);
    EXPECT_EQ(events[0].properties["Equipment_Upgrade"], c.upgrade) << "level " << c.lv;
    EXPECT_EQ(events[0].properties["Equipment_Name"], Res::TbEquip().Get(101).NameEN);
  }
}

TEST_F(ReportTest, LevelEventsGoWithoutPropertiesAndLoadingEndCountsFromItsStart) {
  Report::LevelStart(3, 12);
  Report::LevelBack(3, 12);
  // Take() rather than TakeEvents(): a count of two also shows that neither event brought super or
  // user properties along.
  std::vector<RecordingAnalytics::Call> calls = analytics.Take();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "Level_Enter");
  EXPECT_EQ(calls[0].properties["Level"], "3_12");
  EXPECT_EQ(calls[1].name, "Level_Back");

  Report::LoadingStart();
  // The clock is moved by hand, without running frames. The 7.5 seconds are reported as 7, so the
  // fraction is cut off and not rounded up.
  harness.clock.now = harness.clock.now + 7.5;
  Report::LoadingEnd();
  const std::vector<RecordingAnalytics::Call> events = analytics.TakeEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].name, "Loading_End");
  EXPECT_EQ(events[1].properties["Time"], 7);
  EXPECT_EQ(events[2].name, "Home_Show");
}

TEST_F(ReportTest, ARewardedButtonIsReportedOnlyWhenSeenForThreeFrames) {
  Object& button = Scenes::AddRoot("Button");
  // The object is inactive when the component is added, so the count of frames can't begin before
  // the SetActive(true) below.
  button.SetActive(false);
  button.Add<RVButtonReport>(SDK::KelmRVPos::RV_Energy);

  button.SetActive(true);
  // Two frames in view are one too few, and the hidden frames that follow must not complete the
  // count.
  harness.Step(2);
  button.SetActive(false);
  harness.Step(3);
  EXPECT_THAT(analytics.TakeEvents(), IsEmpty());

  button.SetActive(true);
  harness.Step();
  // Off and on again with no frame between, so no frame sees the button hidden. Two events are
  // expected after this, where the short showing above gave none.
  button.SetActive(false);
  button.SetActive(true);
  harness.Step(4);
  const std::vector<RecordingAnalytics::Call> events = analytics.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "RV_Button_Show");
  EXPECT_EQ(events[0].properties["Position"], "RV_Energy");
}

TEST_F(ReportTest, TheShopReportsEveryProductOneAFrameInOrder) {
  Object& shop = Scenes::AddRoot("Shop");
  Report::IAPShowAll(shop);
  std::vector<std::string> ids;
  // Twelve frames for nine products: the spare ones show that nothing follows the last product.
  for (int frame = 0; frame < 12; ++frame) {
    harness.Step();
    const std::vector<RecordingAnalytics::Call> events = analytics.TakeEvents();
    ASSERT_LE(events.size(), 1u);
    if (!events.empty()) ids.push_back(events[0].properties["ID"]);
  }
  ASSERT_EQ(ids.size(), 9u);
  EXPECT_EQ(ids.front(), "com.quillmoor.dailydeal");
  EXPECT_EQ(ids.back(), "com.quillmoor.removeads");

  Report::IAPShowAll(shop);  // a shop that closes ends its reports
  harness.Step(2);
  shop.Destroy();
  // Drops what the first two frames sent. The twelve frames after it would be enough for the whole
  // list if the reports outlived the shop.
  analytics.Take();
  harness.Step(12);
  EXPECT_THAT(analytics.TakeEvents(), IsEmpty());
}

}  // namespace
}  // namespace game
