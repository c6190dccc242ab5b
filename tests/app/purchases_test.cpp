// The game's purchases on the simulated phone, from the button to the confirmed delivery.

#include <filesystem>
#include <map>

#include <gmock/gmock.h>

#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "game/core/sdk/sdk.h"
#include "sandbox/server/publisher_server.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/monetization/purchase/kelm_purchase_records.h"
#include "tests/app/plain_launch.h"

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
