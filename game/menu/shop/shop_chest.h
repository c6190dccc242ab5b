#pragma once

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace game {

/// One chest of the shop: what it guarantees, its gem price, and its daily open for an
/// advertisement.
class ShopChestCard : public engine::Component {
 public:
  engine::Ref<engine::Label> desc;
  engine::Ref<engine::Label> price;
  engine::Ref<engine::Button> openWithAD;
  engine::Ref<engine::Button> openWithGem;

  /// Shows the chest of `type`: 1 common, 2 exquisite.
  void SetData(int type);
  /// Lets the advertisement button be tapped only while today's advertisement open is left.
  void SetADButton(int type);
  /// Names the best quality that the chest holds at the present level.
  void SetDesc(int type);
  /// Opens one chest; `ad` above 0 for the advertisement open.
  void Open(int type, int ad);
};

/// The chest area of the shop: the shared chest level with its progress, and the two chests.
class ShopChest : public engine::Component {
 public:
  engine::Ref<engine::Label> level;
  engine::Ref<engine::Label> levelExp;
  engine::Ref<engine::Image> levelProgress;
  engine::Ref<engine::Button> levelInfo;
  /// Each card's object is also a button that opens the chest's details.
  engine::Ref<ShopChestCard> commonCard;
  engine::Ref<ShopChestCard> exquisiteCard;

  void SetLevel();

 protected:
  void OnStarted() override;

 private:
  /// After a chest was bought.
  void Refresh();
};

}  // namespace game
