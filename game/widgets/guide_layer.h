#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

namespace game {

class GuideLayer;
class Popup;

/// The hole of a tutorial step: what lies below it is cut out where it is, so the control under the
/// hole can be touched and everything else on screen is covered.
class ClipMask : public engine::InvertedMask {
 public:
  /// Whether a point on the screen hits the overlay: only outside the hole, while the mask works.
  bool IsRaycastLocationValid(engine::Vec2 screenPoint) const;
};

/// The dark cover of a tutorial step. Under a `ClipMask` it covers everything but the hole.
class ClipImage : public engine::Image {
 public:
  explicit ClipImage(engine::Color color) : Image(color) {}
};

/// One step of a tutorial: a full-screen object whose child "Mask" darkens the screen and whose
/// child "Clip" cuts the hole over the control to use next. A step moves its layer on itself.
class GuideStep : public engine::Component {
 public:
  /// How far the frame stands out around the hole.
  static constexpr float FRAME_MARGIN = 24;

  /// What the hole goes over when the step's kind places none of its own; none leaves it empty.
  engine::Ref<engine::Object> hole;
  /// How much larger than its target the hole is on each side, for a target whose parts stand out
  /// of its rectangle.
  engine::Vec2 holePadding{0};
  /// Where the sentence stands, in the step's own space, when the hole leaves no band above or
  /// below it that holds the sentence; unset, it goes into the larger band all the same.
  std::optional<engine::Vec2> tipInside;
  /// What the sentence must not cover besides the hole: the panel or the group that the target
  /// belongs to, whose neighbours the player reads to decide. Unset, only the hole is kept clear.
  engine::Ref<engine::Object> keepClear;
  /// Chooses the sentence each time the step is shown, for a step whose advice depends on the
  /// state of the game; unset, the sentence it was built with stays.
  std::function<std::string()> chooseSentence;

  /// Builds the overlay of a step with its one sentence, and adds the step of type T.
  template <typename T, typename... Args>
  static T& Build(engine::Object& step, std::string_view sentence, Args&&... args) {
    BuildOverlay(step, sentence);
    return step.Add<T>(std::forward<Args>(args)...);
  }

  /// Lets the hole cut the cover. Runs once; a later call changes nothing.
  void SetClip();
  /// Places the hole over a control, at its size and on its place on the screen.
  void PlaceHole(const engine::Object& target);
  /// Puts the sentence beside a hole, given in the step's own space.
  void PlaceTipBeside(const engine::Rect& holeRect);
  /// Replaces the sentence, on a plate fitted to it.
  void SetSentence(std::string_view sentence);

  GuideLayer* layer() const;
  engine::Object& clip() const { return object().At("Clip"); }

 protected:
  void OnStarted() override;
  /// Keeps the hole on its target while the target moves, as a popup does while it pops open.
  void OnFrame() override;
  /// Takes the sentence that `chooseSentence` gives.
  void OnShown() override;
  /// Lets go of the scroll views that the step held still.
  void OnHidden() override;
  /// Moves the layer that holds this step on.
  void Advance() const;

 private:
  static void BuildOverlay(engine::Object& step, std::string_view sentence);
  /// Sizes the plate behind the sentence to its text and puts it where the sentence stands.
  static void FitPlate(engine::Object& step);
  void CoverScreen();
  /// The target's rectangle on the screen, without its own scale.
  static engine::Rect ScreenRect(const engine::Object& target);

  /// Holds still every scroll view that carries the target, so that a drag begun in the hole can't
  /// carry the target out of sight, where nothing could be touched any more.
  void HoldScrolling(const engine::Object& target);
  /// Scrolls as little as shows the whole target, with its frame, in the view.
  void BringIntoView(engine::ScrollView& scroll, const engine::Object& target) const;

  engine::Ref<engine::Object> placedOn_;
  engine::Rect placedAt_;
  std::vector<engine::Ref<engine::ScrollView>> held_;
};

/// Shows the steps of one tutorial one at a time, in order; after the last one it hides itself.
class GuideLayer : public engine::Component {
 public:
  std::vector<engine::Ref<GuideStep>> steps;
  /// The step on show; -1 before the first and the number of steps or more once finished.
  int step = -1;

  /// An empty layer over the screen, hidden until a tutorial starts it.
  static GuideLayer& Build(engine::Object& layer);
  /// Adds the object of a new step, hidden until the layer shows it.
  engine::Object& AddStep(std::string name);

  void NextStep();
  /// 1-based: `GetStep(1)` is the first step. Throws outside 1 .. number of steps.
  GuideStep& GetStep(int index) const;
  /// Whether a step is on show.
  bool running() const;
  /// Ends the tutorial where it stands.
  void Finish();
};

/// Moves on once the primary pointer is let go inside a rectangle of the screen.
class GuideChestStep : public GuideStep {
 public:
  engine::Ref<engine::Object> target;

 protected:
  void OnStarted() override;
  void OnFrame() override;
};

/// Moves on when a button is pressed; the button does what it always does as well.
class GuideClickButton : public GuideStep {
 public:
  /// The tutorial's step number; 8 and 9 are reported.
  int step = 0;
  engine::Ref<engine::Button> target;
  /// Whether the hole goes over `target`; otherwise it goes over `hole`.
  bool setClip = true;

  virtual void OnClick();

 protected:
  void OnStarted() override;
};

/// Points at an equipment card that the page makes at run time.
class GuideClickEquip : public GuideStep {
 public:
  /// Places the hole over the card once it has its layout, a frame later.
  void SetTarget(engine::Object& card);

 protected:
  void OnStarted() override {}
};

/// Points at the level-up button of the equipment popup; moves on once the popup is closed.
class GuideUpgradeEquip : public GuideClickButton {
 public:
  static constexpr const char* DONE_KEY = "GuideEquipUpgrade";

  engine::Ref<Popup> popup;

  void OnClick() override;

 protected:
  void OnStarted() override;
};

}  // namespace game
