/*
 * Writes a small set of tables into a temporary asset folder, starts the app on it and loads the
 * profile of the user "rules". Each start configures the encryption, loads the tables, initialises
 * the player and then turns on event recording, in that order. Granting items and passing chapters
 * empty the recorded list afterwards, so a test sees just the events of its own action.
 */
#include "tests/game/core/profile/rules_fixture.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/storage/files.h"
#include "game/core/events/game_event.h"
#include "game/core/profile/crypto.h"
#include "game/core/resources/res.h"
#include "tests/game/core/profile/save_settings.h"

namespace game::test {

namespace {

using Json = nlohmann::ordered_json;

// Null until the first start and again once the fixture is destroyed, so a listener that fires
// outside a test records nothing.
std::vector<int>* recorded = nullptr;

// The listener is called without arguments, so the event id is fixed as a template argument,
// giving one function per event.
template <int ID>
void Record() {
  if (recorded) recorded->push_back(ID);
}

// Must stay constexpr, because the elements serve as template arguments below. An event left out
// of this list is not recorded.
constexpr int EVENTS[] = {GameEvent::GOLD,          GameEvent::GEM,
                          GameEvent::MEAT,          GameEvent::ENERGY,
                          GameEvent::HERO_LEVEL_UP, GameEvent::HERO_STAR_UP,
                          GameEvent::CHEST_BOUGHT,  GameEvent::EQUIP_CHANGED,
                          GameEvent::AD_REMOVED,    GameEvent::STARTER_PACK_BOUGHT};

// The fold expands to one registration per index, pairing each event with the recorder made for
// the same id.
template <size_t... I>
void ListenToAll(std::index_sequence<I...>) {
  (GameEvent::On(EVENTS[I], &Record<EVENTS[I]>), ...);
}

/// Reaches the profile tree of the service in use.
struct Access : Player {
  // Naming the member through the derived class satisfies the access check, while the resulting
  // pointer to member still applies to a plain Player. No Access object is needed.
  static UserData& Of(Player& player) { return player.*(&Access::user_); }
};

Json Equips() {
  struct Kind {
    int id, quality, unlock;
  };
  const Kind kinds[] = {{101, 0, 0}, {102, 0, 0}, {103, 1, 0}, {104, 1, 0},
                        {105, 0, 0}, {106, 1, 0}, {107, 0, 0}, {108, 2, 3},
                        {109, 0, 9}, {110, 1, 9}, {111, 2, 9}, {112, 0, 9},
                        {113, 1, 9}, {114, 2, 9}, {115, 0, 9}, {116, 1, 9}};
  Json rows = Json::array();
  for (const Kind& kind : kinds) {
    rows.push_back({{"id", kind.id},
                    {"nameEN", "Kind"},
                    {"res", "Kind"},
                    {"unlock", kind.unlock},
                    {"quality", kind.quality},
                    {"type", 0},
                    {"target", 1},
                    {"block", 10},
                    {"cooldown", 1},
                    {"range", 5},
                    {"level",
                     {{{"lv", 1}, {"frag", 5}, {"gold", 50}, {"skill", 0}},
                      {{"lv", 2}, {"frag", 7}, {"gold", 120}, {"skill", 0}},
                      {{"lv", 3}, {"frag", 0}, {"gold", 0}, {"skill", 0}}}}});
  }
  return rows;
}

// Replaces the whole table, with ids counted from 1 in row order, so the third row gets id 3. A
// running app sees the new rows only after the tables are loaded again.
void WriteDailyShop(const std::filesystem::path& config,
                    const std::vector<std::array<int, 6>>& rows) {
  Json table = Json::array();
  int id = 0;
  for (const auto& [type, amount, gold, gem, weight, unlock] : rows) {
    table.push_back({{"id", ++id},
                     {"itemType", type},
                     {"itemAmount", amount},
                     {"gold", gold},
                     {"gem", gem},
                     {"ad", 0},
                     {"weight", weight},
                     {"unlock", unlock}});
  }
  engine::ReplaceFile(config / "tbdailyshop.json", table.dump());
}

// Returns a value just so that the call can initialise a member, which places it before the
// harness is built.
bool WriteTables(const ::test::TempDir& folder) {
  const std::filesystem::path config = folder / "Assets/Res/Config";
  std::filesystem::create_directories(config);
  const std::map<std::string, std::string> files = {
      {"tbequip", Equips().dump()},
      {"tbchapter", R"([{"id": 1, "nameEN": "Meadow", "icon": "M", "map": "Meadow"}])"},
      {"tbenemy", R"([{"id": 1, "health": 40, "atk": 4, "arm": 0, "range": 1, "cd": 1.5,
                      "speed": 2, "res": "Shroom", "scale": 1}])"},
      {"tbwave", R"([{"id": 1001, "enemy": "1=5", "health_ratio": 1, "atk_ratio": 1,
                     "arm_ratio": 1}])"},
      {"tbequipmerge", R"([{"id": 10101, "merge": [{"damage": 1, "health": 1, "armor": 0,
                           "heal": 0}]}])"},
      {"tbskill", R"([{"id": 1001, "param": "5%", "quality": 0, "prev": 0, "repeat": 1,
                      "weight": 60, "descEN": "More damage"}])"},
      {"tbexplv", R"([{"lv": 1, "exp": 0}])"},
  };
  for (const auto& [name, text] : files) engine::ReplaceFile(config / (name + ".json"), text);
  WriteDailyShop(config, {{GameItem::GREEN_FRAGMENTS, 5, 100, 0, 100, 1}});
  return true;
}

}  // namespace

// Only neighbours of the same type are merged, so the order of the rewards is kept. Amounts 2, 3
// and 1 of types A, A, B give (A, 5), (B, 1), whereas A, B, A gives three entries. No rewards give
// an empty list.
std::vector<std::pair<int, int>> ByType(const std::vector<RewardItem>& rewards) {
  std::vector<std::pair<int, int>> sums;
  for (const RewardItem& reward : rewards) {
    if (!sums.empty() && sums.back().first == reward.type) {
      sums.back().second += reward.amount;
    } else {
      sums.emplace_back(reward.type, reward.amount);
    }
  }
  return sums;
}

// Members are initialised in the order they are declared: the folder, the tables, then the
// harness. Declaring written_ after the harness would start the app on an empty folder.
RulesTest::RulesTest() : written_(WriteTables(assets_)), harness(assets_.path()) { Start(); }

RulesTest::~RulesTest() { recorded = nullptr; }

void RulesTest::Start() {
  const SaveSettings settings = ShippedSaveSettings();
  Crypto::Configure(settings.key, settings.iv);
  engine::Task load = Res::LoadConfig();
  // A failed assertion returns from Start at once, so the player is not initialised without its
  // tables.
  ASSERT_TRUE(harness.RunUntil([] { return Res::configLoaded(); }, 1));
  Player::Init("rules");
  // The list is static, so the pointer to it stays valid from one test to the next. Clearing it
  // here drops what an earlier run, or the loading of the profile, has recorded.
  static std::vector<int> events;
  events.clear();
  recorded = &events;
  ListenToAll(std::make_index_sequence<std::size(EVENTS)>());
}

void RulesTest::UseDailyShop(const std::vector<std::array<int, 6>>& rows) {
  WriteDailyShop(assets_ / "Assets/Res/Config", rows);
  // Removing the data folder drops the old save, so the next start has a new profile; Relaunch
  // skips this step and so keeps it. The folder itself goes too, hence it is created again before
  // the launch.
  std::filesystem::remove_all(harness.dataDir.path());
  std::filesystem::create_directories(harness.dataDir.path());
  harness.Launch();
  Start();
}

void RulesTest::Relaunch() {
  harness.Launch();
  Start();
}

// This is a reference into the live profile, so a write takes effect at once and passes by the
// rules and events of the player.
UserData& RulesTest::user() { return Access::Of(Player::inst()); }

void RulesTest::Give(int type, int amount, int id) {
  std::vector<RewardItem> rewards = {{{type, id}, amount}};
  player().GetRewards(rewards);
  TakeEvents();
}

// Pass(3) finishes chapters 1, 2 and 3, which is what equipment 108 needs to open. The rewards are
// collected in a local list and dropped.
void RulesTest::Pass(int chapters) {
  std::vector<RewardItem> rewards;
  for (int id = 1; id <= chapters; ++id) player().FinishChapter(id, 10, true, rewards);
  TakeEvents();
}

// The exchange leaves an empty list behind, so a second call in a row returns nothing unless an
// event came in between.
std::vector<int> RulesTest::TakeEvents() {
  return recorded ? std::exchange(*recorded, {}) : std::vector<int>{};
}

}  // namespace game::test
