#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/flow/invoke.h"
#include "engine/scene/component.h"
#include "platform/attribution.h"

namespace Kelm {

/// Starts the attribution service, once a remote rule allows it (and at the first chance on a
/// device where it has started before), and reports where the install came from: to the game, as
/// analytics properties, and in the save store for the server's requests. It waits up to 58 s for
/// a late paid attribution, sends the attribution events whose tokens the remote configuration
/// names, and keeps the play time that two of its rules read. Main thread only.
class KelmAdjustManager : public engine::Component {
 public:
  enum class KelmAdjustEvent {
    None = -1,
    Level_Enter = 0,
    Level_End = 1,
    IV_Show = 2,
    RV_Show = 3,
    NA_Show = 4,
    SP_Show = 5,
    Game_Time = 6,
    X_Second = 7,
    RV_Show_Time = 8,
    X_RV = 9,
  };

  /// The remote table "Adjust_Event": event tokens by kind, "X_Second" a number of seconds and
  /// "X_RV" a count.
  struct AdjOnlineEvents {
    std::string Level_Enter;
    std::string Level_End;
    std::string IV_Show;
    std::string RV_Show;
    std::string NA_Show;
    std::string SP_Show;
    std::string Game_Time;
    std::string X_Second;
    std::string RV_Show_Time;
    std::string X_RV;
  };

  static constexpr const char* OBJECT_NAME = "KelmAdjustManager";
  /// Polls for a late paid attribution, one a second, before the install counts as organic.
  static constexpr int MAX_ATTRIBUTION_POLLS = 58;

  /// The one instance: the one held, else one in the scenes, else a new one on an object of its
  /// own that survives scene loads.
  static KelmAdjustManager& Instance();

  /// Starts the service when the remote rule allows it now; a later call checks again.
  void InitAdjust();
  /// Sends the event of that token, or, for a kind other than None, of the kind's remote token.
  /// Nothing is sent before the start of this run.
  void ADJTrackEvent(std::string token, KelmAdjustEvent kind);
  /// The kind's entry of the remote table; "" when there is none.
  std::string HandleKelmADJTrackEvent(KelmAdjustEvent kind);
  /// Sends the rewarded-count event once for the device, at the show whose count the remote table
  /// names. `times` is the number of rewarded shows in this run.
  void ADJRVShowTimeEvent(int times);
  /// The service's attribution now; null when it has none.
  std::optional<platform::AttributionRecord> GetAttributionInfo() const;

  static bool isOrganic(const std::string& network);

  /// Level starts and ends on this device. Adding saves at once.
  static int levelStartNum();
  static void AddLevelStartNum(int count);
  static int levelEndNum();
  static void AddLevelEndNum(int count);
  /// Rewarded and interstitial shows on this device, which the advertising managers count.
  static int rvShowedCounts();
  static int ivShowedCounts();

  static const char* NameOf(KelmAdjustEvent kind);

  // The remote keys of the start rules.
  static constexpr const char* Adjust_Get_Key = "Adjust_Get";
  static constexpr const char* Initialization_Key = "Initialization";
  static constexpr const char* ANALYTICS_INIT_LEVEL_START_NUM_KEY =
      "ANALYTICS_INIT_LEVEL_START_NUM";
  static constexpr const char* Adjust_Time_Key = "Adjust_Time";

 protected:
  void OnCreated() override;
  void OnAppPause(bool paused) override;
  void OnAppFocus(bool focused) override;
  void OnAppQuit() override;

 private:
  void InnerInitAdjust();
  void PlayTimeStartCheck();
  void OnAttribution(const platform::AttributionRecord& attribution);
  void PollAttribution();
  void PlayTimeEventCheck();
  void UserGroupEvent();
  void ResultEvents(const std::string& network, bool promoted);
  int PlayedTime();

  std::string callbackNetwork_;
  int callGetTimes_ = 0;
  double start_time_ = 0;
  bool m_init_ = false;
  int appPlayedTime_ = 0;
  bool m_start_ = false;

  std::vector<engine::Invocation> playTimeStartChecks_;
  engine::Invocation playTimeEventCheck_;
  engine::Invocation attributionPoll_;
};

}  // namespace Kelm
