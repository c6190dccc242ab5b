/*
 * Drives the tutorial steps of the bag screen by watching the shelf: the refill step moves on once
 * the shelf holds a piece, the drag steps once it holds none. A drag step loops a finger from the
 * first piece on the shelf to the place FingerEnd gives, until a press hides it. Progress is
 * looked at in frames where the pointer is released.
 */
#include "game/bag/bag_guide.h"

#include "engine/flow/invoke.h"
#include "engine/flow/sequence.h"
#include "engine/input/input.h"
#include "game/bag/bag_container.h"
#include "game/bag/bag_equip.h"
#include "game/bag/bag_item.h"
#include "game/bag/bag_panel.h"
#include "game/bag/bag_storage.h"
#include "game/core/sdk/report.h"

namespace game {

using namespace engine;

namespace {

bool ShelfEmpty(const BagPanel& bag) {
  if (!bag.storage) return true;
  for (const Ref<BagItem>& item : bag.storage->items)
    if (item) return false;
  return true;
}

int ShelfCount(const BagPanel& bag) {
  int count = 0;
  if (bag.storage)
    for (const Ref<BagItem>& item : bag.storage->items)
      if (item) ++count;
  return count;
}

}  // namespace

void GuideClickRefresh::OnStarted() {
  // The hole keeps the size the scene gave it and goes where the refill button is.
  if (refreshButton) {
    const Vec2 at = refreshButton->worldPosition();
    clip().SetWorldPosition(at);
    if (Object* frame = object().Find("Frame")) {
      frame->SetActive(true);
      frame->SetSize(clip().size() + Vec2(2 * FRAME_MARGIN)).SetWorldPosition(at);
    }
    // Takes the hole's rectangle to world space and from there into this step's space. It has to
    // follow the move above, or the tip would stand beside the old place.
    PlaceTipBeside(
        object().LocalToWorld().Inverse().Bounds(clip().LocalToWorld().Bounds(clip().rect())));
  }
  GuideStep::OnStarted();
}

void GuideClickRefresh::OnFrame() {
  GuideStep::OnFrame();
  // A release that leaves the shelf empty changes nothing, and the next one schedules a new check.
  if (Input::releasedThisFrame()) Invoke(*this, CHECK_DELAY, [this] { CheckStorage(); });
}

void GuideClickRefresh::CheckStorage() {
  // The check may land after the layer has already moved past this step.
  if (!object().active() || !bag) return;
  if (!ShelfEmpty(*bag)) Advance();
}

void GuideDragStep::OnShown() { PlayFingerMove(); }

void GuideDragStep::OnHidden() {
  GuideStep::OnHidden();
  if (finger) KillTweens(*finger);
}

Vec2 GuideDragStep::FingerEnd() const {
  return bag && bag->container ? bag->container->object().worldPosition() : Vec2(0);
}

Vec2 GuideDragMerge::FingerEnd() const {
  if (bag && bag->container)
    for (const Ref<BagEquip>& equip : bag->container->equips)
      if (equip && equip->sid == KNIFE_ID) return equip->object().worldPosition();
  // Without a Knife in the bag the finger points at the bag itself.
  return GuideDragStep::FingerEnd();
}

void GuideDragStep::PlayFingerMove() {
  if (!finger) return;
  // Ends an earlier loop, so that two of them don't pull the finger at once.
  KillTweens(*finger);
  const BagItem* first = nullptr;
  if (bag && bag->storage)
    for (const Ref<BagItem>& item : bag->storage->items)
      if (item) {
        first = item.get();
        break;
      }
  if (!first) {
    finger->SetActive(false);
    return;
  }
  finger->SetActive(true);
  fingerStart_ = first->object().worldPosition();
  const Vec2 end = FingerEnd();
  // The loop belongs to the finger, not to this step, so its callback checks that the step still
  // exists.
  Ref<GuideDragStep> self = this;
  Sequence(*finger)
      .Call([self] {
        if (self && self->finger) self->finger->SetWorldPosition(self->fingerStart_);
      })
      .MoveWorldTo(end, FINGER_SECONDS)
      .Loop();
}

void GuideDragStep::OnFrame() {
  GuideStep::OnFrame();
  if (Input::pressedThisFrame() && finger && finger->active()) {
    KillTweens(*finger);
    finger->SetActive(false);
    return;
  }
  if (!Input::releasedThisFrame() || !bag) return;
  // Taking GuideDragToBag: two pieces left report 1, one left does nothing, and none left reports
  // 2 and moves on.
  const int left = ShelfCount(*bag);
  if (left == 2) {
    Report::Guide(twoLeft_);
  } else if (left == 0) {
    Report::Guide(done_);
    Advance();
  }
}

}  // namespace game
