#pragma once

#include "engine/core/ref.h"
#include "game/widgets/guide_layer.h"

namespace game {

class BagPanel;

/// The tutorial step that has the shelf refilled: it moves on shortly after a touch once the shelf
/// holds pieces.
class GuideClickRefresh : public GuideStep {
 public:
  static constexpr float CHECK_DELAY = 0.1f;

  engine::Ref<BagPanel> bag;
  engine::Ref<engine::Object> refreshButton;

  void CheckStorage();

 protected:
  void OnStarted() override;
  void OnFrame() override;
};

/// What the two drag steps share: a finger that slides from the shelf to where the pieces go, and
/// progress counted by the pieces left on the shelf at each release.
class GuideDragStep : public GuideStep {
 public:
  static constexpr float FINGER_SECONDS = 1.3f;

  engine::Ref<engine::Object> finger;
  engine::Ref<BagPanel> bag;

  void PlayFingerMove();

 protected:
  /// The step numbers reported with two pieces left and with none.
  GuideDragStep(int twoLeft, int done) : twoLeft_(twoLeft), done_(done) {}
  /// Where the finger slides to.
  virtual engine::Vec2 FingerEnd() const;

  void OnShown() override;
  void OnHidden() override;
  void OnFrame() override;

 private:
  int twoLeft_;
  int done_;
  engine::Vec2 fingerStart_{0};
};

/// Drag the offered pieces into the bag.
class GuideDragToBag : public GuideDragStep {
 public:
  GuideDragToBag() : GuideDragStep(1, 2) {}
};

/// Drop a piece on an equal one to merge them; the finger points at the Knife in the bag.
class GuideDragMerge : public GuideDragStep {
 public:
  static constexpr int KNIFE_ID = 102;

  GuideDragMerge() : GuideDragStep(3, 4) {}

 protected:
  engine::Vec2 FingerEnd() const override;
};

}  // namespace game
