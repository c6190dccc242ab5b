/*
 * Builds analytics events from the player profile and the equipment table and hands them to the
 * SDK manager. An ordinary report goes through one of the Send overloads, which brings the
 * properties up to date before it logs the event; level entry and level end call the SDK directly.
 * One shared state keeps the last user properties, the refresh count, the loading start and the
 * reward scene between calls. Order therefore matters: the loading start comes before the loading
 * end, the chapter start before the refreshes it counts, and the reward scene before the grants
 * that read it.
 */
#include "game/core/sdk/report.h"

#include <map>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/run_static.h"
#include "engine/scene/object.h"
#include "game/core/profile/player.h"
#include "game/core/profile/saturate.h"
#include "game/core/resources/res.h"
#include "game/core/time/time_util.h"
#include "sdk/core/kelm_sdk_manager.h"

namespace game {

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

constexpr int HERO_ID = 1;
/// Saved equipment up to this id is reported at battle start.
constexpr int LAST_STARTER_EQUIP = 110;
constexpr int MAX_EQUIP_LEVEL = 20;
// Frames a rewarded button has to stay shown before its impression is sent.
constexpr int SEEN_AFTER_FRAMES = 3;

struct ReportState {
  // Values as of the last event, matched by position with the list in ChangedUserProperties. Empty
  // until the first event, which therefore sends them all.
  std::vector<std::pair<std::string, int>> userProps;
  int levelRefreshCount = 0;
  int64_t loadingStartTime = 0;
  std::string rewardScene;
};
RunStatic<ReportState> state;

std::string LevelText(int chapter, int wave) { return fmt::format("{}_{}", chapter, wave); }

Json SuperProperties() {
  const Player& player = Player::inst();
  // With no current chapter (0) the level falls back to the highest one passed.
  const int chapter =
      player.currentChapter != 0 ? player.currentChapter : player.maxPassedChapter();
  return {{"Level", chapter},
          {"Gems_Num", player.gem()},
          {"Coins_Num", player.gold()},
          {"Energy_Num", player.energy()},
          {"Equipment_Times", player.shop().all_chest_open_count}};
}

/// The highest chapter reached and its best wave; a chapter not yet begun counts as the end of the
/// one before.
std::pair<int, int> CurrentLevel(const Player& player) {
  // Examples: chapter 3 with best wave 4 gives (3, 4); chapter 3 with wave 0 gives chapter 2 and
  // its full wave count; chapter 1 with wave 0 gives (0, 0).
  int chapter = player.maxUnlockChapter();
  int wave = player.GetChapter(chapter).wave;
  if (wave <= 0) {
    if (chapter > 1) {
      --chapter;
      wave = ChapterData::ChapterWaveAmount(chapter);
    } else {
      chapter = 0;
      wave = 0;
    }
  }
  return {chapter, wave};
}

/// The user properties that changed since the last event, as they are sent.
Json ChangedUserProperties() {
  const Player& player = Player::inst();
  const auto [chapter, wave] = CurrentLevel(player);
  const HeroData::Item& hero = player.GetHero(HERO_ID);
  // Keep the order of this list fixed: the comparison below goes by index, not by key.
  const std::vector<std::pair<std::string, int>> now = {
      {"Current_Coins", player.gold()},
      {"Current_Gems", player.gem()},
      {"Current_Energy", player.energy()},
      {"Equipment_Times", player.shop().all_chest_open_count},
      // A save may hold any best wave; the compared value stops at the end of int's range.
      {"Current_Level", AddSaturated(MulSaturated(chapter, 100), wave)},
      {"Hero_Level", hero.lv},
      {"Hero_Star", hero.star},
      {"Equipment_Unlock_Num", player.UnlockEquipAmount().first}};

  Json changed = Json::object();
  std::vector<std::pair<std::string, int>>& last = state->userProps;
  for (size_t i = 0; i < now.size(); ++i) {
    const auto& [key, value] = now[i];
    if (i < last.size() && last[i].second == value) continue;
    // The level is compared as one number but sent as text: chapter 3, wave 7 is compared as 307
    // and sent as "3_7".
    if (key == "Current_Level") {
      changed[key] = LevelText(chapter, wave);
    } else {
      changed[key] = value;
    }
  }
  // From here on the changes count as sent, so a caller that drops the returned object loses them
  // until the values change again.
  last = now;
  return changed;
}

KelmSDKManager& Sdk() { return KelmSDKManager::Instance(); }

/// Every event but the level events carries the super properties and the user properties that
/// changed since the last one.
void SendProperties() {
  // The properties go out before the event is logged, so that they already describe the state the
  // event belongs to.
  Sdk().SetSuperProperties(SuperProperties());
  const Json changed = ChangedUserProperties();
  if (!changed.empty()) Sdk().SetUserProperties(changed, false);
}

void Send(const std::string& name) {
  SendProperties();
  Sdk().LogEvent(name, Kelm::TrackEventPlatform::All);
}

void Send(const std::string& name, const std::string& key, const Json& value) {
  SendProperties();
  Sdk().LogEvent(name, key, value, Kelm::TrackEventPlatform::All);
}

// A braced list of key and value pairs turns into a JSON object here, and ordered_json keeps the
// keys in the order written.
void Send(const std::string& name, const Json& params) {
  SendProperties();
  Sdk().LogEvent(name, params, Kelm::TrackEventPlatform::All);
}

// Skips SendProperties, so user properties that changed by now wait for the next ordinary event.
void SendLevelEnd(int chapter, int wave, Kelm::StageResult result) {
  Sdk().LevelEnd(LevelText(chapter, wave), result, nullptr);
}

const cfg::Equip& EquipRecord(int equipId) { return Res::TbEquip().Get(equipId); }

/// The three equipment keys of every equipment event.
void AddEquipKeys(Json& params, int equipId) {
  const cfg::Equip& equip = EquipRecord(equipId);
  params["Equipment_Name"] = equip.NameEN;
  params["Equipment_Rare"] = cfg::ToString(equip.Quality);
  params["Equipment_Type"] = cfg::ToString(equip.Type);
}

Json EquipParams(int equipId) {
  Json params = Json::object();
  AddEquipKeys(params, equipId);
  return params;
}

/// The level that the saved fragments reach now.
int ReachableLevel(const EquipData& saved, const cfg::Equip& equip) {
  const int lv = saved.lv;
  // Levels at the cap, below 1 or beyond the table are returned as they are, which also keeps the
  // index below in range.
  if (lv >= MAX_EQUIP_LEVEL || lv < 1 || static_cast<size_t>(lv) > equip.Level.size()) return lv;
  // Entry lv - 1 holds the fragments needed to leave level lv. At level 3 with a need of 10, 10
  // saved fragments give 4 and 9 give 3. The result is at most one level up, however many
  // fragments are saved.
  return saved.frg >= equip.Level[static_cast<size_t>(lv - 1)].Frag ? lv + 1 : lv;
}

}  // namespace

// Callers assign through the reference. The value stays until the next assignment, and EquipGet
// and the one-argument GemsGet read it.
std::string& Report::RewardScene() { return state->rewardScene; }

void Report::LoadingStart() {
  state->loadingStartTime = TimeUtil::now();
  Send("Loading_Start");
}

void Report::LoadingEnd() {
  // The duration is the difference of two clock readings, so LoadingStart must have run before.
  Send("Loading_End", "Time", TimeUtil::now() - state->loadingStartTime);
  Send("Home_Show");
}

void Report::Guide(int step) { Send("Guide", "Guide", std::to_string(step)); }

void Report::EquipUnlock() { Send("Equip_Unlock"); }

void Report::EquipShow() { Send("Equip_Show"); }

void Report::EquipUnlock(int equipId) {
  Send("Equipment_Unlock", EquipParams(equipId));
  // An unlock sends two events: the unlock itself, then the level of the same equipment.
  EquipLevel(equipId);
}

void Report::EquipLevel(int equipId) {
  const EquipData& saved = Player::inst().GetEquip(equipId);
  Json params = {{"Equipment_Level", saved.lv},
                 {"Equipment_Upgrade", ReachableLevel(saved, EquipRecord(equipId))}};
  AddEquipKeys(params, equipId);
  Send("Equipment_Level", params);
}

void Report::EquipPutIn(int equipId) { Send("Equipment_PutIn", EquipParams(equipId)); }

void Report::EquipGet(int equipId, int amount) {
  Json params = {{"Get_Type", state->rewardScene}, {"Change_Num", amount}};
  AddEquipKeys(params, equipId);
  Send("Equipment_Get", params);
}

void Report::RVButtonShow(SDK::KelmRVPos pos) {
  Send("RV_Button_Show", "Position", std::string(SDK::Name(pos)));
}

void Report::ShopShow(const std::string& entry) { Send("Shop_Show", "Shop_Entry", entry); }

void Report::GemsGet(int amount) { GemsGet(state->rewardScene, amount); }

void Report::GemsGet(const std::string& type, int amount) {
  Send("Gems_Get", {{"Get_Type", type}, {"Change_Num", amount}});
}

void Report::GemsCost(const std::string& type, int amount) {
  Send("Gems_Cost", {{"Cost_Type", type}, {"Change_Num", amount}});
}

void Report::IAPShow(SDK::EProduct product) {
  Send("IAP_Button_Show", {{"IAP", SDK::ProductName(product)}, {"ID", SDK::ProductID(product)}});
}

Task Report::IAPShowAll(const Tracked& owner) {
  (void)owner;  // The task ends with it.
  for (int i = 0; i < SDK::PRODUCT_COUNT; ++i) {
    // The wait comes before each report, so even the first product is reported a frame after the
    // call.
    co_await NextFrame();
    IAPShow(static_cast<SDK::EProduct>(i));
  }
}

void Report::HeroUnlock() { Send("Hero_Unlock"); }

void Report::HeroShow() { Send("Hero_Show"); }

void Report::HeroLevel(int level) { Send("Hero_Level", "Hero_Level", level); }

void Report::HeroStar(int star) { Send("Hero_Star", "Hero_Star", star); }

void Report::SelectSkillShow() { Send("SelectSkill_Show"); }

void Report::SelectSkillClick(int skillId, cfg::EQuality quality, int chapter, int wave) {
  Send("SelectSkill_Click", {{"Skill_Name", skillId},
                             {"Skill_Rare", cfg::ToString(quality)},
                             {"Level", LevelText(chapter, wave)}});
}

void Report::LevelRefresh(int chapter, int wave) {
  // Raised before sending, so the first refresh after ChapterStart is reported as 1.
  ++state->levelRefreshCount;
  Send("Level_Refresh",
       {{"Level", LevelText(chapter, wave)}, {"Level_Refresh_Times", state->levelRefreshCount}});
}

void Report::StartWave(int chapter, int wave, std::span<const WaveItem> items) {
  std::string names;
  std::string qualities;
  std::string types;
  std::string levels;
  // The four texts run in parallel: the same position in each belongs to the same item. Merge
  // levels 1 and 3 become "1, 3", and no items leave all four empty.
  for (size_t i = 0; i < items.size(); ++i) {
    const WaveItem& item = items[i];
    const char* separator = i == 0 ? "" : ", ";
    const cfg::Equip& equip = EquipRecord(item.equipId);
    names += separator + equip.NameEN;
    qualities += separator + cfg::ToString(equip.Quality);
    types += separator + cfg::ToString(equip.Type);
    levels += separator + std::to_string(item.mergeLevel);
  }
  Send("Level_Start", {{"Level", LevelText(chapter, wave)},
                       {"Equipment_Name", names},
                       {"Equipment_Rare", qualities},
                       {"Equipment_Type", types},
                       {"Merge_Level", levels}});
}

void Report::SweepFinish(int chapter) {
  // The caller passes no wave, so the level text takes the one saved for the chapter.
  const ChapterData::Item saved = Player::inst().GetChapter(chapter);
  Send("Sweep_Finish", {{"Level", LevelText(chapter, saved.wave)}, {"Sweep_Times", saved.sweep}});
}

void Report::ChapterStart(int chapterId) {
  (void)chapterId;
  state->levelRefreshCount = 0;
}

void Report::EquipInit() {
  // A copy of the ids: the reports read the profile, which they never change.
  std::vector<int> ids;
  for (const EquipData& equip : Player::inst().equips()) {
    // The limit is inclusive: id 110 is reported, 111 is not.
    if (equip.id <= LAST_STARTER_EQUIP) ids.push_back(equip.id);
  }
  for (const int id : ids) EquipUnlock(id);
}

void Report::CheckEquipUnlock(int chapterId) {
  for (const cfg::Equip& equip : Res::TbEquip().DataList()) {
    // Only an exact match counts, so equipment of earlier chapters is not reported again.
    if (equip.Unlock == chapterId) EquipUnlock(equip.Id);
  }
}

void Report::LevelStart(int chapter, int wave) {
  Sdk().LevelEnter(LevelText(chapter, wave), nullptr);
}

void Report::LevelSuccess(int chapter, int wave) {
  SendLevelEnd(chapter, wave, Kelm::StageResult::Level_Success);
}

void Report::LevelFail(int chapter, int wave) {
  SendLevelEnd(chapter, wave, Kelm::StageResult::Level_Fail);
}

void Report::LevelBack(int chapter, int wave) {
  SendLevelEnd(chapter, wave, Kelm::StageResult::Level_Back);
}

void RVButtonReport::Shown() {
  // Cleared before the wait starts, because the wait checks the flag at its end.
  disabled_ = false;
  ReportWhenSeen();
}

// Does not stop a wait that is already running; that wait sends nothing if the flag is still set
// when it ends.
void RVButtonReport::Hidden() { disabled_ = true; }

Task RVButtonReport::ReportWhenSeen() {
  for (int i = 0; i < SEEN_AFTER_FRAMES; ++i) co_await NextFrame();
  // Checked after the frames have passed, not before. The hierarchy check also covers a button
  // whose parent was switched off.
  if (!disabled_ && object().activeInHierarchy()) Report::RVButtonShow(pos);
}

}  // namespace game
