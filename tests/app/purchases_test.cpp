// The game's purchases on the simulated phone, from the button to the confirmed delivery.

#include <filesystem>
#include <map>
#include <optional>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/storage/preferences.h"
#include "game/core/frame/global.h"
#include "game/core/frame/startup.h"
#include "game/core/profile/player.h"
#include "game/core/sdk/sdk.h"
#include "game/menu/shell/main_scene.h"
#include "game/widgets/item_widget.h"
#include "game/widgets/reward_container.h"
#include "game/widgets/reward_layer.h"
#include "platform/phone.h"
#include "sandbox/analytics/analytics_services.h"
#include "sandbox/server/publisher_server.h"
#include "sandbox/simulated_phone.h"
#include "sandbox/store/sandbox_billing.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/purchase/kelm_purchase_records.h"
#include "tests/app/plain_launch.h"
#include "tests/support/failing_disk.h"

namespace app {
namespace {

using namespace engine;
using game::SDK;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* GEMS1 = "com.quillmoor.gems1";
constexpr const char* GEMS2 = "com.quillmoor.gems2";
constexpr const char* DAILY_DEAL = "com.quillmoor.dailydeal";

class Purchases : public PlainLaunch {
 protected:
  void Launch(const std::string& store) {
    Boot(R"({"sandbox": {"sign_in": "accept", "store": ")" + store + R"("}})");
    ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "War"; }));
    screen = Scenes::AddRoot("Shop");
    // The store answers purchases once it has listed its products; one that is unavailable never
    // lists them.
    if (store == "unavailable") return;
    ASSERT_TRUE(
        StepUntil([] { return KelmSDKManager::Instance().GetProductInfoByID(GEMS2).has_value(); }));
  }
  /// A screen's grant, which may refuse as a pack already sold today does.
  SDK::GrantCallback Grant(bool grants = true) {
    return [this, grants](const std::string& productId) {
      granted.push_back(productId);
      return grants;
    };
  }
  /// A later launch whose menu asks for the undelivered orders.
  void EnterMenuOfNextLaunch(bool serverDown = false) {
    harness->Launch();
    ASSERT_TRUE(StepUntil(InAGameScene));
    if (serverDown) sandbox::PublisherServer::Running()->Stop();
    screen = Scenes::AddRoot("Menu");
    SDK::CheckFailOrder(*screen, Grant());
  }
  static bool Cached() {
    const auto orders = Kelm::KelmOrderCache::Load();
    return orders && !orders->empty();
  }
  /// Past the start-up: in the battle of a new player or the menu of one who has played.
  static bool InAGameScene() {
    return Scenes::currentName() == "War" || Scenes::currentName() == "Main";
  }
  static bool Waiting() { return Scenes::Find("Global/Wait") != nullptr; }

  /// What the shop and the menu grant for a paid order: its goods in the profile, saved.
  static SDK::GrantCallback ProfileGrant() {
    return [](const std::string& productId) {
      game::Player& player = game::Player::inst();
      if (productId == DAILY_DEAL) {
        std::vector<game::RewardItem> pack;
        return player.BuyStarterPack(0, pack) == 0;
      }
      if (productId == GEMS1) return player.BuyGemPack(0, "GEMS1") == 0;
      return productId == GEMS2 && player.BuyGemPack(1, "GEMS2") == 0;
    };
  }
  /// Later launches start in the menu, whose first entry grants what is owed.
  static void SkipBagTutorial() {
    Application::preferences().SetInt(game::Startup::GUIDE_BAG_KEY, 1);
    ASSERT_TRUE(Application::preferences().Save());
  }
  void LaunchIntoMenu() {
    harness->Launch();
    ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "Main"; }));
  }
  /// Nothing is left on its way: neither with the store, nor in the SDK's cache, nor behind the
  /// spinner.
  static bool Settled() {
    return !Cached() && app::Phone().billing().ledger()->Unfinished().empty() && !Waiting();
  }
  /// As the store's books are when its completion of the purchases never reached them.
  void ReopenStoreBooks() {
    harness->Quit();
    const std::filesystem::path books = harness->dataDir / "sandbox" / "store.json";
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(ReadFile(books));
    for (auto& purchase : json["purchases"]) purchase["completed"] = false;
    ReplaceFile(books, json.dump());
  }
  struct Totals {
    int payTimes;
    float price;
    nlohmann::ordered_json superPayTimes;
  };
  static Totals PurchaseTotals() {
    const auto* analytics =
        dynamic_cast<sandbox::SandboxAnalytics*>(platform::CurrentPhone().analytics);
    const nlohmann::ordered_json super =
        analytics ? analytics->superProperties() : nlohmann::ordered_json();
    return {Kelm::KelmTools::GetPrefsInt("PAY_TIME"),
            Kelm::KelmTools::GetPrefsFloat("PURCHASE_PRICE"),
            super.is_object() ? super.value("pay_times", nlohmann::ordered_json())
                              : nlohmann::ordered_json()};
  }

  Ref<Object> screen;
  std::vector<std::string> granted;
};

TEST_F(Purchases, APaidProductIsGrantedOnceAndNotHandedOverAgain) {
  Launch("accept");
  SDK::Buy(SDK::EProduct::gem2, *screen, Grant());
  EXPECT_TRUE(Waiting());
  ASSERT_TRUE(StepUntil([] { return !Waiting(); }));
  EXPECT_THAT(granted, ElementsAre(GEMS2));

  // Confirmed: neither the menu of this run nor that of the next finds it undelivered.
  SDK::CheckFailOrder(*screen, Grant());
  harness->Run(2);
  harness->Launch();
  ASSERT_TRUE(StepUntil(InAGameScene));
  screen = Scenes::AddRoot("Menu");
  SDK::CheckFailOrder(*screen, Grant());
  harness->Run(2);
  EXPECT_THAT(granted, ElementsAre(GEMS2));
}

TEST_F(Purchases, AnOrderPaidAfterItsScreenWasGoneReachesTheMenuOfTheNextLaunch) {
  Launch("accept");
  SDK::Buy(SDK::EProduct::gem2, *screen, Grant());
  screen->Destroy();
  ASSERT_TRUE(StepUntil([] { return !Waiting(); }));
  EXPECT_THAT(granted, IsEmpty());

  harness->Launch();
  ASSERT_TRUE(StepUntil(InAGameScene));
  screen = Scenes::AddRoot("Menu");
  SDK::CheckFailOrder(*screen, Grant());
  ASSERT_TRUE(StepUntil([this] { return !granted.empty(); }));
  EXPECT_THAT(granted, ElementsAre(GEMS2));
}

/// However a purchase is cut off between the store and the confirmation, the menu of a later launch
/// grants it; a server that is down then delays it only until it is back.
TEST_F(Purchases, APurchaseCutOffAtAnyStepIsGrantedAtTheNextLaunch) {
  enum class CutOff { Charged, Verifying, ScreenGone, NotConfirmed };
  for (const bool serverDown : {false, true}) {
    for (const CutOff cut :
         {CutOff::Charged, CutOff::Verifying, CutOff::ScreenGone, CutOff::NotConfirmed}) {
      SCOPED_TRACE(testing::Message()
                   << "cut off " << static_cast<int>(cut) << (serverDown ? ", server down" : ""));
      Launch("accept");
      granted.clear();
      if (cut == CutOff::Verifying) {
        sandbox::PublisherServer::Running()->Behave(sandbox::PublisherServer::Behaviour::Silent);
        harness->waitsForServers = false;
      }
      SDK::Buy(SDK::EProduct::gem2, *screen, Grant(cut != CutOff::NotConfirmed));
      switch (cut) {
        case CutOff::Charged:  // the store has charged and not yet handed the purchase over
          break;
        case CutOff::Verifying:  // the order is cached and its verification is under way
          ASSERT_TRUE(StepUntil(Cached));
          harness->Run(1);
          break;
        case CutOff::ScreenGone:  // verified, with no screen left to grant it
          screen->Destroy();
          ASSERT_TRUE(StepUntil([] { return !Waiting(); }));
          break;
        case CutOff::NotConfirmed:  // granted, and the run ended before the confirmation
          ASSERT_TRUE(StepUntil([this] { return !granted.empty(); }));
          break;
      }
      if (cut != CutOff::Charged) {
        EXPECT_TRUE(Cached());
      }
      granted.clear();
      harness->waitsForServers = true;

      ASSERT_NO_FATAL_FAILURE(EnterMenuOfNextLaunch(serverDown));
      if (serverDown) {
        // The store hands a purchase that it charged over at its start, which may be verified
        // before the server goes down; any other order waits, still cached.
        harness->Run(5);
        if (cut != CutOff::Charged) {
          EXPECT_THAT(granted, IsEmpty());
          EXPECT_TRUE(Cached());
        }
        sandbox::PublisherServer::Running()->Start();
      }
      ASSERT_TRUE(harness->RunUntil([this] { return !granted.empty(); }, 40));
      harness->Run(1);
      EXPECT_THAT(granted, ElementsAre(GEMS2));
      EXPECT_FALSE(Cached());
    }
  }
}

/// A paid order that the menu can't grant, as a starter pack already sold today, holds up none of
/// those behind it.
TEST_F(Purchases, AnOrderTheMenuCantGrantHoldsUpNoneBehindIt) {
  Launch("accept");
  for (const SDK::EProduct product : {SDK::EProduct::starter_pack_1, SDK::EProduct::gem2}) {
    SDK::Buy(product, *screen, Grant());
    screen->Destroy();
    ASSERT_TRUE(StepUntil([] { return !Waiting(); }));
    screen = Scenes::AddRoot("Shop");
  }
  harness->Launch();
  ASSERT_TRUE(StepUntil(InAGameScene));
  screen = Scenes::AddRoot("Menu");
  SDK::CheckFailOrder(*screen, [this](const std::string& productId) {
    granted.push_back(productId);
    return productId == GEMS2;
  });
  ASSERT_TRUE(harness->RunUntil([this] { return granted.size() == 2; }, 10));
  harness->Run(2);
  EXPECT_THAT(granted, ElementsAre(DAILY_DEAL, GEMS2));
  const auto cached = Kelm::KelmOrderCache::Load();
  ASSERT_EQ(cached->size(), 1u);
  EXPECT_EQ(cached->front().msg.Get("product_id"), DAILY_DEAL) << "left for a later day";
}

/// Gems bought by a player whose profile can't be saved reach the disk in the first launch that can
/// save them, and only there.
TEST_F(Purchases, GoodsThatCouldNotBeSavedAreGrantedOnceByALaunchThatCan) {
  const SDK::GrantCallback gemPack = [](const std::string&) {
    return game::Player::inst().BuyGemPack(0, "GEMS1") == 0;
  };
  Boot(R"({"save": {"key": "too short"}, "sandbox": {"sign_in": "accept", "store": "accept"}})");
  ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "War"; }));
  ASSERT_TRUE(
      StepUntil([] { return KelmSDKManager::Instance().GetProductInfoByID(GEMS1).has_value(); }));
  screen = Scenes::AddRoot("Shop");
  SDK::Buy(SDK::EProduct::gem1, *screen, gemPack);
  ASSERT_TRUE(StepUntil([] { return !Waiting(); }));
  EXPECT_EQ(game::Player::inst().gem(), 120);
  harness->Run(2);
  EXPECT_TRUE(Cached());

  for (const int launch : {1, 2}) {
    SCOPED_TRACE(launch);
    loaded.save.key = "0123456789abcdef";
    harness->Launch();
    ASSERT_TRUE(StepUntil(InAGameScene));
    screen = Scenes::AddRoot("Menu");
    SDK::CheckFailOrder(*screen, gemPack);
    harness->Run(3);
    EXPECT_EQ(game::Player::inst().gem(), 120);
    EXPECT_FALSE(Cached());
  }
}

/// A purchase that was delivered and confirmed, whose completion never reached the store's books,
/// is handed over again at the next start: the profile's record says it was granted, so it is
/// confirmed and neither granted nor counted again; a starter pack not even after the daily reset.
TEST_F(Purchases, ADeliveredPurchaseHandedOverAgainIsConfirmedAndNotGrantedAgain) {
  const struct {
    SDK::EProduct product;
    int gems;
    /// The days between launches: the pack is sold out on the day it was bought, not the next.
    std::vector<int> days;
  } cases[] = {{SDK::EProduct::gem2, 800, {0}}, {SDK::EProduct::starter_pack_1, 500, {0, 1}}};
  for (const auto& [product, gems, days] : cases) {
    SCOPED_TRACE(SDK::ProductID(product));
    Launch("accept");
    SkipBagTutorial();
    SDK::Buy(product, *screen, ProfileGrant());
    ASSERT_TRUE(StepUntil(Settled));
    ASSERT_EQ(game::Player::inst().gem(), gems);

    for (const int day : days) {
      SCOPED_TRACE(day);
      ReopenStoreBooks();
      harness->clock.now = harness->clock.now + day * 86'400;
      ASSERT_NO_FATAL_FAILURE(LaunchIntoMenu());
      EXPECT_FALSE(app::Phone().billing().ledger()->Unfinished().empty()) << "handed over again";
      ASSERT_TRUE(harness->RunUntil(Settled, 40));
      harness->Run(5);
      EXPECT_EQ(game::Player::inst().gem(), gems);
      const Totals totals = PurchaseTotals();
      EXPECT_EQ(totals.payTimes, 1);
      EXPECT_EQ(totals.superPayTimes, 1) << "kept from the launch that counted it";
    }
    EXPECT_EQ(game::Player::inst().shop().starter_basic_sold, 0) << "bought again after the reset";
  }
}

/// A run that ends after the goods were saved and before the SDK was told is granted nothing more.
TEST_F(Purchases, AKillBetweenTheSaveAndTheConfirmationGrantsOnce) {
  Launch("accept");
  SkipBagTutorial();
  std::optional<test::FailingDisk> killed;
  SDK::Buy(SDK::EProduct::gem2, *screen, [&killed](const std::string& productId) {
    const bool grants = ProfileGrant()(productId);
    killed.emplace(test::DiskStep::Rename);  // nothing after the goods' save reaches the disk
    return grants;
  });
  ASSERT_TRUE(StepUntil([&killed] { return killed.has_value(); }));
  harness->Quit();
  killed.reset();
  ASSERT_NO_FATAL_FAILURE(LaunchIntoMenu());
  EXPECT_EQ(game::Player::inst().gem(), 800);
  EXPECT_TRUE(Cached());
  ASSERT_TRUE(harness->RunUntil(Settled, 40));
  harness->Run(5);
  EXPECT_EQ(game::Player::inst().gem(), 800);
  EXPECT_EQ(PurchaseTotals().payTimes, 1);
}

/// Two orders paid while the profile could not be saved are both granted by the next launch's menu.
TEST_F(Purchases, EveryOwedOrderIsGrantedInTheLaunchThatCan) {
  Boot(R"({"save": {"key": "too short"}, "sandbox": {"sign_in": "accept", "store": "accept"}})");
  ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "War"; }));
  ASSERT_TRUE(
      StepUntil([] { return KelmSDKManager::Instance().GetProductInfoByID(GEMS2).has_value(); }));
  SkipBagTutorial();
  screen = Scenes::AddRoot("Shop");
  for (const SDK::EProduct product : {SDK::EProduct::gem1, SDK::EProduct::gem2}) {
    SDK::Buy(product, *screen, ProfileGrant());
    ASSERT_TRUE(StepUntil([] { return !Waiting(); }));
  }
  harness->Run(2);
  ASSERT_EQ(Kelm::KelmOrderCache::Load()->size(), 2u);

  loaded.save.key = "0123456789abcdef";
  ASSERT_NO_FATAL_FAILURE(LaunchIntoMenu());
  ASSERT_TRUE(harness->RunUntil(Settled, 40));
  EXPECT_EQ(game::Player::inst().gem(), 920);
  // The player sees what both granted.
  harness->Run(1);
  std::vector<std::string> shown;
  for (const Ref<game::ItemWidget>& tile :
       game::MainScene::Find()->rewardLayer->container->object().FindAllBelow<game::ItemWidget>()) {
    shown.push_back(tile->amount->text());
  }
  EXPECT_THAT(shown, testing::UnorderedElementsAre("x120", "x800"));
}

/// However a purchase is cut off, after any of the writes on its way from the button to the
/// confirmation, the next launch leaves it granted once and counted once in the player's totals.
TEST_F(Purchases, AKillAfterAnyWriteOfAPurchaseLeavesItGrantedAndCountedOnce) {
  int kills = 0;
  for (int spared = 0;; ++spared) {
    SCOPED_TRACE(testing::Message() << spared << " writes reached the disk");
    Launch("accept");
    SkipBagTutorial();
    std::optional<test::FailingDisk> disk(std::in_place, test::DiskStep::Rename, spared);
    SDK::Buy(SDK::EProduct::gem2, *screen, ProfileGrant());
    ASSERT_TRUE(harness->RunUntil([&] { return disk->failures() > 0 || Settled(); }, 40));
    if (disk->failures() == 0) break;  // the whole purchase was written
    ++kills;
    const bool charged = app::Phone().billing().ledger()->Latest(GEMS2).has_value();
    harness->Quit();
    disk.reset();

    ASSERT_NO_FATAL_FAILURE(LaunchIntoMenu());
    ASSERT_TRUE(harness->RunUntil(Settled, 40));
    harness->Run(5);
    EXPECT_EQ(game::Player::inst().gem(), charged ? 800 : 0);
    const Totals totals = PurchaseTotals();
    EXPECT_EQ(totals.payTimes, charged ? 1 : 0);
    EXPECT_FLOAT_EQ(totals.price, charged ? 4.99f : 0);
  }
  EXPECT_GE(kills, 6) << "the store, the cache, the totals, the goods and the confirmation";
}

/// Every file of the game's data folder and its contents, but the demonstration's folder.
std::map<std::string, std::string> GameFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::filesystem::path name = entry.path().lexically_relative(folder);
    if (*name.begin() == Options::DEMO_FOLDER || !entry.is_regular_file()) continue;
    files[name.string()] = ReadFile(entry.path());
  }
  return files;
}

/// The names of the files that differ between two looks at a folder.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  std::vector<std::string> names;
  for (const auto& [name, contents] : after) {
    const auto was = before.find(name);
    if (was == before.end() || was->second != contents) names.push_back(name);
  }
  for (const auto& [name, contents] : before) {
    if (!after.contains(name)) names.push_back(name);
  }
  return names;
}

/// The demonstration is an app of its own: what it buys and whom it signs in touch nothing of the
/// game's, and the game's paid order is delivered behind none of its orders.
TEST_F(Purchases, TheDemonstrationChangesNothingOfTheGamesData) {
  Launch("accept");
  SDK::Buy(SDK::EProduct::gem2, *screen, Grant());
  screen->Destroy();
  ASSERT_TRUE(StepUntil([] { return !Waiting(); }));
  harness->Quit();
  const std::filesystem::path gameFolder = harness->dataDir.path();
  const std::map<std::string, std::string> before = GameFiles(gameFolder);
  ASSERT_TRUE(before.contains("save_store.json"));

  options.dataDir = gameFolder;
  options.demo = true;
  harness->Launch(options.dataFolder());
  ASSERT_TRUE(StepUntil([] {
    return KelmSDKManager::Instance()
        .GetProductInfoByID("com.amberloft.wennaspecialgift")
        .has_value();
  }));
  KelmSDKManager::Instance().Login(Kelm::KelmLoginType::LOGIN_BY_GUESTER, {});
  KelmSDKManager::Instance().BuyProductByID("com.amberloft.wennaspecialgift", "coins", "");
  ASSERT_TRUE(StepUntil(Cached));
  harness->Run(2);
  harness->Quit();
  EXPECT_THAT(Changed(before, GameFiles(gameFolder)), IsEmpty());
  EXPECT_TRUE(std::filesystem::exists(gameFolder / Options::DEMO_FOLDER / "save_store.json"));

  options.demo = false;
  ASSERT_NO_FATAL_FAILURE(EnterMenuOfNextLaunch());
  ASSERT_TRUE(StepUntil([this] { return !granted.empty(); }));
  EXPECT_THAT(granted, ElementsAre(GEMS2));
}

TEST_F(Purchases, AStoreThatCannotSellOnlyEndsTheWait) {
  for (const char* store : {"decline", "unavailable"}) {
    Launch(store);
    SDK::Buy(SDK::EProduct::remove_ads, *screen, Grant());
    ASSERT_TRUE(StepUntil([] { return !Waiting(); })) << store;
    EXPECT_THAT(granted, IsEmpty()) << store;
  }
}

}  // namespace
}  // namespace app
