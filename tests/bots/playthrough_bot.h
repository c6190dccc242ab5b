#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "tests/support/harness.h"

namespace game {
class BagEquip;
class BagItem;
class BagPanel;
class MainScene;
class WarScene;
}  // namespace game

namespace bots {

/// Something a player would call broken: an exception in the log, a screen that can't be left, a
/// wait that never ends, a chapter that can't be passed.
struct BotFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// How the bot plays; the modes leave out what a player would do, to show what the game needs.
struct PlayStyle {
  /// Places only the pieces that the bag tutorial hands out, and never refills the shelf.
  bool tutorialPiecesOnly = false;
  /// Never levels equipment or the hero up in the menu, nor buys fragments for it.
  bool noUpgrades = false;
};

/// One chapter's figures: how many battles it took, how long they lasted, and how low the hero's
/// health fell in the battle that won it (or the last one).
struct ChapterRow {
  int chapter = 0;
  int attempts = 0;
  bool passed = false;
  double minutes = 0;
  double lowestHealth = 1;
  /// The wave that the last battle reached.
  int wave = 0;
  int gold = 0;
  int equipLevels = 0;
  int heroLevel = 0;
};

/// What one equipment kind does for the cells it takes: an attacker's damage a second, or the
/// damage that a protector lets the hero take before falling, more than a hero without it.
struct KindWorth {
  int sid = 0;
  std::string name;
  int cells = 0;
  bool protects = false;
  double perCell = 0;
};

/// Plays the game from an empty data folder through the pointer alone, as a new player would: the
/// bag tutorial, then chapter after chapter, with the menu's upgrades, chests and offers between
/// battles and waits for energy when it runs out. It buys nothing and watches no advertisement.
class PlaythroughBot {
 public:
  PlaythroughBot(uint32_t seed, PlayStyle style, std::optional<std::filesystem::path> screenshots);

  /// Plays chapters 1 to `chapters`, giving each at most `attempts` battles. Throws `BotFault`.
  std::vector<ChapterRow> Play(int chapters, int attempts,
                               const std::function<void(const ChapterRow&)>& onRow);

  /// Fights a late wave with twelve cells of each kind in turn, and measures each.
  std::vector<KindWorth> MeasureKinds();

  /// Simulated seconds so far.
  double seconds() const { return frames_ * test::Harness::FRAME; }

 private:
  // The run.
  void Boot();
  void Step(int frames = 1);
  void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  /// Steps until `done`, or throws with `what` once `seconds` of simulated time have gone by.
  void WaitFor(const std::function<bool()>& done, double seconds, const std::string& what);
  void Tap(const engine::Object& object);
  void Tap(engine::Vec2 point);
  void Shot(const std::string& name);
  /// Moves the clock on and launches again, as a player who comes back later.
  void ComeBackLater(double seconds);

  // The battle.
  /// Plays one battle to its end and back to the menu; true when it was won.
  bool PlayBattle(int chapter, double& lowestHealth, int& wave);
  bool BagShown() const;
  void PlayBagPhase(int wave);
  /// Places, merges and enlarges with what the shelf holds; false when nothing was done.
  bool UseShelf();
  bool TryEquip(game::BagEquip& equip);
  bool TryMergeOnShelf();
  bool TryEnlarge();
  /// Drags an item so that its footprint's origin lies on the cell; in the bag's local terms.
  void DragTo(game::BagItem& item, glm::ivec2 origin);
  void DragToPoint(game::BagItem& item, const std::function<engine::Vec2()>& panelPoint);
  /// Answers the simulated phone's own questions (a review, notifications) as a player who says no.
  void DismissPhoneSheets();
  void CloseEquipDetail();
  /// Plays the wave out; false when it stood still and was given up.
  bool FightWave(int wave, double& lowestHealth);
  void GiveUp();
  void ChooseSkill();
  bool LeaveResult();

  // The menu.
  void WaitForMenu();
  void PlayMenu();
  void CloseOverlays();
  void FollowTutorials();
  void ClaimChests();
  void FillBagSlots();
  void UpgradeEquipment();
  void UpgradeHero();
  void BuyOffers();
  /// Drags the page it lies on until it is on the screen.
  void ScrollIntoView(const engine::Object& object);
  /// Starts the chapter from its page; false when the energy is short.
  bool StartChapter(int chapter);

  game::WarScene& war() const;
  game::BagPanel& bag() const;
  game::MainScene& menu() const;

  uint32_t seed_;
  PlayStyle style_;
  std::optional<std::filesystem::path> screenshots_;
  std::optional<test::Harness> harness_;
  int64_t frames_ = 0;
  int shots_ = 0;
  int battles_ = 0;
  bool dismissing_ = false;
  /// Shelf items that a drag could not place, so that they are not tried again this phase.
  std::vector<const game::BagItem*> skipped_;
};

}  // namespace bots
