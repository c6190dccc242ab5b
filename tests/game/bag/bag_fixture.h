#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/scene/object.h"
#include "game/bag/bag_container.h"
#include "game/bag/bag_equip.h"
#include "game/bag/bag_host.h"
#include "game/bag/bag_panel.h"
#include "game/bag/bag_storage.h"
#include "game/core/profile/player.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace game::test {

/// Stands in for the battle scene: notes what the bag asks of it.
class FakeBagHost : public engine::Component, public BagHost {
 public:
  void PlayAudio(GameAudioType type) override { sounds.push_back(type); }
  void UpdateHeroHealth(const std::vector<engine::Ref<BagEquip>>& equips) override {
    healthUpdates.push_back(static_cast<int>(equips.size()));
  }
  void ShowEquipDetail(int sid, int mlv) override { details.emplace_back(sid, mlv); }
  int AutoRefreshCountAdd() const override { return refreshAdd; }

  std::vector<GameAudioType> sounds;
  std::vector<int> healthUpdates;
  std::vector<std::pair<int, int>> details;
  int refreshAdd = 0;
};

/// The bag screen alone on a canvas, with the shipped art and small tables of its own: the pouch
/// and sixteen equipment kinds with the shipped names and footprints, of which the profile chose
/// none for the bag yet. Tests set up the profile, then `Open` the screen.
class BagTest : public testing::Test {
 protected:
  BagTest();

  /// Builds the screen and runs it until it has started.
  void Open();

  /// The profile as it stands, to set up a case.
  UserData& user();
  /// Chooses these equipment kinds for the bag.
  void ChooseForBag(const std::vector<int>& ids);
  void SetHeroStar(int star);
  void PassChapters(int count);

  BagPanel& panel() { return *panel_; }
  BagContainer& container() { return *panel_->container; }
  BagStorage& storage() { return *panel_->storage; }
  FakeBagHost& host() { return *host_; }

  /// A new piece in the bag on these cells, as the screen would make it.
  BagEquip& PlaceInBag(int sid, int lv, const std::vector<int>& cells);
  /// A new piece on the shelf, at the end of its row.
  BagEquip& PutOnShelf(int sid, int lv);
  /// The screen point of a cell's centre.
  engine::Vec2 CellPoint(int index) const;
  /// The screen point of an item's centre.
  static engine::Vec2 PointOf(const BagItem& item);
  /// Drags an item by its centre so that its footprint's origin lands on the cell.
  void DragTo(const BagItem& item, int originCell);
  /// Lets the tweens end.
  void Settle() { harness.Run(0.5); }

  /// The ids of the pieces in the bag, in list order.
  std::vector<int> BagIds() const;

  ::test::TempDir assets_;
  bool written_;
  ::test::Harness harness;

 private:
  engine::Ref<BagPanel> panel_;
  engine::Ref<FakeBagHost> host_;
};

}  // namespace game::test
