#include "game/widgets/guide_layer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/application.h"
#include "engine/flow/task.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/core/sdk/report.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/popup.h"
#include "game/core/ui/theme.h"

namespace game {

using namespace engine;

namespace {

constexpr Color COVER = Color::Hex(0x0b0718, 0.72f);
constexpr Vec2 TIP_SIZE{940, 220};
constexpr float TIP_GAP = 60;
/// How far the plate behind the sentence reaches past its text.
constexpr Vec2 PLATE_MARGIN{44, 26};
constexpr int REPORTED_STEPS[] = {8, 9};

Task PlaceHoleLater(GuideClickEquip& step, Ref<Object> card) {
  co_await NextFrame();
  if (!card) co_return;
  step.PlaceHole(*card);
  step.SetClip();
}

}  // namespace

bool ClipMask::IsRaycastLocationValid(Vec2 screenPoint) const {
  if (!shown()) return true;
  return !ExtendsEngineAPI::Contains(object(), screenPoint);
}

void GuideStep::BuildOverlay(Object& step, std::string_view sentence) {
  step.Stretch();
  // The hole starts empty, so the cover takes every touch until the step places it.
  step.AddChild("Clip").SetSize(Vec2(0)).Add<ClipMask>();
  step.AddChild("Mask").Stretch().Add<ClipImage>(COVER);
  Object& frame = step.AddChild("Frame");
  frame.Add<Image>(&theme::UiSprite("GuideFrame")).SetCatchesPointer(false);
  frame.SetActive(false);
  // The sentence stands on a plate of its own, so that it reads clearly over whatever the cover
  // dims below it.
  step.AddChild("TipPlate")
      .SetAnchor({0.5f, 0.5f})
      .Add<Image>(&theme::UiSprite("Toast"))
      .SetCatchesPointer(false);
  TextStyle style = theme::Text(56);
  style.wrap = true;
  step.AddChild("Tip").SetAnchor({0.5f, 0.5f}).SetSize(TIP_SIZE).Add<Label>(sentence, style);
  FitPlate(step);
}

void GuideStep::FitPlate(Object& step) {
  Object* tip = step.Find("Tip");
  Object* plate = step.Find("TipPlate");
  if (!tip || !plate) return;
  const Vec2 text = glm::min(tip->Get<Label>().PreferredSize(), tip->size());
  plate->SetSize(text + 2.0f * PLATE_MARGIN);
  plate->SetAnchoredPosition(tip->anchoredPosition());
}

void GuideStep::OnFrame() {
  if (!placedOn_) return;
  const Rect now = ScreenRect(*placedOn_);
  constexpr float MOVED = 0.5f;
  if (glm::any(glm::greaterThan(glm::abs(now.min - placedAt_.min), Vec2(MOVED))) ||
      glm::any(glm::greaterThan(glm::abs(now.max - placedAt_.max), Vec2(MOVED))))
    PlaceHole(*placedOn_);
}

void GuideStep::OnShown() {
  if (chooseSentence) SetSentence(chooseSentence());
}

void GuideStep::SetSentence(std::string_view sentence) {
  Object* tip = object().Find("Tip");
  if (!tip) return;
  tip->Get<Label>().SetText(sentence);
  FitPlate(object());
  if (placedOn_) PlaceTipBeside(object().LocalToWorld().Inverse().Bounds(placedAt_));
}

void GuideStep::OnHidden() {
  for (const Ref<ScrollView>& scroll : held_)
    if (scroll) scroll->SetEnabled(true);
  held_.clear();
}

void GuideStep::HoldScrolling(const Object& target) {
  for (Object* above = target.parent(); above; above = above->parent()) {
    auto* scroll = above->TryGet<ScrollView>();
    if (!scroll || !scroll->enabled()) continue;
    BringIntoView(*scroll, target);
    scroll->SetEnabled(false);
    held_.emplace_back(*scroll);
  }
}

void GuideStep::BringIntoView(ScrollView& scroll, const Object& target) const {
  // A fixed scroll position shows the target only while the cards above it keep their heights; a
  // target cut off by the view could not be touched in full, and the view is held still next.
  const Object& view = scroll.object();
  const Rect shown = view.LocalToWorld().Bounds(view.rect());
  const Rect wanted = ScreenRect(target);
  const float margin = FRAME_MARGIN + holePadding.y;
  float down = 0;
  if (wanted.max.y + margin > shown.max.y) {
    down = wanted.max.y + margin - shown.max.y;
  } else if (wanted.min.y - margin < shown.min.y) {
    down = wanted.min.y - margin - shown.min.y;
  }
  const float range = scroll.content().size().y - view.size().y;
  if (down == 0 || range <= 0 || shown.size().y <= 0) return;
  const float perUnit = shown.size().y / view.size().y;
  scroll.SetVerticalPosition(
      std::clamp(scroll.verticalPosition() + down / perUnit / range, 0.0f, 1.0f));
}

void GuideStep::OnStarted() {
  if (hole) PlaceHole(*hole);
  SetClip();
}

void GuideStep::SetClip() {
  Object& hole = clip();
  Object* mask = object().Find("Mask");
  if (!mask || mask->parent() == &hole) return;
  mask->SetParent(&hole, Object::Keep::World);
  CoverScreen();
}

void GuideStep::CoverScreen() {
  Object* mask = clip().Find("Mask");
  if (!mask) return;
  // Under the hole the cover no longer stretches with its parent: it is given the screen itself.
  const Rect screen = object().LocalToWorld().Bounds(object().rect());
  mask->SetAnchor({0.5f, 0.5f}).SetPivot({0.5f, 0.5f}).SetSize(object().rect().size());
  mask->SetWorldPosition(screen.center());
}

Rect GuideStep::ScreenRect(const Object& target) {
  // A popup that is still popping open gets the hole of its full size.
  return target.UnscaledWorldBounds();
}

void GuideStep::PlaceHole(const Object& target) {
  placedOn_ = const_cast<Object*>(&target);
  if (object().activeInHierarchy()) HoldScrolling(target);
  placedAt_ = ScreenRect(target);
  const Rect world{placedAt_.min - holePadding, placedAt_.max + holePadding};
  const Rect local = object().LocalToWorld().Inverse().Bounds(world);
  Object& hole = clip();
  hole.SetPivot({0.5f, 0.5f}).SetSize(local.size());
  hole.SetWorldPosition(world.center());
  // Once the cover hangs under the hole it keeps covering the whole screen.
  CoverScreen();
  if (Object* frame = object().Find("Frame")) {
    frame->SetActive(true);
    frame->SetPivot({0.5f, 0.5f}).SetSize(local.size() + Vec2(2 * FRAME_MARGIN));
    frame->SetWorldPosition(world.center());
  }
  PlaceTipBeside(local);
}

void GuideStep::PlaceTipBeside(const Rect& holeRect) {
  Object* tip = object().Find("Tip");
  if (!tip) return;
  // The sentence stands close to the hole, in the larger of the bands above and below it.
  const Rect screen = object().rect();
  float half = TIP_SIZE.y / 2;
  Rect clear = holeRect;
  std::optional<bool> side;  // Above, when the sentence keeps something clear.
  Object* plate = object().Find("TipPlate");
  if (keepClear && plate) {
    // Beyond what it keeps clear, on the side of the hole where it fits, the sentence takes a
    // band as narrow as its plate; where it fits on neither side, only the hole is kept clear.
    const Rect kept = object().LocalToWorld().Inverse().Bounds(ScreenRect(*keepClear));
    const Rect both{glm::min(clear.min, kept.min), glm::max(clear.max, kept.max)};
    const float plateHalf = plate->size().y / 2;
    const bool fitsAbove = screen.max.y - both.max.y >= 2 * plateHalf + TIP_GAP;
    const bool fitsBelow = both.min.y - screen.min.y >= 2 * plateHalf + TIP_GAP;
    const bool holeAbove = holeRect.center().y >= kept.center().y;
    if (fitsAbove || fitsBelow) {
      clear = both;
      half = plateHalf;
      side = fitsAbove && (holeAbove || !fitsBelow);
    }
  }
  const float above = screen.max.y - clear.max.y;
  const float below = clear.min.y - screen.min.y;
  if (tipInside && std::max(above, below) < 2 * half + TIP_GAP) {
    tip->SetAnchoredPosition(*tipInside);
    FitPlate(object());
    return;
  }
  float y = 0;
  if (side.value_or(above >= below)) {
    y = std::min(clear.max.y + TIP_GAP + half, clear.max.y + above / 2);
  } else {
    y = std::max(clear.min.y - TIP_GAP - half, clear.min.y - below / 2);
  }
  tip->SetAnchoredPosition({0, y - screen.center().y});
  FitPlate(object());
}

GuideLayer* GuideStep::layer() const {
  Object* parent = object().parent();
  return parent ? parent->TryGet<GuideLayer>() : nullptr;
}

void GuideStep::Advance() const {
  if (GuideLayer* guide = layer()) guide->NextStep();
}

GuideLayer& GuideLayer::Build(Object& layer) {
  layer.Stretch();
  return layer.Add<GuideLayer>();
}

Object& GuideLayer::AddStep(std::string name) {
  Object& added = object().AddChild(std::move(name));
  added.SetActive(false);
  return added;
}

void GuideLayer::NextStep() {
  const int count = static_cast<int>(steps.size());
  if (step >= 0 && step < count && steps[static_cast<size_t>(step)])
    steps[static_cast<size_t>(step)]->object().SetActive(false);
  ++step;
  if (step < count) {
    if (steps[static_cast<size_t>(step)])
      steps[static_cast<size_t>(step)]->object().SetActive(true);
  } else {
    object().SetActive(false);
  }
}

GuideStep& GuideLayer::GetStep(int index) const {
  if (index < 1 || index > static_cast<int>(steps.size()) || !steps[static_cast<size_t>(index - 1)])
    throw std::out_of_range("no such tutorial step");
  return *steps[static_cast<size_t>(index - 1)];
}

bool GuideLayer::running() const {
  return object().active() && step >= 0 && step < static_cast<int>(steps.size());
}

void GuideLayer::Finish() {
  if (running() && steps[static_cast<size_t>(step)])
    steps[static_cast<size_t>(step)]->object().SetActive(false);
  step = static_cast<int>(steps.size());
  object().SetActive(false);
}

void GuideChestStep::OnStarted() {
  if (target) PlaceHole(*target);
  SetClip();
}

void GuideChestStep::OnFrame() {
  GuideStep::OnFrame();
  if (target && Input::releasedThisFrame() &&
      ExtendsEngineAPI::Contains(*target, Input::position()))
    Advance();
}

void GuideClickButton::OnStarted() {
  if (target) {
    // Added beside the button's own action, which still runs; it outlives the step, until the
    // button is bound anew.
    ExtendsEngineAPI::AddClickListener(*target, *this, [this] { OnClick(); });
    if (setClip) PlaceHole(target->object());
  }
  // Without its own placement the hole goes where the scene points it.
  if ((!target || !setClip) && hole) PlaceHole(*hole);
  SetClip();
}

void GuideClickButton::OnClick() {
  for (int reported : REPORTED_STEPS)
    if (step == reported) Report::Guide(step);
  Advance();
}

void GuideClickEquip::SetTarget(Object& card) { PlaceHoleLater(*this, &card); }

void GuideUpgradeEquip::OnStarted() {
  if (popup) {
    Ref<GuideUpgradeEquip> self = this;
    popup->onHide = [self] {
      if (!self) return;
      if (self->popup) self->popup->onHide = nullptr;
      self->Advance();
    };
  }
  GuideClickButton::OnStarted();
}

void GuideUpgradeEquip::OnClick() {
  Report::Guide(7);
  object().SetActive(false);
  Preferences& preferences = Application::preferences();
  preferences.SetInt(DONE_KEY, 1);
  preferences.Save();
}

}  // namespace game
