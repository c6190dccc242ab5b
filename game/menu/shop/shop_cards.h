#pragma once

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/profile/user_data.h"
#include "game/core/sdk/sdk.h"
#include "game/menu/shop/menu_access.h"

namespace game {

/// A card that gives a little of a currency four times a day: the first for free, the others for an
/// advertisement each. It shows the face of what the next tap costs.
class ShopFreeCard : public engine::Component {
 public:
  static constexpr int DAILY_USES = 4;

  engine::Ref<engine::Label> amount;
  engine::Ref<engine::Label> count;
  engine::Ref<engine::Object> free;
  engine::Ref<engine::Object> ad;
  engine::Ref<engine::Object> soldout;

  /// Shows today's uses and binds the card to what the next tap does.
  void SetData();
  /// Grants one use.
  void Buy();

 protected:
  /// What tells the two cards apart.
  struct Rules {
    int amount;
    int ShopData::*counter;
    SDK::KelmRVPos placement;
    menu::Resource resource;
    menu::Sound sound;
    int (*grant)();
  };
  explicit ShopFreeCard(const Rules& rules) : rules_(rules) {}

  void OnStarted() override;

 private:
  Rules rules_;
};

/// 20 gems.
class ShopFreeGem : public ShopFreeCard {
 public:
  ShopFreeGem();
};

/// 100 gold.
class ShopFreeGold : public ShopFreeCard {
 public:
  ShopFreeGold();
};

/// A pack of gems bought in the store.
class ShopGemPack : public engine::Component {
 public:
  engine::Ref<engine::Label> amount;
  engine::Ref<engine::Label> price;
  /// 0 to 5, the pack of `ShopData::GEM_PACK`.
  int index = 0;

  void SetData(int index);

 protected:
  void OnStarted() override;
};

/// Gold bought with gems.
class ShopGoldPack : public engine::Component {
 public:
  engine::Ref<engine::Label> amount;
  engine::Ref<engine::Label> price;
  /// 1 the small pack, 2 the large one.
  int index = 1;

  void SetData(int index);

 protected:
  void OnStarted() override;
};

/// One or ten super chests for gems, opened before the player's eyes.
class ShopSuperChest : public engine::Component {
 public:
  static constexpr int ONE_PRICE = 200;
  static constexpr int TEN_PRICE = 1800;

  engine::Ref<engine::Label> open1Price;
  engine::Ref<engine::Label> open10Price;
  engine::Ref<engine::Button> open1Button;
  engine::Ref<engine::Button> open10Button;

  /// 1 opens one chest, any other number ten.
  void Open(int index);

 protected:
  void OnStarted() override;
};

}  // namespace game
