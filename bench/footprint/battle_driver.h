#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Window;

namespace engine {
class Object;
}

namespace game {
class BagEquip;
class BagPanel;
}  // namespace game

namespace bench {

/// Plays the game in its real window as a player would, by clicks and drags that it posts to the
/// window's event queue: from the first scene into the first chapter's battle, where it drags the
/// shelf's equipment into the bag (onto an equal piece to merge, and through the bag tutorial's
/// refill) and fights for a few seconds, then "Give Up" back to the menu and
/// "Start" into the next battle, as many times as asked. It looks
/// at the scene after each presented frame, and ends the run by the signal a user would send.
class BattleDriver {
 public:
  struct Plan {
    /// None only measures the first frame.
    int battles = 1;
    /// Real seconds of fight in each battle before it gives up.
    double fightSeconds = 5;
  };

  BattleDriver(Plan plan, int64_t sinceNs);

  /// Runs on the main thread right after each frame has been presented.
  void OnPresent(SDL_Window* window);

  /// Milliseconds from the start of the process to the first present.
  double firstFrameMs = 0;
  glm::ivec2 windowSize{0};
  /// The peak resident memory, read after each battle's fight, in KiB.
  std::vector<int64_t> peakInBattleKib;
  /// The resident memory in the menu after each battle, once it has settled, in KiB.
  std::vector<int64_t> menuRssKib;
  /// Empty unless the game got stuck, or left the way that was planned.
  std::string failure;

 private:
  enum class Step { ToBag, Fighting, Leaving, InMenu, Done };
  using Clock = std::chrono::steady_clock;

  void Act(Clock::time_point now);
  void Tap(const engine::Object& object, Clock::time_point now);
  void Drag(engine::Vec2 from, engine::Vec2 to, Clock::time_point now);
  /// Places one piece of the shelf in the bag; false when there is none left to try.
  bool PlaceFromShelf(game::BagPanel& bag, Clock::time_point now);
  glm::ivec2 PixelOf(engine::Vec2 point) const;
  void Post(uint32_t type, glm::ivec2 pixel);
  void Enter(Step step, Clock::time_point now);
  void Finish(std::string failure);

  Plan plan_;
  int64_t sinceNs_;
  uint32_t windowId_ = 0;
  Step step_ = Step::ToBag;
  Clock::time_point stepStart_;
  Clock::time_point quietUntil_;
  /// Pointer events still to come, a frame's worth each.
  std::deque<std::vector<std::pair<uint32_t, glm::ivec2>>> pending_;
  /// The next cell of the bag that a piece of the shelf is dragged to, in this battle.
  int nextCell_ = 0;
  /// The pieces of the bag that a piece of the shelf was dropped on to merge, in this bag phase.
  std::vector<const game::BagEquip*> mergedOnto_;
};

}  // namespace bench
