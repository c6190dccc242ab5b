/*
 * Holds the geometry that draggable things on the bag screen share, and builds the loose pieces of
 * bag. Init derives the centre offset and the span from a shape's cell offsets; the panel uses the
 * offset to find the grid cells under an item. BagPartTemplate::Build returns a recipe that makes
 * the cell images and stores the kind of piece, from which OnCreated then runs Init.
 */
#include "game/bag/bag_item.h"

#include <algorithm>
#include <limits>

#include "engine/flow/sequence.h"
#include "game/bag/bag_panel.h"
#include "game/core/sdk/report.h"
#include "game/core/ui/theme.h"

namespace game {

using namespace engine;

namespace {

constexpr float PICK_TURN_SECONDS = 0.1f;
/// A loose piece's cells overlap by their outlines.
constexpr const char* PIECE_SPRITE = "Bag_Piece";
constexpr Vec2 AD_MARKER_SIZE{96, 96};

}  // namespace

void BagItem::Init(const BlockShape& shape) {
  blockDelts = shape;
  minDelt2Center = BagBlock::MinCellDeltToCenter(shape);
  // The span is the largest offset plus one, counted from the origin cell: (0,0), (1,0) and (1,1)
  // give 2 by 2. A negative offset would not widen it.
  glm::ivec2 most{0};
  for (const glm::ivec2& delt : shape) most = glm::max(most, delt);
  cellWidth = most.x + 1;
  cellHeight = most.y + 1;
}

Vec2 BagItem::CenterOfView() const { return object().localPosition(); }

// Cells 0, 1 and 5 form an L, whose middle is that of its 2 by 2 box and not the average of the
// three centres. Without cells the limits would be left in low and high, so zero is given.
Vec2 BagItem::CenterOfCell() const {
  Vec2 low{std::numeric_limits<float>::max()};
  Vec2 high{std::numeric_limits<float>::lowest()};
  for (int index : cellIndexList) {
    const Vec2 center = BagPanel::CellCenter(index);
    low = glm::min(low, center);
    high = glm::max(high, center);
  }
  return cellIndexList.empty() ? Vec2{0} : (low + high) * 0.5f;
}

bool BagItem::CheckTouchIn(Vec2) const { return false; }

void BagItem::SetPicked() {
  object().BringToFront();
  KillTweens(object());
  // Two sequences, so that the turn and the growth run together and not one after the other.
  Sequence(object()).RotateTo(0, PICK_TURN_SECONDS);
  // A piece that the shelf shrank grows back to the size of the bag's cells in the hand.
  Sequence(object()).ScaleTo(1, PICK_TURN_SECONDS);
}

bool BagPart::CheckTouchIn(Vec2 screenPoint) const {
  return std::ranges::any_of(icons, [&](const Ref<Image>& icon) {
    // Testing in each image's own space leaves out the gaps of the shape and allows for the
    // piece's scale.
    return icon && BagPanel::CELLRECT.Contains(icon->object().WorldToLocal(screenPoint));
  });
}

void BagPart::SetHeld(bool held) {
  for (const Ref<Image>& icon : icons) {
    if (icon) icon->SetColor({1, 1, 1, held ? HELD_ALPHA : 1});
  }
}

Template BagPartTemplate::Build(const Setup& setup) {
  // The setup is captured by value, so the recipe doesn't depend on the caller's copy living on.
  return [setup](Object& piece) {
    const BlockShape& shape = BagBlock::GetBlockDelts(setup.type, setup.dir);
    glm::ivec2 most{0};
    for (const glm::ivec2& delt : shape) most = glm::max(most, delt);
    piece.SetSize(Vec2(most + 1) * BagPanel::CELLSIZE);
    BagPartTemplate& part = piece.Add<BagPartTemplate>();
    part.type = setup.type;
    part.dir = setup.dir;
    part.weight = setup.weight;
    // Cells stand around the middle of the shape's bounding box, which is where the piece is held.
    const Vec2 middle = Vec2(most) * 0.5f;
    // For two cells side by side most is (1,0) and middle (0.5,0), which puts them half a cell to
    // the left and right.
    for (const glm::ivec2& delt : shape) {
      Object& cell =
          piece.AddChild("Cell").SetLocalPosition((Vec2(delt) - middle) * BagPanel::CELLSIZE);
      Image& image = cell.Add<Image>(&theme::UiSprite(PIECE_SPRITE));
      image.SetNativeSize();
      part.icons.emplace_back(image);
    }
    if (setup.ad) {
      Object& marker = piece.AddChild("Ad").SetSize(AD_MARKER_SIZE);
      marker.Add<Image>(&theme::UiSprite("Icon_Ad")).SetCatchesPointer(false);
      part.ad = marker;
    }
  };
}

void BagPartTemplate::OnCreated() {
  Init(BagBlock::GetBlockDelts(type, dir));
  if (ad) Report::RVButtonShow(SDK::KelmRVPos::RV_AddGrid);
}

}  // namespace game
