/*
 * Finds the images that a cell is tinted through, the frame on its first child, and plays the
 * merge effect where asked.
 */
#include "game/bag/bag_cell.h"

#include "engine/anim/animator.h"

namespace game {

void BagCell::OnCreated() {
  bg = object().TryGet<engine::Image>();
  frame = object().child(0).TryGet<engine::Image>();
}

void BagVFX::PlayMerge(engine::Vec2 worldPosition) {
  object().BringToFront();
  merge->SetWorldPosition(worldPosition);
  merge->SetActive(true);
  merge->Get<engine::Animator>().Play(MERGE_STATE);
}

}  // namespace game
