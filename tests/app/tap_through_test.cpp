// A new player's way through the game on an empty data folder, by taps and drags alone: the
// sign-in, the bag tutorial, the first chapter to a win, the menu and its equipment tutorial, the
// second chapter, and a second launch that finds it all kept. Objects are found by name only to
// know where to touch.

#include <gmock/gmock.h>

#include "engine/flow/sequence.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/bag/bag_container.h"
#include "game/bag/bag_equip.h"
#include "game/bag/bag_panel.h"
#include "game/bag/bag_storage.h"
#include "game/battle/scene/war_scene.h"
#include "game/battle/skill/skill_layer.h"
#include "game/battle/world/world.h"
#include "game/core/frame/startup.h"
#include "game/core/profile/player.h"
#include "game/menu/equipment/popup_equip_detail.h"
#include "game/menu/shell/bottom_menu.h"
#include "game/menu/shell/main_scene.h"
#include "game/widgets/coin_chest.h"
#include "game/widgets/guide_layer.h"
#include "game/widgets/result_layer.h"
#include "sandbox/ads/test_ad_card.h"
#include "tests/app/plain_launch.h"

namespace app {
namespace {

using namespace engine;
using game::BagEquip;
using game::BagItem;
using game::BagPanel;
using game::MainScene;
using game::Player;
using game::WarScene;
using game::World;

class TapThrough : public PlainLaunch {
 protected:
  static Object* Find(const std::string& path) { return Scenes::Find(path); }
  static WarScene& War() { return Find("Canvas")->Get<WarScene>(); }
  static BagPanel& Bag() { return *War().bag; }
  static MainScene& Menu() { return *MainScene::Find(); }
  static bool InScene(const char* name) {
    return Scenes::currentName() == name && Find("Canvas") != nullptr;
  }

  /// Runs for a while as a player waits, closing each advertisement as soon as it lets itself be
  /// closed.
  void Wait(double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      CloseAdvertisement();
      harness->Step();
    }
  }
  void CloseAdvertisement() {
    sandbox::TestAdCard* card = sandbox::TestAdCard::Current();
    if (!card) return;
    Object* close = card->object().Find("Panel/Button_Close");
    if (close && close->activeInHierarchy()) harness->Tap(*close);
  }
  void Tap(const Object& object, double settle = 0.4) {
    harness->Tap(object);
    Wait(settle);
  }

  /// The bag phase, with the bag taking the pointer.
  static bool BagShown() {
    WarScene& war = War();
    return war.world().state == World::State_Ready && war.bagGroup->interactable() &&
           war.bagGroup->alpha() == 1 && !war.coinChest->object().active();
  }
  static std::vector<BagEquip*> Shelf() {
    std::vector<BagEquip*> pieces;
    for (const Ref<BagItem>& item : Bag().storage->items)
      if (auto* equip = item ? dynamic_cast<BagEquip*>(item.get()) : nullptr)
        pieces.push_back(equip);
    return pieces;
  }
  static bool InBag(const BagEquip& equip) {
    for (const Ref<BagEquip>& placed : Bag().container->equips)
      if (placed.get() == &equip) return true;
    return false;
  }

  /// Drags a piece from the shelf by its middle; the drop is let go where the bag lights up a
  /// free place for it, or the piece is brought back.
  bool DragInto(BagEquip& piece, Vec2 to, bool merge) {
    const Vec2 from = piece.object().worldPosition();
    harness->Press(from);
    for (int i = 1; i <= 6; ++i) harness->Move(glm::mix(from, to, static_cast<float>(i) / 6));
    BagPanel& bag = Bag();
    bool free = merge || (bag.dragOverValid && !bag.dragOverCells.empty());
    if (!merge)
      for (int over : bag.dragOverCells)
        free = free && bag.container->states[static_cast<size_t>(over)] == BagPanel::CELL_IDLE;
    if (!free) harness->Move(from);
    harness->Release(free ? to : from);
    Wait(0.6);
    return free;
  }

  /// Lays each piece of bag on the shelf beside the bag, so that the bag grows, and closes the
  /// enlargement once they are laid.
  void GrowBag() {
    for (int pass = 0; pass < 4; ++pass) {
      game::BagPart* part = nullptr;
      for (const Ref<BagItem>& item : Bag().storage->items)
        if (auto* found = item ? dynamic_cast<game::BagPart*>(item.get()) : nullptr) part = found;
      if (!part) break;
      const Vec2 from = part->object().worldPosition();
      harness->Press(from);
      for (int i = 0; i < 30; ++i) harness->Move(from + Vec2(0, i));  // the grid opens meanwhile
      bool placed = false;
      for (int cell = 0; cell < BagPanel::CELL_AMOUNT && !placed; ++cell) {
        if (!NextToBag(cell)) continue;
        const Vec2 to = Bag().container->root().LocalToWorld() * BagPanel::CellCenter(cell);
        harness->Move(glm::mix(from, to, 0.5f));
        harness->Move(to);
        placed = Bag().dragOverValid;
        if (placed) harness->Release(to);
      }
      if (!placed) harness->Release(from);
      Wait(1);
      if (!placed) break;
    }
    if (Bag().enlargeButton->activeInHierarchy()) Tap(*Bag().enlargeButton, 0.6);
  }
  /// A cell outside the bag with a side on one of the bag's cells.
  static bool NextToBag(int cell) {
    const auto& states = Bag().container->states;
    if (states[static_cast<size_t>(cell)] != BagPanel::CELL_DISABLE) return false;
    const auto [x, y] = BagPanel::Index2XY(cell);
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
      if (BagPanel::XYValid(x + dx, y + dy) &&
          states[static_cast<size_t>(BagPanel::XY2Index(x + dx, y + dy))] != BagPanel::CELL_DISABLE)
        return true;
    return false;
  }

  /// Packs the shelf: each piece onto an equal one to merge, else into the first free place.
  void PackShelf() {
    for (int pass = 0; pass < 12; ++pass) {
      const std::vector<BagEquip*> shelf = Shelf();
      if (shelf.empty()) return;
      bool moved = false;
      for (BagEquip* piece : shelf) {
        const Ref<BagEquip> held = piece;
        for (const Ref<BagEquip>& placed : Bag().container->equips)
          if (placed && BagEquip::MergeAble(*piece, *placed)) {
            moved = DragInto(*piece, placed->object().worldPosition(), true);
            break;
          }
        if (moved || !held) break;
        for (int cell = 0; cell < BagPanel::CELL_AMOUNT && !InBag(*piece); ++cell) {
          if (Bag().container->states[static_cast<size_t>(cell)] != BagPanel::CELL_IDLE) continue;
          const Vec2 to = Bag().container->root().LocalToWorld() * BagPanel::CellCenter(cell);
          if (DragInto(*piece, to, false)) moved = true;
        }
        if (moved) break;
      }
      if (!moved) return;
    }
  }

  /// Spends the coins on refills while they last, keeping whatever merges or fits.
  void BuyRefills() {
    // A short advertisement brings a refill of four, one of them a level higher.
    if (Bag().refreshWithAD->object().activeInHierarchy() && Bag().refreshWithAD->interactable()) {
      Tap(Bag().refreshWithAD->object(), 1);
      WaitFor([] { return sandbox::TestAdCard::Current() == nullptr; });
      Wait(0.6);
      GrowBag();
      PackShelf();
    }
    for (int refill = 0; refill < 8; ++refill) {
      WarScene& war = War();
      if (war.freeRefreshAmount <= 0 && war.world().coin < WarScene::REFRESH_PRICE) return;
      Tap(Bag().refreshWithCoin->object(), 0.6);
      GrowBag();
      PackShelf();
    }
  }

  /// Taps "Fight!" and plays until the wave ends: back in the bag, or the result on the screen.
  /// A level-up offers skills; the first card is taken.
  bool FightWave() {
    if (!RunUntilBag(10)) return false;
    Tap(Bag().startButton->object(), 0);
    for (int frame = 0; frame < 300 * 60; ++frame) {
      WarScene& war = War();
      if (war.resultLayer->object().active() || BagShown()) return true;
      const game::SkillLayer& skills = *war.skillLayer;
      const Object& card = skills.items.front()->object();
      if (skills.object().active() && card.scale().x == 1 && !IsTweening(card)) {
        harness->Tap(card);
      } else {
        CloseAdvertisement();
        harness->Step();
      }
    }
    return false;
  }
  bool RunUntilBag(double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (BagShown()) return true;
      CloseAdvertisement();
      harness->Step();
    }
    return false;
  }

  /// Plays the chapter on show wave by wave until its result, reviving once when it is offered.
  bool PlayToResult() {
    for (int wave = 0; wave < 40; ++wave) {
      game::ResultLayer& result = *War().resultLayer;
      if (result.object().active()) {
        Object& revive = result.reviveButtons->At("Button_Continue");
        if (!result.reviveButtons->activeInHierarchy()) return true;
        Tap(revive, 1);
        if (!StepUntil([] { return sandbox::TestAdCard::Current() == nullptr; })) return false;
        Wait(1);
        if (War().resultLayer->object().active()) return true;
      }
      Wait(1);
      GrowBag();
      PackShelf();
      BuyRefills();
      if (!FightWave()) return false;
    }
    return War().resultLayer->object().active();
  }

  /// Follows the equipment tutorial when the menu runs it: the card in the hole, then the level-up,
  /// then the popup closed. Whether it ran.
  bool FollowEquipTutorial() {
    game::GuideLayer& guide = *Menu().guideEquipLayer;
    if (!guide.running()) return false;
    EXPECT_EQ(Menu().menu->currentActive, MainScene::PAGE_EQUIP);
    Tap(guide.GetStep(1).clip());
    EXPECT_EQ(guide.step, 1);
    game::PopupEquipDetail& detail = *Menu().equipDetail;
    EXPECT_TRUE(detail.object().active());
    Wait(0.5);
    Tap(detail.levelUpButton->object());
    Tap(detail.GetRoot().At("Button_Close"));
    EXPECT_FALSE(guide.object().active()) << "the tutorial ends with the popup";
    return true;
  }

  bool WaitFor(const std::function<bool()>& done, double seconds = 20) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      CloseAdvertisement();
      harness->Step();
    }
    return done();
  }
};

TEST_F(TapThrough, AnEmptyFolderIsPlayedFromTheSignInToTheSecondChapterAndKept) {
  // The phone asks before it signs in, and its advertisements fill at once.
  Boot(R"({"sandbox": {"sign_in": "ask", "ads": {"load": "fill", "load_seconds": 0.1}}})");
  ASSERT_TRUE(StepUntil([] { return Find("PhoneOverlay/GamesSignIn/Sheet/Button_0") != nullptr; }));
  Wait(0.5);  // the sheet slides up
  Tap(*Find("PhoneOverlay/GamesSignIn/Sheet/Button_0"));

  // A new player starts in the first chapter's bag, with its tutorial.
  ASSERT_TRUE(StepUntil([] { return InScene("War"); }));
  const std::string userId = Player::inst().userId();
  ASSERT_TRUE(WaitFor([] { return War().guideLayer->step == 0; }));
  EXPECT_EQ(Player::inst().currentChapter, 1);
  EXPECT_EQ(Shelf().size(), 3u);
  PackShelf();
  ASSERT_EQ(War().guideLayer->step, 1) << "every piece went into the bag";
  Tap(Bag().refreshWithCoin->object());
  ASSERT_EQ(War().guideLayer->step, 2) << "the refill came";
  PackShelf();
  ASSERT_EQ(War().guideLayer->step, 3) << "the Knife merged and the rest was packed";
  ASSERT_TRUE(FightWave());
  EXPECT_FALSE(War().guideLayer->running());
  EXPECT_EQ(Application::preferences().GetInt(game::Startup::GUIDE_BAG_KEY), 1);

  // The first chapter, played until it is won; a lost one is tried again from the menu, as a
  // player would.
  bool won = false;
  bool taught = false;
  for (int attempt = 0; attempt < 3 && !won; ++attempt) {
    if (attempt > 0) {
      taught = FollowEquipTutorial() || taught;
      Tap(*Find("Canvas/BottomMenu/Tab_Battle"), 1);
      Tap(*Find("Canvas/Pages/BattlePage/Button_Start"));
      ASSERT_TRUE(WaitFor([] { return InScene("War"); }));
    }
    ASSERT_TRUE(PlayToResult());
    Wait(1);
    game::ResultLayer& result = *War().resultLayer;
    won = result.victory->activeInHierarchy();
    // The offer of a starter pack that follows a defeat is turned down.
    if (Object* offer = Find("Canvas/StarterPackPopup/Root/Button_Close");
        offer && offer->activeInHierarchy())
      Tap(*offer);
    Tap(result.claimButtons->At("Button_Close"));
    ASSERT_TRUE(WaitFor([] { return InScene("Main") && MainScene::Find() != nullptr; }));
    Wait(1);
  }
  ASSERT_TRUE(won) << "the first chapter is won";
  EXPECT_TRUE(Player::inst().GetChapter(1).passed);

  // The menu, where the equipment tutorial leads to a level-up of a piece in the bag.
  taught = FollowEquipTutorial() || taught;
  EXPECT_TRUE(taught) << "the equipment tutorial ran";
  EXPECT_EQ(Application::preferences().GetInt(game::GuideUpgradeEquip::DONE_KEY), 1);
  bool levelled = false;
  for (const auto& equip : Player::inst().equips()) levelled = levelled || equip.lv > 1;
  EXPECT_TRUE(levelled);

  // The second chapter, started from the chapter page.
  Tap(*Find("Canvas/BottomMenu/Tab_Battle"), 1);
  EXPECT_EQ(Menu().menu->currentActive, MainScene::PAGE_BATTLE);
  EXPECT_THAT(Find("Canvas/Pages/BattlePage/Text_Title")->Get<Label>().text(),
              testing::StartsWith("2. "))
      << "the page shows the chapter that the win opened";
  const int energy = Player::inst().energy();
  Tap(*Find("Canvas/Pages/BattlePage/Button_Start"));
  ASSERT_TRUE(WaitFor([] { return InScene("War"); }));
  EXPECT_EQ(Player::inst().currentChapter, 2);
  EXPECT_EQ(Player::inst().energy(), energy - Player::CHAPTER_ENERGY);
  ASSERT_TRUE(RunUntilBag(10));
  EXPECT_EQ(War().guideLayer->step, -1) << "no tutorial in a later battle";

  // What the next launch must find.
  const int gold = Player::inst().gold();
  const int gems = Player::inst().gem();
  const int energyLeft = Player::inst().energy();
  std::vector<std::tuple<int, int, int, int>> equips;
  for (const auto& equip : Player::inst().equips())
    equips.emplace_back(equip.id, equip.lv, equip.frg, equip.inbag);

  harness->Launch();
  ASSERT_TRUE(StepUntil([] { return InScene("Main") && MainScene::Find() != nullptr; }))
      << "the phone remembers the sign-in, and the bag tutorial is done";
  Wait(1);
  EXPECT_EQ(Player::inst().userId(), userId);
  EXPECT_EQ(Player::inst().gold(), gold);
  EXPECT_EQ(Player::inst().gem(), gems);
  EXPECT_EQ(Player::inst().energy(), energyLeft);
  EXPECT_TRUE(Player::inst().GetChapter(1).passed);
  std::vector<std::tuple<int, int, int, int>> equipsNow;
  for (const auto& equip : Player::inst().equips())
    equipsNow.emplace_back(equip.id, equip.lv, equip.frg, equip.inbag);
  EXPECT_EQ(equipsNow, equips);
  EXPECT_EQ(Menu().menu->currentActive, MainScene::PAGE_BATTLE) << "no tutorial starts again";
  EXPECT_FALSE(Menu().guideEquipLayer->running());
  EXPECT_FALSE(Menu().guideChestLayer->running());
  EXPECT_EQ(Application::preferences().GetInt(game::Startup::GUIDE_BAG_KEY), 1);
  EXPECT_EQ(Application::preferences().GetInt(game::GuideUpgradeEquip::DONE_KEY), 1);
}

}  // namespace
}  // namespace app
