/*
 * Checks the loading of atlases and tables and the lookups that rest on them. One test loads the
 * shipped assets, another a copy with one bad record, and both run the app until the load task
 * stops before asking the task for its outcome. The last test calls plain calculations and needs
 * no loaded tables.
 */
#include "game/core/resources/res.h"

#include <gmock/gmock.h>

#include "engine/storage/files.h"
#include "tests/support/harness.h"

namespace game {
namespace {

using engine::Sprite;

// Lets a lookup that finds nothing be compared like any other name, without reading through a null
// pointer.
std::string NameOf(const Sprite* sprite) { return sprite ? sprite->name : "none"; }

class ResTest : public testing::Test {
 protected:
  // The wait ends when the task stops, whether it succeeded or not. Asking for the result then
  // throws the error of a failed load, so the test does not go on with half the data.
  void Load() {
    loading_ = Res::Load();
    ASSERT_TRUE(harness_.RunUntil([&] { return !loading_.running(); }, 5));
    loading_.await_resume();
  }

  test::Harness harness_{test::BuildFolder()};
  engine::Task loading_;
};

TEST_F(ResTest, LoadsTheAtlasesThenTheTablesAndAnswersLookups) {
  EXPECT_FALSE(Res::configLoaded());
  Load();
  EXPECT_TRUE(Res::configLoaded());
  EXPECT_EQ(Res::contents().size(), 8u);
  EXPECT_EQ(Res::TbEquip().Get(101).NameEN, "Sword");
  // Chapter 23 is answered with the record of chapter 3, in line with the index cases at the end.
  EXPECT_EQ(Res::GetChapter(23).Id, 3);

  // One sprite can serve a range of skills: 1002 falls within "1001-1003", while 1010 has a sprite
  // of its own.
  EXPECT_EQ(NameOf(Res::GetSkillIcon(1002)), "1001-1003");
  EXPECT_EQ(NameOf(Res::GetSkillIcon(1013)), "1012-1013");
  EXPECT_EQ(NameOf(Res::GetSkillIcon(1010)), "1010");
  EXPECT_EQ(NameOf(Res::GetSkillIcon(10101)), "10101");
  EXPECT_EQ(NameOf(Res::GetEquipIcon("Sword", 3)), "Sword3");
  EXPECT_EQ(NameOf(Res::GetEquipSprite("Sword", 4)), "Sword4");
  EXPECT_EQ(NameOf(Res::GetEquipSprite("Sword", 5)), "none");
  EXPECT_EQ(NameOf(Res::GameItemIcon({GameItem::ENERGY, 0})), "ItemIcon_Energy");
  EXPECT_EQ(NameOf(Res::GameItemIcon({GameItem::GREEN_FRAGMENTS, 0})), "ItemIcon_Card_Green");
  EXPECT_EQ(NameOf(Res::GameItemIcon({GameItem::PURPLE_FRAGMENTS, 0})), "ItemIcon_Card_Purple");
  EXPECT_EQ(NameOf(Res::GameItemIcon({GameItem::HERO_FRAGMENTS, 1})), "ItemIcon_Hero");
  EXPECT_EQ(NameOf(Res::GameItemIcon({8, 0})), "none");
  EXPECT_EQ(NameOf(Res::GetQualityBg(cfg::EQuality::BLUE)), "ItemBgBlue");
  EXPECT_EQ(NameOf(Res::GetQualityCard(static_cast<cfg::EQuality>(5))), "ItemIcon_Card_Purple");
  EXPECT_EQ(Res::GetQualityColor(cfg::EQuality::GREEN), engine::Color::Bytes(144, 224, 76));

  // The reward type follows the quality of the equipment, here purple, while the id keeps which
  // equipment it is and 3 is the amount.
  const RewardItem axe = Res::CreateEquipReward(Res::TbEquip().Get(109), 3);
  EXPECT_EQ(axe, (RewardItem{{GameItem::PURPLE_FRAGMENTS, 109}, 3}));
}

TEST(Res, ATableThatFailsEndsTheLoadAfterEveryTextWasRead) {
  // A copy of the shipped assets with one record spoiled.
  const test::TempDir root;
  std::filesystem::copy(test::BuildFolder() / "Assets", root / "Assets",
                        std::filesystem::copy_options::recursive);
  const auto waves = root / "Assets/Res/Config/tbwave.json";
  std::string text = engine::ReadFile(waves);
  // 19 is the length of the text searched for, so the number 2.7 becomes the string "2.7" and the
  // JSON stays well formed. If the text were not found, replace would throw, so the test cannot go
  // on with an unspoiled table.
  text.replace(text.find("\"health_ratio\": 2.7"), 19, "\"health_ratio\": \"2.7\"");
  engine::ReplaceFile(waves, text);

  test::Harness spoiled(root.path());
  engine::Task loading = Res::Load();
  ASSERT_TRUE(spoiled.RunUntil([&] { return !loading.running(); }, 5));
  // Nothing awaits the load here, so the log has it, as it has a failed start-up.
  EXPECT_THAT(spoiled.log.Take(engine::LogLevel::Exception),
              testing::ElementsAre(testing::HasSubstr(
                  "tbwave.json: record 1 (id 1001): \"health_ratio\" is a string, not a number")));
  // The task keeps its error after logging it, so the same message is expected a second time here.
  try {
    loading.await_resume();
    FAIL() << "the tables loaded";
  } catch (const cfg::SerializationError& error) {
    EXPECT_STREQ(error.what(),
                 "tbwave.json: record 1 (id 1001): \"health_ratio\" is a string, not a number");
  }
  // All eight texts are held although one table was refused, and the atlas can still be used
  // because atlases load before tables. Only the flag tells that the tables are not ready.
  EXPECT_EQ(Res::contents().size(), 8u);
  EXPECT_FALSE(Res::configLoaded());
  EXPECT_NO_THROW(Res::AtlasSkill());
}

TEST(Res, ChapterIndexAndIconTiers) {
  // Up to 12 a chapter is its own index; after that the cases repeat 3 to 12 in steps of ten, so
  // 22 gives 12 and 23 gives 3 again.
  const std::pair<int, int> chapters[] = {{1, 1}, {12, 12}, {13, 3}, {22, 12}, {23, 3}, {33, 3}};
  for (const auto& [id, index] : chapters) EXPECT_EQ(Res::ChapterIndex(id), index) << id;
  // Levels 0 to 3 share the first tier, 4 and 5 the second, and 6 starts the third, which still
  // holds at 20.
  const std::pair<int, int> tiers[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1},
                                       {4, 2}, {5, 2}, {6, 3}, {20, 3}};
  for (const auto& [level, tier] : tiers) EXPECT_EQ(Res::GetEquipIconLevel(level), tier) << level;
}

}  // namespace
}  // namespace game
