#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/core/audio/game_audio_type.h"

namespace game {

class BagEquip;

/// What the bag screen needs of the battle scene that shows it. The battle scene's controller
/// implements it, on the scene object named "Canvas".
class BagHost {
 public:
  virtual void PlayAudio(GameAudioType type) = 0;
  /// Shows the health the hero would have with these pieces in the bag.
  virtual void UpdateHeroHealth(const std::vector<engine::Ref<BagEquip>>& equips) = 0;
  virtual void ShowEquipDetail(int sid, int mlv) = 0;
  /// Offers that the battle's skills add to every automatic refill.
  virtual int AutoRefreshCountAdd() const = 0;

 protected:
  virtual ~BagHost() = default;
};

}  // namespace game
