#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/flow/task.h"
#include "engine/scene/component.h"
#include "game/core/config/records.h"
#include "game/core/sdk/sdk.h"

namespace game {

/// Turns moments of the game into analytics events for the SDK. Before every event it sends the
/// super properties, a snapshot of the player's resources and level, and the user properties that
/// changed since the last event; chapter and wave progress go through the SDK's level events
/// instead. The game never reads anything back. Main thread only; the profile must exist.
class Report {
 public:
  /// One bag item handed to a wave.
  struct WaveItem {
    int instanceId = 0;
    int equipId = 0;
    int mergeLevel = 1;
  };

  /// The source of the next granted gems and equipment fragments, sent as "Get_Type". Profile
  /// operations set it before they grant.
  static std::string& RewardScene();

  static void LoadingStart();
  static void LoadingEnd();
  static void Guide(int step);
  static void EquipUnlock();
  static void EquipShow();
  static void EquipUnlock(int equipId);
  static void EquipLevel(int equipId);
  static void EquipPutIn(int equipId);
  static void EquipGet(int equipId, int amount);
  static void RVButtonShow(SDK::KelmRVPos pos);
  static void ShopShow(const std::string& entry);
  static void GemsGet(int amount);
  static void GemsGet(const std::string& type, int amount);
  static void GemsCost(const std::string& type, int amount);
  static void IAPShow(SDK::EProduct product);
  /// One store-button impression per product, one a frame; ends with `owner`.
  static engine::Task IAPShowAll(const engine::Tracked& owner);
  static void HeroUnlock();
  static void HeroShow();
  static void HeroLevel(int level);
  static void HeroStar(int star);
  static void SelectSkillShow();
  static void SelectSkillClick(int skillId, cfg::EQuality quality, int chapter, int wave);
  static void LevelRefresh(int chapter, int wave);
  static void StartWave(int chapter, int wave, std::span<const WaveItem> items);
  static void SweepFinish(int chapter);

  /// Restarts the count of paid bag refreshes for a new battle.
  static void ChapterStart(int chapterId);
  /// "Equipment_Unlock" for every saved equipment up to the Boomerang.
  static void EquipInit();
  /// "Equipment_Unlock" for every equipment that the chapter unlocks.
  static void CheckEquipUnlock(int chapterId);

  static void LevelStart(int chapter, int wave);
  static void LevelSuccess(int chapter, int wave);
  static void LevelFail(int chapter, int wave);
  static void LevelBack(int chapter, int wave);
};

/// Sits on a rewarded-advertisement button and reports that it was seen: shown for three frames
/// and still active. A page that stays active calls `Shown` and `Hidden` itself as it comes and
/// goes, so that its buttons are reported at each showing.
class RVButtonReport : public engine::Component {
 public:
  explicit RVButtonReport(SDK::KelmRVPos pos) : pos(pos) {}

  SDK::KelmRVPos pos;

  void Shown();
  void Hidden();
  bool disabled() const { return disabled_; }

 protected:
  void OnShown() override { Shown(); }
  void OnHidden() override { Hidden(); }

 private:
  engine::Task ReportWhenSeen();

  bool disabled_ = true;
};

}  // namespace game
