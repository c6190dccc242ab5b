#pragma once

#include <string>

#include "engine/flow/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/menu/shell/page.h"

namespace game {

class SweepButton;
class BattleChestReward;

/// The chapter select page, the one the menu opens on: one chapter at a time with its picture and
/// progress, arrows to the neighbouring chapters (two locked ones can be previewed), the start of
/// the chapter, the sweep of a passed one and its three wave chests.
class BattlePage : public Page {
 public:
  /// Builds the page into its object.
  static BattlePage& Build(engine::Object& page);

  static constexpr float LOCKED_TINT = 80.0f / 255.0f;

  engine::Ref<engine::Image> chapterIcon;
  engine::Ref<engine::Label> chapterTitle;
  engine::Ref<engine::Label> chapterInfo;
  engine::Ref<engine::Label> sweepEnergy;
  engine::Ref<engine::Label> startEnergy;
  engine::Ref<engine::Button> prevChapter;
  engine::Ref<engine::Button> nextChapter;
  engine::Ref<engine::Button> startButton;
  engine::Ref<SweepButton> sweepButton;
  engine::Ref<BattleChestReward> chestReward;
  int currentChapter = 0;

  void SetChapter(int chapterId);
  void PrevChapter() { SetChapter(currentChapter - 1); }
  void NextChapter() { SetChapter(currentChapter + 1); }
  void StartChapter();
  void SweepChapter();
  /// Loads the chapter's picture; it is applied only while that chapter is still the one on show,
  /// so that a slow load can't put another chapter's picture and lock on the page.
  engine::Task SetChapterIcon(int chapterId, std::string icon);

 protected:
  void OnStarted() override;

 private:
  void Sweep(int ad);
};

}  // namespace game
