/*
 * Groups item types and maps them to equipment qualities and back.
 */
#include "game/core/profile/game_item.h"

namespace game {

// Hero fragments are fragments but not equipment, so Player::FillRewards leaves them as they are.
bool GameItem::IsFrag() const { return IsEquip() || type == HERO_FRAGMENTS; }

bool GameItem::IsEquip() const {
  return type == GREEN_FRAGMENTS || type == BLUE_FRAGMENTS || type == PURPLE_FRAGMENTS;
}

int GameItem::GetQualityEquipType(cfg::EQuality quality) {
  switch (quality) {
    case cfg::EQuality::GREEN:
      return GREEN_FRAGMENTS;
    case cfg::EQuality::BLUE:
      return BLUE_FRAGMENTS;
    default:
      return PURPLE_FRAGMENTS;
  }
}

// Not a full inverse of GetQualityEquipType: hero fragments give blue, and blue gives type 6.
cfg::EQuality GameItem::GetItemQuality(int type) {
  switch (type) {
    case BLUE_FRAGMENTS:
    case HERO_FRAGMENTS:
      return cfg::EQuality::BLUE;
    case PURPLE_FRAGMENTS:
      return cfg::EQuality::PURPLE;
    default:
      return cfg::EQuality::GREEN;
  }
}

}  // namespace game
