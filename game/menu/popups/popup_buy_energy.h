#pragma once

#include "engine/audio/audio_device.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/ui/popup.h"

namespace game {

/// Sells energy, a few times a day: 15 for gems, or 10 for an advertisement.
class PopupBuyEnergy : public Popup {
 public:
  static constexpr int GEM_ENERGY = 15;
  static constexpr int GEM_PRICE = 150;
  static constexpr int GEM_LIMIT = 3;
  static constexpr int AD_ENERGY = 10;
  static constexpr int AD_LIMIT = 5;

  static PopupBuyEnergy& Build(engine::Object& popup);

  // The gem offer, then the advertisement offer.
  engine::Ref<engine::Label> amount1;
  engine::Ref<engine::Label> count1;
  engine::Ref<engine::Label> price1;
  engine::Ref<engine::Label> amount2;
  engine::Ref<engine::Label> count2;
  engine::Ref<engine::Button> withGem;
  engine::Ref<engine::Button> withAD;
  /// Where the energy of each offer flies from.
  engine::Ref<engine::Object> spawner1;
  engine::Ref<engine::Object> spawner2;
  const engine::AudioClip* buyEnergyAudio = nullptr;

  /// Shows what is left of today's purchases.
  void SetData();
  /// 0 buys with gems, 1 with an advertisement.
  void Buy(int index);

 protected:
  void OnStarted() override;

 private:
  void Grant(int index);
};

}  // namespace game
