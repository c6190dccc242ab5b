#pragma once

#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/math.h"
#include "game/core/config/records.h"
#include "game/core/profile/game_item.h"

namespace game {

class ChestOpenLayer;

/// How the shop's cards and popups reach the menu scene that holds them: its controller sits on
/// the object named "Canvas". Outside the menu, as in a scene built for one card, each of these
/// finds nothing and does nothing.
namespace menu {

enum class Sound { BuyGold, BuyGem, BuyBlueprint, BuyChest };
enum class Resource { Energy, Gold, Gem };

/// Shows the rewards on the menu's reward layer; the list is sorted in place.
void ShowRewards(std::vector<RewardItem>& rewards);
ChestOpenLayer* ChestOpening();
/// The chest popups of the menu.
void ShowChestDetail(int type);
void ShowChestLevel();
void ShowChestQuality(cfg::EQuality quality);
void Play(Sound sound);
/// Flies icons of the resource from a screen point into the resource bar.
void FlyIn(Resource resource, int amount, engine::Vec2 from);

}  // namespace menu
}  // namespace game
