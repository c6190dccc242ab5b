/*
 * Turns pointer events on the bag screen into picking up, dragging and dropping equipment, loose
 * pieces of bag and the bag itself. A press sets dragItem, a drag works out dragOverCells and
 * dragOverValid, and the release places, merges or returns the item by them before Clear ends the
 * drag. Taking a piece of bag from the shelf switches to the enlarged mode, and StopEnlarge joins
 * the laid pieces and leaves it. While an advertisement is awaited, waitingForAd_ turns the
 * pointer handlers away and the drop's state is kept.
 */
#include "game/bag/bag_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/flow/sequence.h"
#include "engine/scene/scenes.h"
#include "game/bag/bag_cell.h"
#include "game/bag/bag_container.h"
#include "game/bag/bag_equip.h"
#include "game/bag/bag_host.h"
#include "game/bag/bag_storage.h"
#include "game/core/profile/player.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"

namespace game {

using namespace engine;

// Adding DELT2MIN counts from the grid's low corner. Floor matters just outside it: -0.2 of a cell
// gives -1, off the grid, where a plain cast would give 0.
std::pair<int, int> BagPanel::Point2XY(Vec2 point) {
  return {static_cast<int>(std::floor((point.x + DELT2MIN.x) / CELLWIDTH)),
          static_cast<int>(std::floor((point.y + DELT2MIN.y) / CELLHEIGHT))};
}

Vec2 BagPanel::CellCenter(int x, int y) {
  // A negative y means that x is a cell index.
  if (y < 0) std::tie(x, y) = Index2XY(x);
  return {(static_cast<float>(x) + 0.5f) * CELLWIDTH - DELT2MIN.x,
          (static_cast<float>(y) + 0.5f) * CELLHEIGHT - DELT2MIN.y};
}

// The column checks keep a step from wrapping into the next row: index 5 starts the second row, so
// index 4, the end of the first, is not its neighbour.
void BagPanel::WalkNearCell(int index, const std::function<void(int)>& visit) {
  const auto [x, y] = Index2XY(index);
  if (x >= 1) visit(index - 1);
  if (x <= MX - 2) visit(index + 1);
  if (y >= 1) visit(index - MX);
  if (y <= MY - 2) visit(index + MX);
}

void BagPanel::OnCreated() {
  storagePosition = storage->object().localPosition();
  // Looked up by grid index later on, so the scene has to hold them in that order.
  cells = cellsRoot->object().FindAllBelow<BagCell>();
  if (auto* done = enlargeButton->TryGet<Button>()) {
    ExtendsEngineAPI::SetClickListener(*done, [this] { StopEnlarge(); });
  }
}

void BagPanel::OnStarted() {
  container->ResetCells({std::begin(START_CELLS), std::end(START_CELLS)});
  // Minus the centre of the bag's rectangle brings the middle of its cells to the middle of the
  // view. The cells have to be set first, as the rectangle follows from them.
  container->root().SetLocalPosition(-container->activeRect().center());
  bg->SetSize(CurrentBgSize());
  if (view) view->SetScale(ViewScale(CurrentBgSize()));
  if (Object* found = Scenes::Find("Canvas")) {
    // BagHost is a plain interface, so the reference is kept to its component and host() casts it
    // back at each use. Without a host, calls meant for it are skipped.
    if (auto* bagHost = found->TryGet<BagHost>()) canvas_ = dynamic_cast<Component*>(bagHost);
  }
  partTotalWeight = 0;
  for (const BagPartTemplate::Setup& setup : partTemplates) partTotalWeight += setup.weight;
  heroStar_ = Player::inst().GetHero(1).star;
  if (heroStar_ >= 1) SetInitPouch();
}

BagHost* BagPanel::host() const { return dynamic_cast<BagHost*>(canvas_.get()); }

void BagPanel::PlayAudio(GameAudioType type) const {
  if (BagHost* bagHost = host()) bagHost->PlayAudio(type);
}

void BagPanel::UpdateHeroHealth() const {
  if (BagHost* bagHost = host()) bagHost->UpdateHeroHealth(container->equips);
}

void BagPanel::SetInitPouch() {
  BagEquip& pouch = NewEquip(POUCH_ID, 2, {0, 0});
  const int cell[] = {POUCH_START_CELL};
  container->SetEquip(pouch, {std::begin(cell), std::end(cell)});
}

BagEquip& BagPanel::NewEquip(int sid, int lv, Vec2 position) {
  BagEquip& equip = object().Instantiate(equipTemplate).Get<BagEquip>();
  // The id marks the piece's cells in the bag's states, so no two pieces may share one.
  equip.Init(nextEquipId++, sid, lv);
  equip.object().SetLocalPosition(position);
  return equip;
}

BagPart& BagPanel::NewPart(const BagPartTemplate::Setup& setup, Vec2 position) {
  BagPart& part = object().Instantiate(BagPartTemplate::Build(setup)).Get<BagPartTemplate>();
  part.object().SetLocalPosition(position);
  return part;
}

void BagPanel::OnPointerDown(Vec2 screenPoint) {
  // The cells a paid piece of bag was dropped on stay its own until the advertisement answers.
  if (waitingForAd_ || dragItem) return;
  BagItem* picked = container->PickUp(screenPoint, enlarge);
  if (picked) {
    // A piece of bag may still be sliding onto its cells; from now on it follows the pointer.
    if (enlarge) KillTweens(picked->object());
    UpdateHeroHealth();
  } else {
    picked = storage->PickUp(screenPoint, enlarge);
    // In the hand a piece takes the scale of the bag that it is dragged to.
    if (picked && view) picked->object().SetParent(view.get(), Object::Keep::World);
    if (picked && !enlarge && dynamic_cast<BagPart*>(picked)) StartEnlarge();
  }
  dragItem = picked;
  if (!picked) return;
  // The bag and the piece in the hand stand in front of the shelf's pieces.
  if (view) view->BringToFront();
  if (auto* part = dynamic_cast<BagPart*>(picked)) part->SetHeld(true);
  PlayAudio(GameAudioType::bag_pickup);
  // The grab point is kept in the item's own space, where it stays true while SetPicked changes
  // the scale.
  dragDelt = picked->object().WorldToLocal(screenPoint);
  // Works out the cells under the item at once, so that a release without any movement finds them
  // ready.
  OnDrag(screenPoint);
}

void BagPanel::OnDrag(Vec2 screenPoint) {
  if (!dragItem || waitingForAd_) return;
  Object& item = dragItem->object();
  // The item's local position is its origin in the bag's view; the grab offset is in its own space.
  const Object* space = item.parent() ? item.parent() : &object();
  const Vec2 pointer = space->WorldToLocal(screenPoint);
  // Grabbed 40 to the right of its origin, an item at scale 0.5 has its origin 20 to the left of
  // the pointer, and at full scale 40.
  item.SetLocalPosition(pointer - dragDelt * item.scale());
  SetDragOverCell();
  auto* equip = dynamic_cast<BagEquip*>(dragItem.get());
  if (!equip) return;
  const bool glove = equip->sid == GLOVE_ID && checkGlove;
  const bool hat = equip->sid == HAT_ID && checkHat;
  if (!glove && !hat) return;
  if (dragOverValid) {
    container->SetNearEquipArrowUp(dragOverCells,
                                   glove ? cfg::EEquipType::PHYSICS : cfg::EEquipType::MAGIC);
  } else {
    container->HideNearArrowUp();
  }
}

std::pair<int, int> BagPanel::DragItemOriginCell() const {
  return BagItemOriginCell(*dragItem, container->activeRect().center());
}

// Gives the grid cell under the shape's origin cell. Outside the enlarged mode the bag is shifted
// by minus its rectangle's centre, so that centre, passed as containerPosition, is added to get
// back to grid coordinates; enlarged, the bag stands at zero. An offset of -0.5 in x then steps
// half a cell left from the visual centre.
std::pair<int, int> BagPanel::BagItemOriginCell(const BagItem& item, Vec2 containerPosition) const {
  const Vec2 center = enlarge ? item.CenterOfView() : containerPosition + item.CenterOfView();
  return Point2XY(center + item.minDelt2Center * CELLSIZE);
}

void BagPanel::SetDragOverCell() {
  ClearDragOverCellState();
  if (!dragItem) return;
  // One unfit cell spoils the drop, but the loop goes on so that the fitting cells can still show
  // the error. dragOverCells therefore covers the whole shape only while this stays true.
  dragOverValid = true;
  const auto [x0, y0] = DragItemOriginCell();
  for (const glm::ivec2& delt : dragItem->blockDelts) {
    const int x = x0 + delt.x;
    const int y = y0 + delt.y;
    if (!XYValid(x, y)) {
      dragOverValid = false;
      continue;
    }
    const int index = XY2Index(x, y);
    // Equipment goes on bag cells; a piece of bag goes where there is no bag.
    if (enlarge == container->CellValid(index)) {
      dragOverValid = false;
      continue;
    }
    dragOverCells.push_back(index);
  }
  SetOverCellColor();
}

void BagPanel::SetOverCellColor() {
  for (int index : dragOverCells) {
    if (enlarge) {
      BagCell& cell = *cells.at(static_cast<size_t>(index));
      dragOverValid ? cell.SetCorrect() : cell.SetError();
    } else {
      dragOverValid ? container->SetCellCorrect(index) : container->SetCellError(index);
    }
  }
}

// Has to run in the mode in which the cells were coloured, since enlarge chooses between the
// grid's cells and the bag's own. StopEnlarge keeps to this by refusing to run during a drag.
void BagPanel::ClearDragOverCellState() {
  dragOverValid = false;
  for (int index : dragOverCells) {
    if (enlarge) {
      cells.at(static_cast<size_t>(index))->SetNormal();
    } else {
      container->SetCellNormal(index);
    }
  }
  dragOverCells.clear();
}

void BagPanel::OnPointerUp(bool dragging, Vec2 screenPoint) {
  if (!dragItem || waitingForAd_) return;
  BagItem& item = *dragItem;
  // Read first, because the drop may move the item or destroy it.
  const Vec2 effectPosition = item.object().worldPosition();
  bool merged = false;
  auto* equip = dynamic_cast<BagEquip*>(&item);
  auto* part = dynamic_cast<BagPart*>(&item);
  if (!dragOverValid) {
    // With no fitting cells, a piece of bag that the container holds goes back to it, equipment
    // may merge with an equal piece on the shelf, and the rest returns to the shelf.
    if (enlarge && part && container->ContainsPart(*part)) {
      container->RecoverPart(*part);
    } else if (equip && storage->CheckMergeEquip(*equip)) {
      merged = true;
      item.object().Destroy();
    } else {
      storage->PutItem(item);
    }
  } else if (enlarge && part) {
    auto* offered = dynamic_cast<BagPartTemplate*>(part);
    if (offered && offered->ad) {
      // Set before the request, so that an answer given during the call can still clear it.
      // dragItem and dragOverCells stay as they are, because the callbacks finish the drop with
      // them.
      waitingForAd_ = true;
      Ref<BagPartTemplate> piece = *offered;
      auto onReward = [this, piece, dragging, effectPosition] {
        waitingForAd_ = false;
        if (!piece) return Clear(false, dragging, effectPosition);
        // Without its marker the piece takes the ordinary path on later drops and asks for no
        // second advertisement.
        piece->ad->Destroy();
        PlacementBagPart(*piece, dragOverCells);
        Clear(false, dragging, effectPosition);
      };
      auto onFail = [this, piece, dragging, effectPosition] {
        waitingForAd_ = false;
        if (piece) storage->PutItem(*piece);
        Clear(false, dragging, effectPosition);
      };
      SDK::ShowRewardedAD(SDK::KelmRVPos::RV_AddGrid, *this, onReward, onFail);
      return;
    }
    PlacementBagPart(*part, dragOverCells);
  } else if (equip) {
    container->HideNearArrowUp();
    merged = PlacementEquip(*equip, dragOverCells);
  } else {
    storage->PutItem(item);
  }
  Clear(merged, dragging, effectPosition);
  (void)screenPoint;
}

void BagPanel::Clear(bool merged, bool dragging, Vec2 effectPosition) {
  auto* equip = dynamic_cast<BagEquip*>(dragItem.get());
  const int sid = equip ? equip->sid : 0;
  const int lv = equip ? equip->lv : 0;
  if (auto* part = dynamic_cast<BagPart*>(dragItem.get())) part->SetHeld(false);
  ClearDragOverCellState();
  if (merged) bagVFX->PlayMerge(effectPosition);
  PlayAudio(merged ? GameAudioType::bag_merge : GameAudioType::bag_placement);
  // A press released without dragging asks for the piece's details, except during the tutorial.
  if (!dragging && equip && !guiding()) {
    if (BagHost* bagHost = host()) bagHost->ShowEquipDetail(sid, lv);
  }
  // OnPointerDown and StopEnlarge turn away until this is null, so every path that ends a drag has
  // to come through here.
  dragItem = nullptr;
}

bool BagPanel::PlacementEquip(BagEquip& equip, const std::vector<int>& cells) {
  bool merged = false;
  for (const Ref<BagEquip>& displaced : container->PlacementEquip(equip, cells, merged)) {
    storage->PutItem(*displaced);
  }
  // Comes after the placement, so that the health counts the pieces as they now lie.
  UpdateHeroHealth();
  return merged;
}

void BagPanel::PlacementBagPart(BagPart& part, const std::vector<int>& cells) {
  // The bag is itself a BagPart and can be dragged as one, so it is told apart by its address.
  if (&part == container.get()) {
    container->PlacementSelf(cells);
  } else {
    container->PlacementOtherPart(part, cells);
  }
}

// Switches the mode at once; StartEnlarge and StopEnlarge add the movement around it.
void BagPanel::SetEnlarge(bool enable) {
  enlarge = enable;
  enlargeButton->SetActive(enable);
  groupButton->SetActive(!enable);
  storage->SetEnlarge(enable);
  container->SetEnlarge(enable);
}

void BagPanel::ScaleViewTo(Vec2 bgSize) {
  if (!view) return;
  KillTweens(*view);
  Sequence(*view).ScaleTo(ViewScale(bgSize), enlarge_animtime);
}

void BagPanel::StartEnlarge() {
  SetEnlarge(true);
  ScaleViewTo(FullBgSize());
  // A bag that spans the grid needs no sliding or resizing, so the grid just fades in.
  if (container->maxExtend()) {
    KillTweens(cellsRoot->object());
    Sequence(cellsRoot->object()).FadeTo(*cellsRoot, 1, enlarge_animtime);
    return;
  }
  KillTweens(*bg);
  KillTweens(container->object());
  // Zero is where BagItemOriginCell takes the bag to be in the enlarged mode.
  Sequence(container->object()).MoveTo({0, 0}, enlarge_animtime);
  Ref<CanvasGroup> grid = cellsRoot;
  // The grid shows only once the background has grown to hold it.
  Sequence(*bg).ResizeTo(FullBgSize(), enlarge_animtime).Call([grid] {
    if (grid) grid->SetAlpha(1);
  });
}

void BagPanel::StopEnlarge() {
  // A drop that waits for its advertisement, or a piece still in the hand, ends first.
  if (waitingForAd_ || dragItem) return;
  // Joined pieces change the bag's rectangle and perhaps its full extent, which the steps below
  // read, so this comes first.
  MergeParts();
  SetEnlarge(false);
  // Position, background and scale keep the targets of the enlarged mode, which suit a bag of full
  // extent.
  if (container->maxExtend()) {
    KillTweens(cellsRoot->object());
    Sequence(cellsRoot->object()).FadeTo(*cellsRoot, 0, enlarge_animtime);
    return;
  }
  // Also drops StartEnlarge's call if it is still pending, which would show the grid again after
  // the bag has shrunk.
  KillTweens(*bg);
  KillTweens(container->object());
  cellsRoot->SetAlpha(0);
  Sequence(container->object()).MoveTo(-container->activeRect().center(), enlarge_animtime);
  Sequence(*bg).ResizeTo(CurrentBgSize(), enlarge_animtime);
  ScaleViewTo(CurrentBgSize());
}

void BagPanel::MergeParts() {
  std::vector<Ref<BagPart>> failed;
  if (!container->MergeOtherParts(failed)) return;
  // Pieces that touch neither the bag nor a joined piece go back to the shelf.
  for (const Ref<BagPart>& part : failed) storage->PutItem(*part);
}

std::vector<BagEquipEntry> BagPanel::GetEquipsInBag() const { return container->GetEquips(); }
std::vector<int> BagPanel::GetEquipsNearGlove() const { return container->GetNearGloveEquips(); }
std::vector<int> BagPanel::GetEquipsNearHat() const { return container->GetNearHatEquips(); }

Vec2 BagPanel::FullBgSize() const { return GetBgSize(container->fullSize()); }

// The largest scale up to VIEW_SCALE at which the background fits VIEW_ROOM both ways: one twice
// as wide as the room gets at most 0.5. The lower bound of 1 avoids dividing by zero for an empty
// size.
float BagPanel::ViewScale(Vec2 bgSize) {
  const Vec2 fits = VIEW_ROOM / glm::max(bgSize, Vec2(1));
  return std::min({VIEW_SCALE, fits.x, fits.y});
}
Vec2 BagPanel::CurrentBgSize() const { return GetBgSize(container->activeRect().size()); }

}  // namespace game
