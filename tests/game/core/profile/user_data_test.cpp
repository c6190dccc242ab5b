/*
 * Pins the JSON form of a saved profile: the order and spelling of its members, the values a
 * partial save falls back to and the input that is refused. A filled sample is written and read
 * back, while the other cases start from short hand-written texts.
 */
#include "game/core/profile/user_data.h"

#include <gmock/gmock.h>

namespace game {
namespace {

UserData Sample() {
  UserData user;
  user.gold = 12;
  user.gem = -3;
  user.energy = 40;
  // Too large for 32 bits, so a field or parser that narrowed it would fail the round trip.
  user.energyTime = 5'000'000'000;
  user.loginTime = 1'749'988'800;
  user.hero.items = {{1, 20, 4, 2}};
  user.chapter.items = {{1, 10, 5, 2, true}, {2, 3, 0, 0, false}};
  user.shop.chest_level = 4;
  user.shop.blueprints = {{101, 5, 10, 90, 0, 1}};
  user.equips = {{101, 2, 7, 1}, {102, 1, 0, 0}};
  user.orders = {"GPA.1", "GPA.2"};
  return user;
}

TEST(UserData, WritesCompactJsonInFieldOrderAndReadsItBack) {
  const UserData user = Sample();
  const std::string json = user.ToJson();
  // The 81 characters end just inside the seventh member, which pins the order of the first six
  // and the lack of spaces. Members the sample leaves unset, such as meat, are written as 0.
  EXPECT_EQ(json.substr(0, 81),
            R"({"gold":12,"gem":-3,"meat":0,"energy":40,"removeAD":0,"energyTime":5000000000,"lo)");
  EXPECT_THAT(json, testing::HasSubstr(
                        R"("items":[{"id":1,"wave":10,"reward":5,"sweep":2,"passed":true})"));
  EXPECT_THAT(
      json,
      testing::EndsWith(
          R"("equips":[{"id":101,"lv":2,"frg":7,"inbag":1},{"id":102,"lv":1,"frg":0,"inbag":0}],)"
          R"("orders":["GPA.1","GPA.2"]})"));
  EXPECT_EQ(UserData::FromJson(json), user);
}

TEST(UserData, AMissingMemberKeepsTheNewRecordsValueAndAnUnknownOneIsIgnored) {
  const UserData user = UserData::FromJson(R"({"gold":7,"hero":{"items":[]},"shop":{},"x":[1]})");
  EXPECT_EQ(user.gold, 7);
  // The hero object is present but lacks this member, so defaults apply inside nested records too,
  // not just at the top level.
  EXPECT_EQ(user.hero.levelup_ad, 3);
  EXPECT_EQ(user.hero.freefrg_ad, 3);
  EXPECT_EQ(user.shop.chest_level, 1);
  EXPECT_TRUE(user.equips.empty());
  EXPECT_TRUE(user.orders.empty()) << "a save of an earlier build has granted no order here";
  EXPECT_EQ(UserData::FromJson(user.ToJson()).ToJson(), user.ToJson());
}

TEST(UserData, AValueOfAnotherTypeOrOutOfRangeIsRefused) {
  // 2147483648 is one more than a signed 32-bit integer holds, and 18446744073709551615 is the
  // unsigned 64-bit maximum, beyond the signed range. The last text is cut off before its value.
  for (const char* json : {
           R"({"gold":"5"})",
           R"({"gold":2.5})",
           R"({"gold":2147483648})",
           R"({"energyTime":18446744073709551615})",
           R"({"hero":[]})",
           R"({"orders":["GPA.1",5]})",
           R"({"equips":{}})",
           R"({"equips":[1]})",
           R"({"chapter":{"items":[{"passed":1}]}})",
           R"([])",
           R"({"gold":)",
       }) {
    EXPECT_ANY_THROW(UserData::FromJson(json)) << json;
  }
  // The lowest 32-bit value is still accepted, so the range check includes its bound.
  EXPECT_EQ(UserData::FromJson(R"({"gold":-2147483648})").gold, -2147483648);

  // The error is logged, so it names where the text broke, never what the text holds.
  try {
    // The text up to the second colon takes 21 bytes, so the stray x is byte 22, counted from 1.
    UserData::FromJson(R"({"gold":123456,"gem":x7y8z9)");
    ADD_FAILURE() << "it read";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "the profile is not JSON (byte 22)");
  }
}

}  // namespace
}  // namespace game
