#pragma once

#include <functional>
#include <string>

#include "engine/flow/invoke.h"
#include "engine/scene/component.h"
#include "engine/ui/label.h"

namespace sandbox {

/// What a full-screen test advertisement says about itself.
struct TestAd {
  /// Such as "Rewarded video" or "Interstitial".
  std::string format;
  std::string network;
  std::string placement;
  bool rewarded = false;
};

/// A full-screen test advertisement in front of everything, with a countdown. The app is paused
/// behind it, as it is behind another activity on a phone. A rewarded one grants its reward when
/// the countdown ends and may be closed before, for nothing; an interstitial can be closed once
/// its countdown has ended.
class TestAdCard : public engine::Component {
 public:
  static constexpr int COUNTDOWN_SECONDS = 3;
  /// The root's name; there is at most one at a time.
  static constexpr const char* ROOT = "SandboxAd";

  /// `onRewardEarned` runs when a rewarded countdown ends, `onClosed` when it is closed; both on
  /// the main thread.
  static TestAdCard& Show(const TestAd& ad, std::function<void()> onRewardEarned,
                          std::function<void()> onClosed);
  /// The card on screen, or null.
  static TestAdCard* Current();

  int secondsLeft() const { return secondsLeft_; }
  bool rewardEarned() const { return rewardEarned_; }
  bool closable() const { return ad_.rewarded || secondsLeft_ == 0; }
  /// As a tap on its close button: does nothing while the card can't be closed yet.
  void Close();

 protected:
  void OnStarted() override;

 private:
  static void Build(engine::Object& root, TestAdCard& card);
  void Tick();
  void ShowTimer();

  TestAd ad_;
  std::function<void()> onRewardEarned_;
  std::function<void()> onClosed_;
  engine::Ref<engine::Label> timer_;
  engine::Ref<engine::Label> status_;
  engine::Ref<engine::Object> closeButton_;
  engine::Invocation countdown_;
  int secondsLeft_ = COUNTDOWN_SECONDS;
  bool rewardEarned_ = false;
};

}  // namespace sandbox
