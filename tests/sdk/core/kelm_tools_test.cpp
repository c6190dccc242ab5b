/*
 * Checks the SDK's small helpers: choosing the best revenue, naming ad networks, parsing and
 * trimming text, stored preferences and answers that depend on the phone's language. The first
 * tests are plain tables of input and expected result. The others run on a harness with a
 * FakeSystem whose locale they change, and a harness.Launch() between writing and reading shows
 * that a value was really stored.
 */
#include "sdk/core/kelm_tools.h"

#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_store.h"
#include "platform/phone.h"
#include "sdk/core/kelm_save_store_manager.h"
#include "sdk/core/kelm_text.h"
#include "tests/sdk/support/fake_system.h"
#include "tests/support/harness.h"

namespace Kelm {
namespace {

using engine::Application;
using R = KelmRevenueAdsType;

// On a tie Max goes before MaxSpare and Topon before H5: 0.2, 0.7, 0.7, 0.1 gives Max. A revenue
// has to be above zero to count, so all zeros or all negatives give NULL_.
TEST(KelmTools, PicksTheHighestRevenueInTheFixedOrder) {
  struct Case {
    double topon, maxSpare, max, h5;
    R expected;
  };
  for (const Case& c :
       {Case{0.5, 0.5, 0.5, 0.5, R::Max}, Case{0.2, 0.7, 0.7, 0.1, R::Max},
        Case{0.2, 0.7, 0.3, 0.1, R::MaxSpare}, Case{0.3, 0, 0, 0.3, R::Topon},
        Case{0, 0, 0, 0.1, R::H5}, Case{0, 0, 0, 0, R::NULL_}, Case{-1, -2, -3, -4, R::NULL_}}) {
    EXPECT_EQ(KelmTools::GetMaxRevenue(c.topon, c.maxSpare, c.max, c.h5), c.expected)
        << c.topon << " " << c.maxSpare << " " << c.max << " " << c.h5;
  }
}

TEST(KelmTools, NamesNetworksByTheirIds) {
  EXPECT_EQ(KelmTools::SwitchNetworkFirmId(2), "Admob");
  EXPECT_EQ(KelmTools::SwitchNetworkFirmId(66), "TopOnADX");
  // An id without a name gives an empty text.
  EXPECT_EQ(KelmTools::SwitchNetworkFirmId(3), "");
}

TEST(KelmText, ReadsAWholeNumberAndNothingAroundIt) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  // 2147483648 is one more than the largest int and gives no value instead of wrapping round. One
  // sign is accepted, but it needs a digit right after it.
  for (const Case& c :
       {Case{"42", 42}, Case{"+7", 7}, Case{"-3", -3}, Case{"", std::nullopt},
        Case{" 1", std::nullopt}, Case{"1.5", std::nullopt}, Case{"2147483648", std::nullopt},
        Case{"+", std::nullopt}, Case{"+-1", std::nullopt}, Case{"abc", std::nullopt}}) {
    EXPECT_EQ(KelmText::WholeNumber(c.text), c.expected) << '"' << c.text << '"';
  }
  EXPECT_EQ(KelmText::Trim(" \t a b\r\n"), "a b");
  EXPECT_EQ(KelmText::Trim(" \t "), "");
}

class KelmToolsOnPhone : public testing::Test {
 protected:
  // The helpers ask the current phone for its system, so the fake has to be in place before a test
  // calls them.
  KelmToolsOnPhone() { platform::CurrentPhone().system = &system; }

  test::Harness harness;
  test::FakeSystem system;
};

TEST_F(KelmToolsOnPhone, KeepsItsPreferencesUnderItsPrefixAndOnTheDisk) {
  KelmTools::SavePrefsInt("count", 3);
  KelmTools::SavePrefsString("name", "kelm");
  KelmTools::SavePrefsFloat("rate", 0.5f);
  EXPECT_TRUE(Application::preferences().HasKey("Mirel_count"));
  harness.Launch();  // Nothing else writes the preferences in between.
  // The fallbacks differ from the stored values, so a lost preference would show.
  EXPECT_EQ(KelmTools::GetPrefsInt("count", 0), 3);
  EXPECT_EQ(KelmTools::GetPrefsString("name", ""), "kelm");
  EXPECT_EQ(KelmTools::GetPrefsFloat("rate", 0), 0.5f);
  EXPECT_EQ(KelmTools::GetPrefsInt("absent", 7), 7);

  KelmTools::DeleteKey("count");
  EXPECT_FALSE(KelmTools::HasKey("count"));
  EXPECT_TRUE(KelmTools::HasKey("name"));
}

TEST_F(KelmToolsOnPhone, AnswersFirstOnlyOncePerKeyWithoutThePrefix) {
  EXPECT_TRUE(KelmTools::IfFirstCheckPrefs("k"));
  EXPECT_FALSE(KelmTools::IfFirstCheckPrefs("k"));
  harness.Launch();
  EXPECT_FALSE(KelmTools::IfFirstCheckPrefs("k"));
  // This flag is stored under the bare key. HasKey looks under the prefix and so doesn't find it.
  EXPECT_EQ(Application::preferences().GetInt("k"), 1);
  EXPECT_FALSE(KelmTools::HasKey("k"));
}

TEST_F(KelmToolsOnPhone, KeepsSaveStoreTextsUnderThePrefix) {
  KelmSaveStoreManager::Instance().SaveSimpleData("ADJUST_NETWORK", "Organic");
  // No separate save is called before the launch: SaveSimpleData alone has to be enough for the
  // text to last.
  harness.Launch();
  EXPECT_EQ(KelmSaveStoreManager::Instance().LoadSimpleData("ADJUST_NETWORK", ""), "Organic");
  EXPECT_TRUE(Application::saveStore().HasKey("Mirel_ADJUST_NETWORK"));
  EXPECT_EQ(KelmSaveStoreManager::Instance().LoadSimpleData("ADJUST_CAMPAIGN", "none"), "none");
}

TEST_F(KelmToolsOnPhone, TellsEuropeanUsersByTheLanguageCode) {
  // The answer follows a set of language codes, with or without a region: "el" and "de-AT" count,
  // while "sv-SE" and "cs" do not.
  for (const auto& [locale, european] : std::vector<std::pair<std::string, bool>>{
           {"en-GB", false}, {"el", true}, {"sv-SE", false}, {"de-AT", true}, {"cs", false}}) {
    system.locale = locale;
    EXPECT_EQ(KelmTools::IsUserFromEUCountry(), european) << locale;
  }
}

TEST_F(KelmToolsOnPhone, WordsTheSwitchAccountMessageInThePhonesLanguage) {
  // Chinese is split by script or region into simplified and traditional wording. French has no
  // text of its own here and gets the English one.
  for (const auto& [locale, text] : std::vector<std::pair<std::string, std::string>>{
           {"zh-Hans", "登录新账号 Ann，将创建新的游戏存档"},
           {"zh-TW", "登入新帳號 Ann，將創建新的遊戲存檔"},
           {"ru-RU", "С помощью новой учетной записи Ann будет создан новый игровой файл"},
           {"fr-FR", "Logging in with a new account Ann will create a new game archive"}}) {
    // Changed between calls without a new launch, so the language is read on each call and not
    // remembered.
    system.locale = locale;
    EXPECT_EQ(KelmTools::GetSwitchAccoutToast("Ann"), text) << locale;
  }
  system.locale = "zh";
  EXPECT_TRUE(KelmTools::IsChinese());
  system.locale = "ja-JP";
  EXPECT_FALSE(KelmTools::IsChinese());
}

}  // namespace
}  // namespace Kelm
