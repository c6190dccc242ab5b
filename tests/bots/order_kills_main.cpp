// build/release/order_kills [--kills N] [--seed N]: buys gem packs in the app on the test harness,
// in a process of its own that is killed at a random moment of each purchase (and now and then
// again while the next launch delivers it), then lets a launch deliver whatever is owed, and
// tables each charged order as granted once, granted twice or lost. Ends with a non-zero status
// when any order was not granted exactly once.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "app/boot.h"
#include "app/settings.h"
#include "engine/application.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "game/core/frame/startup.h"
#include "game/core/profile/player.h"
#include "game/core/sdk/sdk.h"
#include "sandbox/simulated_phone.h"
#include "sandbox/store/sandbox_billing.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/purchase/kelm_purchase_records.h"
#include "tests/support/harness.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using engine::Scenes;
using game::SDK;

constexpr SDK::EProduct PACKS[] = {SDK::EProduct::gem1, SDK::EProduct::gem2, SDK::EProduct::gem3};

int PackIndex(const std::string& productId) {
  for (int i = 0; i < 6; ++i) {
    if (SDK::ProductID(static_cast<SDK::EProduct>(static_cast<int>(SDK::EProduct::gem1) + i)) ==
        productId) {
      return i;
    }
  }
  return -1;
}

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

SDK::EProduct GemPack(int index) {
  return static_cast<SDK::EProduct>(static_cast<int>(SDK::EProduct::gem1) + index);
}

/// The shop's and the menu's grant of a gem pack. It says when the goods were saved.
bool GrantGems(const std::string& productId) {
  const int index = PackIndex(productId);
  if (index < 0) return false;
  const bool granted =
      game::Player::inst().BuyGemPack(index, SDK::ProductName(GemPack(index))) == 0;
  Say("granted");
  return granted;
}

/// The phone answers from threads of its own, so this steps in real time too.
bool StepUntil(test::Harness& harness, const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    harness.Step();
  }
  return true;
}

bool Owed() {
  const auto cached = Kelm::KelmOrderCache::Load();
  return (cached && !cached->empty()) || !app::Phone().billing().ledger()->Unfinished().empty();
}

/// One launch of the app on `folder`: it buys `product` when one is named, and otherwise only lets
/// the menu deliver what is owed, then says what the profile and the store hold.
int Child(const std::filesystem::path& folder, const std::string& product) {
  const test::TempDir settingsDir;
  engine::ReplaceFile(settingsDir / "own.json",
                      R"({"sandbox": {"sign_in": "accept", "store": "accept"}})");
  const app::Settings settings = app::Settings::Load(test::BuildFolder(), settingsDir / "own.json");
  test::Harness harness(test::BuildFolder(), [&settings] { app::Boot(settings, {}); });
  harness.Launch(folder);
  if (!StepUntil(
          harness, [] { return Scenes::currentName() == "War" || Scenes::currentName() == "Main"; },
          60)) {
    return 2;
  }
  // Every later launch enters the menu, whose first entry grants what is owed.
  engine::Application::preferences().SetInt(game::Startup::GUIDE_BAG_KEY, 1);
  engine::Application::preferences().Save();
  if (!product.empty()) {
    if (!StepUntil(
            harness,
            [] {
              return KelmSDKManager::Instance()
                  .GetProductInfoByID("com.quillmoor.gems1")
                  .has_value();
            },
            60))
      return 2;
    engine::Object& screen = Scenes::AddRoot("Shop");
    Say("buying");
    SDK::Buy(static_cast<SDK::EProduct>(std::stoi(product)), screen, GrantGems);
    StepUntil(
        harness, [] { return false; }, 3);
  } else {
    Say("delivering");
    StepUntil(
        harness, [] { return false; }, 1);
    StepUntil(
        harness, [] { return !Owed(); }, 60);
    StepUntil(
        harness, [] { return false; }, 1);
  }
  const nlohmann::json state = {{"gems", game::Player::inst().gem()},
                                {"owed", Owed()},
                                {"pay_time", Kelm::KelmTools::GetPrefsInt("PAY_TIME")}};
  Say("state " + state.dump());
  return 0;
}

/// A JSON file of the data folder, or null.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  try {
    return nlohmann::json::parse(engine::ReadFile(file));
  } catch (const std::exception&) {
    return nullptr;
  }
}

size_t Purchases(const std::filesystem::path& folder) {
  const nlohmann::json books = ReadJson(folder / "sandbox" / "store.json");
  return books.is_object() ? books["purchases"].size() : 0;
}

/// Where in the purchase a kill landed, by what had reached the disk: the store's books, the SDK's
/// cache, the totals and the goods.
std::string MomentOf(const std::filesystem::path& folder, size_t purchasesBefore, int payTimes,
                     bool granted) {
  const nlohmann::json books = ReadJson(folder / "sandbox" / "store.json");
  if (Purchases(folder) <= purchasesBefore) return "before the store charged";
  const nlohmann::json& purchase = books["purchases"].back();
  const std::string orderId = purchase["orderId"];
  const nlohmann::json store = ReadJson(folder / "save_store.json");
  const bool cached = store.is_object() && store.contains("FailOrderCacheData") &&
                      store["FailOrderCacheData"].dump().find(orderId) != std::string::npos;
  const nlohmann::json preferences = ReadJson(folder / "preferences.json");
  const bool counted = preferences.is_object() && preferences.value("Mirel_PAY_TIME", 0) > payTimes;
  if (!cached) return counted ? "confirmed" : "charged, not yet cached";
  if (granted) return "goods saved, not confirmed";
  return counted ? "cached and counted" : "cached, not yet counted";
}

std::optional<nlohmann::json> StateOf(const std::string& output) {
  const size_t at = output.rfind("state ");
  if (at == std::string::npos) return std::nullopt;
  return nlohmann::json::parse(output.substr(at + 6, output.find('\n', at) - at - 6));
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App options("Kills the app at random moments of its purchases and tables what was granted.");
  int kills = 200;
  uint32_t seed = 1;
  int maxDelayMs = 12;
  std::string folder;
  std::string product;
  bool child = false;
  options.add_option("--kills", kills, "how many purchases are cut off by a kill");
  options.add_option("--seed", seed, "what the moments are drawn from");
  options.add_option("--max-delay", maxDelayMs, "the latest kill after the purchase, in ms");
  options.add_flag("--child", child, "one launch on --data-dir (internal)");
  options.add_option("--data-dir", folder);
  options.add_option("--buy", product);
  CLI11_PARSE(options, argc, argv);
  if (child) return Child(folder, product);

  std::mt19937 random(seed);
  const test::TempDir data;
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  const auto launch = [&](const std::string& buy) {
    std::vector<std::string> command = {self, "--child", "--data-dir", data.path().string()};
    if (!buy.empty()) command.insert(command.end(), {"--buy", buy});
    return std::make_unique<test::Process>(command);
  };
  int endedBeforeKill = 0;
  /// Starts a launch, kills it at a random moment once it has begun its work, and says whether it
  /// had granted the goods.
  const auto killLaunch = [&](const std::string& buy, const char* cue) {
    auto process = launch(buy);
    if (!test::Eventually([&] { return process->output().find(cue) != std::string::npos; })) {
      std::fprintf(stderr, "order_kills: the launch never began: %s\n", process->errors().c_str());
      std::exit(2);
    }
    const int delay = std::uniform_int_distribution<int>(0, maxDelayMs * 1000)(random);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    process->Signal(SIGKILL);
    if (process->Wait() != 128 + SIGKILL) ++endedBeforeKill;
    return process->output().find("granted") != std::string::npos;
  };
  const auto deliver = [&]() {
    auto process = launch("");
    process->Wait();
    const std::optional<nlohmann::json> state = StateOf(process->output());
    if (!state) {
      std::fprintf(stderr, "order_kills: a delivering launch failed: %s\n",
                   process->errors().c_str());
      std::exit(2);
    }
    return *state;
  };

  int charged = 0, once = 0, twice = 0, lost = 0, uncharged = 0, grantedUncharged = 0;
  int redeliveryKills = 0, stillOwed = 0, countedWrong = 0;
  std::map<std::string, int> moments;
  int gemsBefore = deliver()["gems"];
  int payTimes = 0;
  for (int round = 0; round < kills; ++round) {
    const int pack = std::uniform_int_distribution<int>(0, 2)(random);
    const SDK::EProduct bought = PACKS[pack];
    const size_t purchasesBefore = Purchases(data.path());
    const bool granted = killLaunch(std::to_string(static_cast<int>(bought)), "buying");
    ++moments[MomentOf(data.path(), purchasesBefore, payTimes, granted)];
    if (std::bernoulli_distribution(0.5)(random)) {
      killLaunch("", "delivering");
      ++redeliveryKills;
    }
    const nlohmann::json state = deliver();
    const int gems = state["gems"];
    const int delta = gems - gemsBefore;
    const int packGems = game::ShopData::GEM_PACK.at(static_cast<size_t>(pack)).gems;
    const int paid = state["pay_time"].get<int>() - payTimes;
    if (state["owed"].get<bool>()) ++stillOwed;
    if (Purchases(data.path()) > purchasesBefore) {
      ++charged;
      if (delta == packGems) {
        ++once;
      } else if (delta == 2 * packGems) {
        ++twice;
      } else if (delta == 0) {
        ++lost;
      }
      if (paid != 1) ++countedWrong;
    } else {
      ++uncharged;
      if (delta != 0) ++grantedUncharged;
      if (paid != 0) ++countedWrong;
    }
    gemsBefore = gems;
    payTimes = state["pay_time"];
    std::fprintf(stderr, "order_kills: round %d, %s, +%d gems, %d counted\n", round + 1,
                 SDK::ProductID(bought).c_str(), delta, paid);
  }
  std::printf(
      "kills during a purchase: %d, and during the launch that delivers it: %d; launches that "
      "ended before their kill: %d\n",
      kills, redeliveryKills, endedBeforeKill);
  std::printf("where the kills during a purchase landed:\n");
  for (const auto& [moment, count] : moments) std::printf("  %s: %d\n", moment.c_str(), count);
  std::printf("| charged | granted once | granted twice | lost |\n|---|---|---|---|\n");
  std::printf("| %d | %d | %d | %d |\n", charged, once, twice, lost);
  std::printf(
      "not charged: %d (granted all the same: %d); counted other than once: %d; still owed after "
      "a delivering launch: %d\n",
      uncharged, grantedUncharged, countedWrong, stillOwed);
  return once == charged && grantedUncharged == 0 && countedWrong == 0 && stillOwed == 0
             ? EXIT_SUCCESS
             : EXIT_FAILURE;
}
