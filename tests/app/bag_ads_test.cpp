// The bag's pieces that take a rewarded advertisement, on the simulated phone.

#include <gmock/gmock.h>

#include "engine/scene/canvas.h"
#include "game/bag/bag_container.h"
#include "game/bag/bag_host.h"
#include "game/bag/bag_panel.h"
#include "game/bag/bag_storage.h"
#include "sandbox/ads/test_ad_card.h"
#include "tests/app/plain_launch.h"

namespace app {
namespace {

using namespace engine;
using game::BagPanel;
using game::BagPartTemplate;
using testing::ElementsAre;

class SilentHost : public Component, public game::BagHost {
 public:
  void PlayAudio(game::GameAudioType) override {}
  void UpdateHeroHealth(const std::vector<Ref<game::BagEquip>>&) override {}
  void ShowEquipDetail(int, int) override {}
  int AutoRefreshCountAdd() const override { return 0; }
};

class BagAds : public PlainLaunch {
 protected:
  /// The bag screen on a launched game whose advertisements behave as `ads` says, with a piece of
  /// bag on the shelf that takes one.
  void Open(const std::string& ads) {
    Boot(R"({"sandbox": {"sign_in": "accept", "ads": )" + ads + "}}");
    ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "War"; }));
    harness->Run(3);
    Scenes::Register("Bag", [](SceneBuilder& scene) {
      Object& canvas = scene.AddRoot("Canvas");
      canvas.Add<Canvas>();
      canvas.Add<SilentHost>();
      BagPanel::Build(canvas.AddChild("Bag"));
    });
    Scenes::Load("Bag");
    harness->Step(2);
    panel = Scenes::Find("Canvas/Bag/BagPanel")->Get<BagPanel>();
    BagPartTemplate& part =
        panel->object()
            .Instantiate(BagPartTemplate::Build({game::BagBlock::N1x1, 0, 1, true}))
            .Get<BagPartTemplate>();
    piece = part;
    panel->storage->PutItem(part);
    harness->Run(0.5);
  }

  /// Lays the piece beside the bag's right edge, on cell 14.
  void LayPiece() {
    // Picking it up opens the whole grid out first; the cell is aimed at where it is shown then.
    const Vec2 from = piece->object().worldPosition();
    harness->Press(from);
    harness->Run(0.2);
    const Vec2 cell = panel->container->root().LocalToWorld() * BagPanel::CellCenter(14);
    harness->Move(glm::mix(from, cell, 0.5f));
    harness->Move(cell);
    harness->Release(cell);
  }

  Ref<BagPanel> panel;
  Ref<BagPartTemplate> piece;
};

TEST_F(BagAds, AnUnwatchedAdvertisementSendsThePieceBackWithItsMarker) {
  Open(R"({"load": "no_fill", "show_fails": false, "load_seconds": 0.1})");
  LayPiece();
  ASSERT_TRUE(StepUntil([this] { return !panel->waitingForAd(); }));
  EXPECT_THAT(panel->storage->items, ElementsAre(Ref<game::BagItem>(*piece)));
  EXPECT_TRUE(piece->ad);
  EXPECT_EQ(panel->container->states[14], BagPanel::CELL_DISABLE);
  EXPECT_EQ(panel->dragItem, nullptr);
}

TEST_F(BagAds, AWatchedAdvertisementLaysThePieceOnTheCellsItWasDroppedOn) {
  Open(R"({"load": "fill", "show_fails": false, "load_seconds": 0.1})");
  LayPiece();
  ASSERT_TRUE(panel->waitingForAd());
  ASSERT_TRUE(StepUntil([] { return sandbox::TestAdCard::Current() != nullptr; }));
  ASSERT_TRUE(StepUntil([] { return sandbox::TestAdCard::Current()->rewardEarned(); }));
  sandbox::TestAdCard::Current()->Close();
  ASSERT_TRUE(StepUntil([this] { return !panel->waitingForAd(); }));
  EXPECT_FALSE(piece->ad);
  EXPECT_THAT(piece->cellIndexList, ElementsAre(14));
  EXPECT_EQ(panel->container->otherParts.size(), 1u);
  harness->Tap(*panel->enlargeButton);
  EXPECT_EQ(panel->container->cellIndexList.size(), 10u);
}

}  // namespace
}  // namespace app
