#pragma once

#include <functional>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/profile/game_item.h"

namespace game {

class RewardContainer;

/// The panel at the end of a battle or a sweep: the victory or defeat banner over the rewards,
/// with a claim that an advertisement can double, or the revive offer with its countdown. It
/// computes nothing; the caller passes the rewards that the profile granted.
class ResultLayer : public engine::Component {
 public:
  static constexpr int DOUBLE_CLAIMS_A_DAY = 10;
  /// The first number of the revive countdown; the layer gives up a second after 0.
  static constexpr int COUNTDOWN_FROM = 8;

  /// Builds the layer, hidden, into an object that covers the screen.
  static ResultLayer& Build(engine::Object& layer);

  engine::Ref<RewardContainer> rewardContainer;
  engine::Ref<engine::Object> defeat;
  engine::Ref<engine::Object> victory;
  engine::Ref<engine::Object> claimButtons;
  engine::Ref<engine::Object> reviveButtons;
  engine::Ref<engine::Object> rewardRoot;

  std::function<void()> onRevive;
  std::function<void()> onClose;
  std::function<void()> onGiveUp;

  void ShowVictory(int chapterId, std::vector<RewardItem> rewards);
  void ShowDefeat(int chapterId, std::vector<RewardItem> rewards, bool revive);
  /// Hides the layer and forgets `onGiveUp`.
  void Hide();

  /// The rewards on show; a double claim doubles them in place.
  const std::vector<RewardItem>& rewards() const { return rewards_; }

 protected:
  void OnCreated() override;

 private:
  /// Sizes the rewards' panel to the rows that `count` tiles take, and puts the buttons below it.
  void FitRewards(int count);
  void SetClaim();
  void PlaceClaimButtons();
  void SetRevive();
  void DoubleClaim();
  void GiveUp();
  void Continue();
  void Close();
  engine::Label& CountDown() const;
  bool victoryShown() const { return victory && victory->active(); }

  int chapterId_ = 0;
  std::vector<RewardItem> rewards_;
};

}  // namespace game
