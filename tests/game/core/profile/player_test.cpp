/*
 * Checks the life of a profile on disk and in time: creation, loading, saving, damaged or
 * incomplete files, regeneration of energy, the daily reset, rewards and events. Several tests
 * first write a save with Prepare(), as an earlier run would have left it, then call Init() and
 * compare the loaded profile, the file and the log. Time comes from the harness: Run() lets timers
 * act, while setting clock.now moves the wall clock alone. Player is one shared service that each
 * Init() replaces, so a test has to fetch it again after a new Init().
 */
#include "game/core/profile/player.h"

#include <algorithm>
#include <climits>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "engine/crypto/encoding.h"
#include "engine/storage/files.h"
#include "game/core/events/game_event.h"
#include "game/core/profile/crypto.h"
#include "game/core/resources/res.h"
#include "tests/game/core/profile/profile_fixture.h"
#include "tests/game/core/profile/save_settings.h"
#include "tests/support/deep_json.h"
#include "tests/support/failing_disk.h"
#include "tests/support/process.h"

namespace game::test {
namespace {

using engine::LogLevel;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int64_t HOUR = 3600;
constexpr int64_t DAY = 86400;

int64_t Now(const ::test::Harness& harness) { return static_cast<int64_t>(harness.clock.now); }

class PlayerTest : public ProfileTest {
 protected:
  // Replaces the service and returns the new one. A reference kept from an earlier call belongs to
  // the service that was replaced.
  Player& Init(const std::string& userId = "test") {
    Player::Init(userId);
    return Player::inst();
  }

  /// A profile saved in an earlier run, changed by `change`.
  void Prepare(const std::function<void(UserData&)>& change, const std::string& userId = "test") {
    Init(userId);
    // A copy, so the running player doesn't change; the next Init() meets the change in the file
    // alone.
    UserData user = Player::inst().user();
    change(user);
    WriteSave(user, userId);
    // Taking the lines of this first Init() off the log leaves the test with those of its own
    // load.
    Logged(LogLevel::Info);
  }
};

TEST_F(PlayerTest, AMissingSaveGivesANewProfileThatIsWrittenAtOnce) {
  const Player& player = Init();
  EXPECT_THAT(Logged(LogLevel::Info), Contains("NewPlayerData"));
  ASSERT_TRUE(std::filesystem::exists(SavePath()));
  // No Save() has been called: the file written during Init() already equals the profile in
  // memory.
  EXPECT_EQ(Saved(), player.user());

  const UserData& user = player.user();
  EXPECT_EQ(user.energy, 30);
  EXPECT_EQ(user.loginTime, Now(harness_));
  EXPECT_EQ(user.hero.items, (std::vector<HeroData::Item>{{.id = 1}}));
  EXPECT_EQ(user.hero.levelup_ad, 3);
  ASSERT_EQ(user.equips.size(), 16u);
  EXPECT_EQ(user.equips[15], (EquipData{.id = 116, .lv = 1}));
  EXPECT_EQ(player.GetEquipsIdInBag(), (std::vector<int>{101, 102, 103, 104, 105, 106}));
  EXPECT_EQ(user.shop.blueprints.size(), 5u);
  EXPECT_EQ(user.shop.chest_level, 1);
  EXPECT_FALSE(player.regenerating());
}

TEST_F(PlayerTest, ASaveReadsBackAndTheCommandLineCipherReadsAndWritesIt) {
  Player& player = Init();
  std::vector<RewardItem> rewards = {{{GameItem::GOLD, 0}, 250}, {{GameItem::MEAT, 0}, 7}};
  player.GetRewards(rewards);
  player.Save();
  const UserData saved = player.user();

  const SaveSettings settings = ShippedSaveSettings();
  // Runs openssl with the shipped key and iv. -a and -A read and write base64 on a single line,
  // the form in which a save is kept, so the two programs can exchange files both ways.
  const auto cipher = [&](std::vector<std::string> arguments) {
    std::vector<std::string> command = {"openssl",
                                        "enc",
                                        "-aes-128-cbc",
                                        "-a",
                                        "-A",
                                        "-K",
                                        engine::ToHex(settings.key),
                                        "-iv",
                                        engine::ToHex(settings.iv)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ::test::Process openssl(command);
    EXPECT_EQ(openssl.Wait(), 0) << openssl.errors();
    return openssl.output();
  };
  // The plain text starts with the three bytes of a UTF-8 byte order mark, ahead of the JSON. The
  // file made by hand below starts with them too.
  EXPECT_EQ(cipher({"-d", "-in", SavePath().string()}), "\xEF\xBB\xBF" + saved.ToJson());

  // The same profile enciphered by the command line, with one more fragment, is read as written.
  UserData changed = saved;
  changed.equips[0].frg = 1;
  engine::ReplaceFile(harness_.dataDir / "plain", "\xEF\xBB\xBF" + changed.ToJson());
  engine::ReplaceFile(SavePath(), cipher({"-e", "-in", (harness_.dataDir / "plain").string()}));
  Relaunch();
  EXPECT_EQ(Init().user(), changed);
  EXPECT_THAT(Logged(LogLevel::Info), Contains(HasSubstr("Load Data Success (")));
}

TEST_F(PlayerTest, ASaveThatFailsAtAnyStepLeavesAProfileThatLoads) {
  for (const ::test::DiskStep step : ::test::DISK_STEPS) {
    Player& player = Init();
    const int before = player.gold();
    std::vector<RewardItem> gold = {{{GameItem::GOLD, 0}, 100}};
    player.GetRewards(gold);
    {
      // The failure lasts as long as this object, so it must be gone before the profile is loaded
      // again.
      const ::test::FailingDisk disk(step);
      player.Save();
      // Shows that Save() got as far as the failing step; without it a step that is never reached
      // would pass unnoticed.
      EXPECT_EQ(disk.failures(), 1);
    }
    EXPECT_THAT(Logged(LogLevel::Error), ElementsAre(HasSubstr("Save data error (path:")));
    EXPECT_EQ(player.gold(), before + 100);  // play goes on with the profile in memory

    Relaunch();
    const int loaded = Init().gold();
    // Whichever step fails, the load finds a whole file: the old one, or the new one once the
    // rename is done.
    EXPECT_THAT(Logged(LogLevel::Error), IsEmpty()) << static_cast<int>(step);
    // The rename is the moment the new contents take the old ones' place.
    EXPECT_EQ(loaded, step == ::test::DiskStep::FlushFolder ? before + 100 : before)
        << static_cast<int>(step);
  }
}

TEST_F(PlayerTest, AnUnreadableSaveIsKeptAsideUnderANewNameBeforeANewProfile) {
  // Besides an empty file, from the outside in: text that isn't base64, base64 too short for a
  // cipher block, a proper cipher text whose JSON is cut off, and JSON nested too deep.
  const std::vector<std::string> texts = {
      "", "not base64!", "AAAA", Crypto::EncryptString("{\"gold\":"),
      // Deep enough to overflow the stack of a reader that copied them.
      Crypto::EncryptString(R"({"hero":)" + ::test::NestedArrays(100'000) + R"(,"gold":5})"),
      Crypto::EncryptString(R"({"gold":)" + ::test::NestedArrays(1'000'000) + "}")};
  for (const std::string& text : texts) {
    engine::ReplaceFile(SavePath(), text);
    Init();
    EXPECT_THAT(Logged(LogLevel::Error), ElementsAre(HasSubstr("Read data exception (path:")));
    EXPECT_EQ(Saved().energy, 30);
  }
  // Each copy has a name of its own.
  for (int copy = 1; copy <= static_cast<int>(texts.size()); ++copy) {
    EXPECT_TRUE(std::filesystem::exists(SavePath().string() + ".damaged-" + std::to_string(copy)));
  }
  EXPECT_EQ(engine::ReadFile(SavePath().string() + ".damaged-2"), "not base64!");
}

TEST_F(PlayerTest, AFifoInPlaceOfTheSaveIsKeptAsideWithoutWaitingForAWriter) {
  // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody does
  // here, so a plain open would hang the test.
  ASSERT_EQ(mkfifo(SavePath().c_str(), 0600), 0);
  Init();
  EXPECT_THAT(Logged(LogLevel::Error), ElementsAre(HasSubstr("not a regular file")));
  EXPECT_TRUE(std::filesystem::is_fifo(SavePath().string() + ".damaged-1"));
  EXPECT_EQ(Saved().energy, 30);
  Logged(LogLevel::Warning);
}

TEST_F(PlayerTest, AnUnreadableSaveThatCannotBeKeptAsideIsNotWrittenOver) {
  engine::ReplaceFile(SavePath(), "spoilt");
  {
    const ::test::FailingDisk disk(::test::DiskStep::Rename);
    Init();
  }
  // The disk works again by now, yet the file stays as it was: the profile has to remember that
  // the old save couldn't be moved away, or this Save() would destroy it.
  Player::inst().Save();
  EXPECT_EQ(engine::ReadFile(SavePath()), "spoilt");
  EXPECT_EQ(Player::inst().energy(), 30);
  Logged(LogLevel::Error);
  Logged(LogLevel::Warning);
}

TEST_F(PlayerTest, SaveSettingsThatCannotBeUsedLeaveTheSaveAsItIs) {
  Prepare([](UserData& user) { user.gold = 5; });
  const std::string before = engine::ReadFile(SavePath());
  const SaveSettings settings = ShippedSaveSettings();
  const std::pair<std::string, std::string> unusable[] = {
      {settings.key.substr(1), settings.iv}, {settings.key, settings.iv + "x"}, {"", settings.iv}};
  for (const auto& [key, iv] : unusable) {
    Crypto::Configure(key, iv);
    Player& player = Init();
    EXPECT_EQ(player.gold(), 0);
    player.Save();
    // The first error comes from loading, the second from Save(). The file isn't set aside, since
    // it is the settings that are at fault and not its contents.
    EXPECT_THAT(Logged(LogLevel::Error), ElementsAre(HasSubstr("The save settings can't be used"),
                                                     HasSubstr("Save data error")));
    EXPECT_EQ(engine::ReadFile(SavePath()), before);
    EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".damaged-1"));
  }
  // The settings are shared by the whole process, so they must be put back; the untouched file
  // then loads with its 5 gold.
  Crypto::Configure(settings.key, settings.iv);
  EXPECT_EQ(Init().gold(), 5);
}

TEST_F(PlayerTest, AnIncompleteSaveIsCompletedAsANewProfileWouldBe) {
  Prepare([](UserData& user) {
    user.gold = 77;
    user.equips.resize(3);
    user.equips[2].lv = 4;
    user.hero.items.clear();
    user.shop.blueprints.resize(2);
  });
  const UserData before = Saved();
  const Player& player = Init();
  EXPECT_THAT(Logged(LogLevel::Error), IsEmpty());
  EXPECT_EQ(player.gold(), 77);
  ASSERT_EQ(player.equips().size(), 16u);
  EXPECT_EQ(player.equips()[2].lv, 4);
  // Equipments that are added get the bag flag of a new profile: 106 is the last of the first six,
  // 107 comes after them.
  EXPECT_EQ(player.equips()[5], (EquipData{.id = 106, .lv = 1, .inbag = 1}));
  EXPECT_EQ(player.equips()[6], (EquipData{.id = 107, .lv = 1}));
  EXPECT_EQ(player.user().hero.items.size(), 1u);
  ASSERT_EQ(player.shop().blueprints.size(), 5u);
  EXPECT_EQ(player.shop().blueprints[1], before.shop.blueprints[1]);
  EXPECT_EQ(Saved().equips.size(), 16u);
}

TEST_F(PlayerTest, AValueThatTheRulesCannotUseMakesTheSaveUnreadable) {
  // Each entry breaks a rule of the profile, such as a level below 1 or above the table, an id out
  // of its place, or a price or discount the shop doesn't have.
  const std::function<void(UserData&)> spoils[] = {
      [](UserData& user) { user.equips[0].lv = 0; },
      [](UserData& user) { user.equips[3].lv = 21; },
      [](UserData& user) { user.equips[4].id = 101; },
      [](UserData& user) { user.equips.push_back({.id = 117, .lv = 1}); },
      [](UserData& user) { user.hero.items[0].id = 2; },
      [](UserData& user) {
        // The items must follow one another from 1, and here 3 stands where 2 belongs.
        user.chapter.items = {{.id = 1}, {.id = 3}};
      },
      [](UserData& user) { user.shop.blueprints[4].id = 100; },
      // Numbers that drive work or drawing: a chest level of 100000000 stalled a purchase for
      // seconds, and a hero level of INT_MAX each curve.
      [](UserData& user) { user.shop.chest_level = 0; },
      [](UserData& user) { user.shop.chest_level = 11; },
      [](UserData& user) { user.shop.chest_level = 100'000'000; },
      [](UserData& user) { user.shop.chest_exp = -1; },
      [](UserData& user) { user.hero.items[0].lv = 21; },
      [](UserData& user) { user.hero.items[0] = {.id = 1, .lv = INT_MAX, .star = 8}; },
      [](UserData& user) { user.hero.items[0].lv = -1; },
      [](UserData& user) { user.hero.items[0].star = 9; },
      [](UserData& user) { user.hero.items[0].star = -1; },
      [](UserData& user) { user.hero.items[0].frg = -1; },
      [](UserData& user) { user.gold = -5; },
      [](UserData& user) { user.gem = INT_MIN; },
      [](UserData& user) { user.meat = -1; },
      [](UserData& user) { user.energy = -1; },
      [](UserData& user) { user.equips[2].frg = -3; },
      [](UserData& user) { user.shop.blueprints[0].amount = INT_MAX; },
      [](UserData& user) { user.shop.blueprints[0].gold = 1'000'000'000; },
      [](UserData& user) { user.shop.blueprints[0].gem = -1; },
      [](UserData& user) { user.shop.blueprints[0].discount = 15; },
  };
  for (const auto& spoil : spoils) {
    Prepare([&](UserData& user) {
      // Marks the prepared save: gold of 0 after the load means that it was rejected and a new
      // profile began.
      user.gold = 5;
      spoil(user);
    });
    EXPECT_EQ(Init().gold(), 0);
    EXPECT_THAT(Logged(LogLevel::Error), ElementsAre(HasSubstr("Read data exception")));
    Logged(LogLevel::Warning);
  }

  // The ends of each range are sound: the last levels, and an offer of the table's most at full
  // price.
  Prepare([](UserData& user) {
    user.gold = 5;
    user.shop.chest_level = ShopData::MAX_CHEST_LEVEL;
    user.hero.items[0] = {
        .id = 1, .lv = HeroData::MaxLv(HeroData::MAX_STAR), .star = HeroData::MAX_STAR};
    user.equips[3].lv = static_cast<int>(Res::TbEquip().Get(104).Level.size());
    ShopData::Blueprint& offer = user.shop.blueprints[0];
    offer.discount = 0;
    for (const cfg::DailyShopItem& row : Res::TbDailyShop().DataList()) {
      // The highest amount and prices are taken column by column and may come from different rows,
      // so each bound is met on its own.
      offer.amount = std::max(offer.amount, row.ItemAmount);
      offer.gold = std::max(offer.gold, row.Gold);
      offer.gem = std::max(offer.gem, row.Gem);
    }
  });
  EXPECT_EQ(Init().gold(), 5);
  EXPECT_THAT(Logged(LogLevel::Error), IsEmpty());
}

TEST_F(PlayerTest, TheUserIdNeverReachesOutsideTheDataFolder) {
  const std::filesystem::path folder = harness_.dataDir.path();
  EXPECT_EQ(CPlayer::SavePathOf("test"), folder / "data_test");
  EXPECT_EQ(CPlayer::SavePathOf("1234567890"), folder / "data_1234567890");
  EXPECT_EQ(CPlayer::SavePathOf("A-b_9"), folder / "data_A-b_9");
  // Ids with separators, dots, a zero byte or other characters beyond letters, digits, hyphen and
  // underscore, or far too long, don't go into the name as they stand. The zero byte needs the
  // explicit length, or the string would end at it.
  for (const std::string& id :
       std::vector<std::string>{"../../x", "a/b", "..", "/etc/passwd", "x.damaged-1", "a\\b",
                                std::string(200, 'a'), std::string("a\0b", 3), "é"}) {
    const std::filesystem::path path = CPlayer::SavePathOf(id);
    EXPECT_EQ(path.parent_path(), folder) << id;
    EXPECT_THAT(path.filename().string(), testing::StartsWith("data_~")) << id;
    // Six characters of prefix and 40 more, whatever the id: even one of 200 characters gives a
    // name of this length.
    EXPECT_EQ(path.filename().string().size(), 46u);
  }
  EXPECT_NE(CPlayer::SavePathOf("a/b"), CPlayer::SavePathOf("a/c"));
  // Written as it stands, this one would land beside the data folder.
  Init("/../../escape");
  EXPECT_TRUE(std::filesystem::exists(CPlayer::SavePathOf("/../../escape")));
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape"));
}

TEST_F(PlayerTest, SpendingEnergyStartsRegenerationUntilThirty) {
  Player& player = Init();
  EXPECT_EQ(player.SubEnergy(5), 0);
  EXPECT_EQ(player.energy(), 25);
  EXPECT_EQ(player.user().energyTime, Now(harness_));
  EXPECT_TRUE(player.regenerating());
  EXPECT_EQ(player.energyCountdown(), 1200);

  // One point takes 1200 seconds. After 1199 nothing has come, and two seconds later, at 1201, the
  // first point has.
  harness_.Run(1199);
  EXPECT_EQ(player.energy(), 25);
  harness_.Run(2);
  EXPECT_EQ(player.energy(), 26);
  EXPECT_EQ(Saved().energy, 26);
  // Four more intervals bring 26 to 30, where the timer stops; the interval after that adds
  // nothing.
  harness_.Run(4 * 1200);
  EXPECT_EQ(player.energy(), 30);
  EXPECT_FALSE(player.regenerating());
  harness_.Run(1200);
  EXPECT_EQ(player.energy(), 30);

  // A spend below zero is refused and changes nothing; a later one starts a new timer.
  EXPECT_EQ(player.SubEnergy(31), Player::ERR_ENERGY);
  EXPECT_EQ(player.energy(), 30);
  EXPECT_FALSE(player.regenerating());
  EXPECT_EQ(player.SubEnergy(30), 0);
  EXPECT_TRUE(player.regenerating());
}

TEST_F(PlayerTest, AGrantThatReachesThirtyStopsRegeneration) {
  Player& player = Init();
  player.SubEnergy(5);
  std::vector<RewardItem> energy = {{{GameItem::ENERGY, 0}, 15}};
  player.GetRewards(energy);
  EXPECT_EQ(player.energy(), 40);
  EXPECT_FALSE(player.regenerating());
  player.SubEnergy(10);
  EXPECT_FALSE(player.regenerating());  // 30 is still full
  player.SubEnergy(1);
  EXPECT_TRUE(player.regenerating());
}

TEST_F(PlayerTest, TimeAwayIsCreditedAtTheNextLoad) {
  const int64_t now = Now(harness_);
  // Whole intervals are credited: 3600 / 1200 gives 3, 5000 / 1200 gives 4 and the rest is dropped
  // as the stamp moves to now. 5 + 30 is held at 30, while 35 is left alone; at full energy the
  // stamp stays where it was.
  const struct {
    int energy;
    int64_t away;
    int energyAfter;
    int64_t energyTimeAfter;
    bool regenerating;
  } cases[] = {
      {20, HOUR, 23, now, true},
      {20, 5000, 24, now, true},
      {5, 10 * HOUR, 30, now - 10 * HOUR, false},
      {20, 0, 20, now, true},      // the stamp is now: regeneration starts all the same
      {20, -HOUR, 20, now, true},  // the clock was set back
      {35, 10 * HOUR, 35, now - 10 * HOUR, false},
  };
  for (const auto& c : cases) {
    Prepare([&](UserData& user) {
      user.energy = c.energy;
      user.energyTime = now - c.away;
    });
    const Player& player = Init();
    EXPECT_EQ(player.energy(), c.energyAfter) << c.away;
    EXPECT_EQ(player.user().energyTime, c.energyTimeAfter) << c.away;
    EXPECT_EQ(player.regenerating(), c.regenerating) << c.away;
    EXPECT_EQ(Saved().energy, c.energyAfter);
  }

  // Any stamp that a file holds: the time away is counted without wrapping.
  Prepare([](UserData& user) {
    user.energy = 5;
    // Now minus this stamp doesn't fit in an int64_t. It has to count as a very long time away,
    // which fills the energy.
    user.energyTime = INT64_MIN;
  });
  const Player& player = Init();
  EXPECT_EQ(player.energy(), 30);
  EXPECT_FALSE(player.regenerating());
  EXPECT_EQ(player.energyCountdown(), 0);
}

TEST_F(PlayerTest, TheFirstLoadOfANewDayResetsTheDailyCounters) {
  const int64_t now = Now(harness_);
  Prepare([&](UserData& user) {
    // Exactly one day back is a different date, so the load counts as the first of a new day.
    user.loginTime = now - DAY;
    user.gold = 9;
    user.chapter = {.sweep = 4,
                    .double_claim = 9,
                    .speed_up_count = 11,
                    .items = {{.id = 1, .wave = 10, .passed = true}}};
    user.hero.levelup_ad = 0;
    user.hero.freefrg_ad = 1;
    user.shop.refresh_count = 20;
    user.shop.energy_buywithad = 5;
    user.shop.chest_level = 3;
    user.shop.chest_exp = 123;
    for (auto& offer : user.shop.blueprints) offer.sold = 1;
  });
  const Player& player = Init();
  EXPECT_THAT(Logged(LogLevel::Info), Contains("New Day"));
  const UserData& user = player.user();
  EXPECT_EQ(user.loginTime, now);
  EXPECT_EQ(user.gold, 9);
  EXPECT_EQ(user.chapter.sweep, 0);
  EXPECT_EQ(user.chapter.double_claim, 0);
  // This count, the chapters passed and the chest level with its experience aren't daily and
  // survive the reset.
  EXPECT_EQ(user.chapter.speed_up_count, 11);
  EXPECT_EQ(user.chapter.items.size(), 1u);
  EXPECT_EQ(user.hero.levelup_ad, 3);
  EXPECT_EQ(user.hero.freefrg_ad, 3);
  EXPECT_EQ(user.shop.refresh_count, 0);
  EXPECT_EQ(user.shop.energy_buywithad, 0);
  EXPECT_EQ(user.shop.chest_level, 3);
  EXPECT_EQ(user.shop.chest_exp, 123);
  ASSERT_EQ(user.shop.blueprints.size(), 5u);
  for (const auto& offer : user.shop.blueprints) EXPECT_EQ(offer.sold, 0);

  // Later the same day nothing is reset.
  harness_.clock.now = harness_.clock.now + HOUR;
  // The login time in this save is already today's, so the refresh count of 2 has to survive the
  // load.
  Prepare([](UserData& later) { later.shop.refresh_count = 2; });
  EXPECT_EQ(Init().shop().refresh_count, 2);
  EXPECT_THAT(Logged(LogLevel::Info), testing::Not(Contains("New Day")));
}

TEST_F(PlayerTest, AReplacedServiceNeitherRegeneratesNorSaves) {
  Player& first = Init("first");
  first.SubEnergy(5);
  first.Save();
  Player::Init("second");
  EXPECT_FALSE(Player::inst().regenerating());
  // Longer than one interval: a timer left over from the first user would add a point and write 26
  // to that user's file.
  harness_.Run(1300);
  EXPECT_EQ(Saved("first").energy, 25);

  // The same user logging in again half-way through an interval: only the new timer counts.
  Player& second = Init("second");
  second.SubEnergy(10);
  second.Save();
  harness_.Run(600);
  Player& again = Init("second");
  // 1300 seconds have passed since the spend, but 700 since the second login. The older timer
  // would have fired by now; the new one does so after another 501, at 1201.
  harness_.Run(700);
  EXPECT_EQ(Saved("second").energy, 20);
  harness_.Run(501);
  EXPECT_EQ(again.energy(), 21);
  EXPECT_EQ(Saved("second").energy, 21);
}

TEST_F(PlayerTest, RewardsResolveFragmentsAndSaturate) {
  Player& player = Init();
  std::vector<RewardItem> rewards = {{{GameItem::GOLD, 0}, INT_MAX},
                                     {{GameItem::GREEN_FRAGMENTS, 0}, 3},
                                     {{GameItem::GOLD, 0}, 5},
                                     {{GameItem::GEM, 0}, 0},
                                     {{GameItem::MEAT, 0}, -4},
                                     {{GameItem::HERO_FRAGMENTS, 1}, 6},
                                     {{GameItem::BLUE_FRAGMENTS, 103}, 2}};
  player.GetRewards(rewards);
  // INT_MAX + 5 would overflow, so the balance stays at its highest value. The entries with 0 and
  // -4 grant nothing.
  EXPECT_EQ(player.gold(), INT_MAX);
  EXPECT_EQ(player.gem(), 0);
  EXPECT_EQ(player.meat(), 0);
  EXPECT_EQ(player.GetHero(1).frg, 6);
  EXPECT_EQ(player.GetEquip(103).frg, 2);

  // The green entry became the drawn equipments, in its place.
  ASSERT_GE(rewards.size(), 7u);
  EXPECT_EQ(rewards[0].type, GameItem::GOLD);
  int green = 0;
  // Five entries followed the green one, so the drawn equipments lie between the first entry and
  // the last five.
  for (size_t i = 1; i < rewards.size() - 5; ++i) {
    EXPECT_EQ(rewards[i].type, GameItem::GREEN_FRAGMENTS);
    EXPECT_EQ(Res::TbEquip().Get(rewards[i].id).Quality, cfg::EQuality::GREEN);
    EXPECT_EQ(player.GetEquip(rewards[i].id).frg, rewards[i].amount);
    green += rewards[i].amount;
  }
  EXPECT_EQ(green, 3);
  EXPECT_EQ(rewards[rewards.size() - 5].amount, 5);
}

/// What the listeners of the profile's events read when they are called.
struct Listener {
  void Gold() { seen.push_back("gold " + std::to_string(Player::inst().gold())); }
  void Energy() { seen.push_back("energy " + std::to_string(Player::inst().energy())); }
  void Equip() { seen.push_back("equip " + std::to_string(Player::inst().GetEquip(110).frg)); }
  // Reads the file and not the player, so an event raised before saving would show up as 0.
  void AdRemoved() { seen.push_back("saved removeAD " + std::to_string(saved().removeAD)); }

  std::function<UserData()> saved;
  std::vector<std::string> seen;
};

TEST_F(PlayerTest, EventsComeAtTheChangeAndListenersReadTheNewValues) {
  Player& player = Init();
  Listener listener{.saved = [this] { return Saved(); }};
  // The same pairs serve On() and Off(). The listener is a local that the events refer to, so it
  // has to be taken off before the test ends.
  const std::pair<int, EventListener> listeners[] = {
      {GameEvent::GOLD, EventListener::Of<&Listener::Gold>(listener)},
      {GameEvent::ENERGY, EventListener::Of<&Listener::Energy>(listener)},
      {GameEvent::EQUIP_CHANGED, EventListener::Of<&Listener::Equip>(listener)},
      {GameEvent::AD_REMOVED, EventListener::Of<&Listener::AdRemoved>(listener)},
  };
  for (const auto& [id, call] : listeners) GameEvent::On(id, call);
  std::vector<RewardItem> rewards = {
      {{GameItem::GOLD, 0}, 40}, {{GameItem::ENERGY, 0}, 2}, {{GameItem::GREEN_FRAGMENTS, 110}, 3}};
  player.GetRewards(rewards);
  player.SubEnergy(4);
  player.RemoveAD();  // saved before it is announced
  for (const auto& [id, call] : listeners) GameEvent::Off(id, call);
  EXPECT_THAT(listener.seen,
              ElementsAre("gold 40", "energy 32", "equip 3", "energy 28", "saved removeAD 1"));
  EXPECT_TRUE(player.removeAd());
}

TEST_F(PlayerTest, AnEquipmentsIconShowsItsSavedLevel) {
  Player& player = Init();
  // Changes the level in memory without a save; the icon name ends with that level, so it is read
  // from the live profile.
  player.GetEquip(102).lv = 7;
  EXPECT_EQ(Res::GameItemIcon({GameItem::GREEN_FRAGMENTS, 102})->name, "Knife7");
  EXPECT_EQ(Res::GameItemIcon({GameItem::BLUE_FRAGMENTS, 103})->name, "Bow1");
}

TEST_F(PlayerTest, TheCountdownFollowsTheWallClock) {
  Player& player = Init();
  player.SubEnergy(1);
  harness_.clock.now = harness_.clock.now + 600;  // the app was away; frames did not run
  EXPECT_EQ(player.energyCountdown(), 600);
  harness_.clock.now = harness_.clock.now + 900;
  // 600 + 900 = 1500 seconds is past the interval, and the countdown stops at 0 instead of going
  // to -300. The energy hasn't changed, as the timer that adds the point moves with the frames.
  EXPECT_EQ(player.energyCountdown(), 0);
  EXPECT_EQ(player.energy(), 29);
}

}  // namespace
}  // namespace game::test
