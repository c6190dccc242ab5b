#include "tests/bots/monkey_checks.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/storage/files.h"
#include "game/core/profile/cplayer.h"
#include "game/core/profile/crypto.h"
#include "game/core/profile/player.h"
#include "game/core/sdk/sdk.h"
#include "sdk/monetization/purchase/kelm_purchase_records.h"

namespace bots {

using engine::Application;
using engine::LogLevel;
using game::Player;
using game::SDK;
using nlohmann::json;

namespace {

constexpr size_t RECENT_LINES = 40;

/// An error line that the app logs rightly: when the bot has made something fail, tied to the
/// failure that explains it, or always, for the diagnostics that the SDK logs at that level. Any
/// other error is a fault.
struct ExpectedError {
  /// Null for a line that needs no failure.
  bool Injected::*cause;
  /// How the line begins.
  std::string_view start;
};

const std::vector<ExpectedError>& ExpectedErrors() {
  static const std::vector<ExpectedError> expected = [] {
    std::vector<ExpectedError> all;
    const auto add = [&](bool Injected::*cause, const char* pattern) {
      all.push_back({cause, pattern});
    };
    // Every reply to a bind is logged so; a failed one only comes of a failing server.
    add(nullptr, "OnBindAccount ==> BindAccount ==> CallBind2Server code 0 ");
    add(&Injected::server, "OnBindAccount ==> BindAccount ==> CallBind2Server code ");
    // Or of a bind asked for after a logout or a deletion, when there is no user to bind to.
    add(nullptr,
        "OnBindAccount ==> BindAccount ==> CallBind2Server code 404 msg There is no such user");
    // A bind through the native layer always names its type, bind type and user id so.
    add(nullptr, "OnBindAccount ==> BindAccount ==>  type ");
    return all;
  }();
  return expected;
}

bool Expected(const std::string& line, const Injected& injected) {
  for (const ExpectedError& error : ExpectedErrors()) {
    if ((!error.cause || injected.*error.cause) && line.starts_with(error.start)) return true;
  }
  return false;
}

/// The first negative number in a JSON tree, with the key path that leads to it.
std::optional<std::string> NegativeIn(const json& value, const std::string& path) {
  if (value.is_number() && value.get<double>() < 0)
    return fmt::format("{} = {}", path, value.dump());
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      if (auto found = NegativeIn(member, path + "." + key)) return found;
    }
  }
  if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      if (auto found = NegativeIn(value[i], fmt::format("{}[{}]", path, i))) return found;
    }
  }
  return std::nullopt;
}

/// The demonstration screen sells products of its own, which the game has no goods for.
bool GameProduct(const std::string& productId) {
  for (int product = 0; product < SDK::PRODUCT_COUNT; ++product) {
    if (SDK::ProductID(static_cast<SDK::EProduct>(product)) == productId) return true;
  }
  return false;
}

}  // namespace

void MonkeyChecks::Log(const Injected& injected) {
  for (const std::string& line : harness_.log.Take(LogLevel::Exception)) {
    throw Fault("an exception was logged: " + line);
  }
  for (const std::string& line : harness_.log.Take(LogLevel::Error)) {
    if (!Expected(line, injected)) throw Fault("an error was logged: " + line);
    recent_.push_back("E " + line);
  }
  // The rest is only kept for a report, and lest the capture grow without end.
  for (const LogLevel level : {LogLevel::Warning, LogLevel::Info}) {
    for (std::string& line : harness_.log.Take(level)) recent_.push_back(std::move(line));
  }
  while (recent_.size() > RECENT_LINES) recent_.pop_front();
}

std::string MonkeyChecks::RecentLog() const {
  std::string text;
  for (const std::string& line : recent_) text += "  | " + line.substr(0, 300) + "\n";
  return text;
}

void MonkeyChecks::Profile() {
  if (!Player::initialized()) return;
  const json profile = json::parse(Player::inst().user().ToJson());
  if (const auto negative = NegativeIn(profile, "profile")) {
    throw Fault("a negative amount in the profile: " + *negative);
  }
}

std::vector<MonkeyChecks::Order> MonkeyChecks::PaidOrders() const {
  const std::filesystem::path file = Application::dataDir() / "sandbox" / "store.json";
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return {};
  std::vector<Order> orders;
  const json books = json::parse(engine::ReadFile(file));
  for (const json& purchase : books.at("purchases")) {
    orders.push_back(
        {purchase.at("orderId").get<std::string>(), purchase.at("productId").get<std::string>()});
  }
  return orders;
}

std::set<std::string> MonkeyChecks::PendingOrders() const {
  std::set<std::string> pending;
  const std::filesystem::path file = Application::dataDir() / "sandbox" / "store.json";
  const json books = json::parse(engine::ReadFile(file));
  for (const json& purchase : books.at("purchases")) {
    if (!purchase.at("completed").get<bool>()) pending.insert(purchase.at("orderId"));
  }
  if (const auto cached = Kelm::KelmOrderCache::Load()) {
    for (const Kelm::DataConfig& order : *cached) pending.insert(order.orderId());
  }
  return pending;
}

void MonkeyChecks::NoteGrants() {
  const game::UserData& now = Player::inst().user();
  // A pack's gems come alone; a gain of any other size is a reward of play.
  const int gems = now.gem - before_.gem;
  if (gems != 0) gemChanges_.push_back(gems);
  if (gemChanges_.size() > 12) gemChanges_.pop_front();
  for (size_t pack = 0; pack < game::ShopData::GEM_PACK.size(); ++pack) {
    if (gems == game::ShopData::GEM_PACK.at(pack).gems) {
      static constexpr std::array GEMS = {SDK::EProduct::gem1, SDK::EProduct::gem2,
                                          SDK::EProduct::gem3, SDK::EProduct::gem4,
                                          SDK::EProduct::gem5, SDK::EProduct::gem6};
      ++granted_[SDK::ProductID(GEMS.at(pack))];
    }
  }
  if (now.shop.starter_basic_sold > before_.shop.starter_basic_sold) {
    ++granted_[SDK::ProductID(SDK::EProduct::starter_pack_1)];
  }
  if (now.shop.starter_best_sold > before_.shop.starter_best_sold) {
    ++granted_[SDK::ProductID(SDK::EProduct::starter_pack_2)];
  }
}

int MonkeyChecks::GemPacksReported(const std::string& productId) const {
  std::string name;
  for (int product = 0; product < SDK::PRODUCT_COUNT; ++product) {
    if (SDK::ProductID(static_cast<SDK::EProduct>(product)) == productId) {
      name = SDK::ProductName(static_cast<SDK::EProduct>(product));
    }
  }
  // Each event goes to several services, each of which writes it once.
  std::map<std::string, int> byService;
  std::istringstream lines(engine::ReadFile(Application::dataDir() / "sandbox" / "events.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Gems_Get") == std::string::npos) continue;
    const json event = json::parse(line);
    if (event.at("name") == "Gems_Get" && event.at("params").value("Get_Type", "") == name) {
      ++byService[event.at("service").get<std::string>()];
    }
  }
  int most = 0;
  for (const auto& [service, count] : byService) most = std::max(most, count);
  return most;
}

void MonkeyChecks::Orders() {
  const std::vector<Order> paid = PaidOrders();
  const bool samePlayer = Player::initialized() && userId_ == Player::inst().userId();
  if (samePlayer) NoteGrants();
  paid_ = paid.size();
  if (!paid.empty()) {
    const std::set<std::string> pending = PendingOrders();
    for (const Order& order : paid) {
      if (pending.contains(order.id) || delivered_.contains(order.id)) continue;
      // It has left both the store and the SDK, so its goods must have been granted by now.
      // Goods that went to another player, as after a switch of accounts, are not seen here.
      if (samePlayer && GameProduct(order.productId)) {
        // Advertisements stay removed for good, however many times they were bought.
        const bool removesAds = order.productId == SDK::ProductID(SDK::EProduct::remove_ads);
        // The gems of a pack may be spent in the frame they come, so the profile's reports of
        // them count too.
        int& reported = reportedAndMatched_[order.productId];
        const bool wasReported = !removesAds && GemPacksReported(order.productId) > reported;
        if (wasReported) ++reported;
        if (removesAds ? !Player::inst().removeAd()
                       : !wasReported && granted_[order.productId] <= 0) {
          throw Fault(fmt::format(
              "the paid order {} of {} was confirmed but never granted; the latest changes of "
              "the gems: {}",
              order.id, order.productId, fmt::join(gemChanges_, ", ")));
        }
        if (!removesAds && granted_[order.productId] > 0) --granted_[order.productId];
      }
      delivered_.insert(order.id);
    }
  }
  if (Player::initialized()) {
    userId_ = Player::inst().userId();
    before_ = Player::inst().user();
  } else {
    userId_.reset();
  }
}

void MonkeyChecks::Saves() const {
  for (const std::filesystem::path& folder :
       {Application::dataDir(), Application::dataDir() / "sandbox"}) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".damaged-") != std::string::npos) {
        throw Fault("a damaged file was kept aside: " + name);
      }
      if (folder == Application::dataDir() && name.starts_with("data_")) {
        try {
          (void)game::UserData::FromJson(
              game::Crypto::DecryptString(engine::ReadFile(entry.path())));
        } catch (const std::exception& unreadable) {
          throw Fault(fmt::format("the save {} can't be read: {}", name, unreadable.what()));
        }
      }
    }
  }
}

void MonkeyChecks::RememberProgress() {
  // A run without a profile, such as the demonstration's, changes none: what the run before it
  // remembered must still be found.
  if (Player::initialized()) remembered_.emplace(Player::inst().userId(), Player::inst().user());
}

void MonkeyChecks::CompareProgress() {
  if (!remembered_ || !Player::initialized()) return;
  const auto [userId, before] = *std::exchange(remembered_, std::nullopt);
  // Another account's profile has nothing to compare with.
  if (Player::inst().userId() != userId) return;
  const game::UserData& now = Player::inst().user();
  const auto differs = [](const char* what, auto was, auto is) {
    if (was != is)
      throw Fault(fmt::format("the relaunch lost progress: {} was {}, is {}", what, was, is));
  };
  differs("gold", before.gold, now.gold);
  differs("gems", before.gem, now.gem);
  differs("meat", before.meat, now.meat);
  differs("removeAD", before.removeAD, now.removeAD);
  differs("chapters", before.chapter.items.size(), now.chapter.items.size());
  if (before.equips != now.equips) throw Fault("the relaunch lost progress: the equipment differs");
  if (before.hero.items != now.hero.items)
    throw Fault("the relaunch lost progress: the hero differs");
  if (before.chapter.items != now.chapter.items)
    throw Fault("the relaunch lost progress: the chapters differ");
}

}  // namespace bots
