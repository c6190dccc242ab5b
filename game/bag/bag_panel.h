#pragma once

#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/bag/bag_item.h"
#include "game/core/audio/game_audio_type.h"

namespace game {

class BagCell;
class BagContainer;
class BagEquip;
class BagHost;
class BagStorage;
class BagVFX;

/// One equipment in the bag, as the battle takes it: (per-battle id, equipment id, merge level).
using BagEquipEntry = std::tuple<int, int, int>;

/// The bag screen of the battle: the 5 x 7 grid with the bag in it, the shelf of offers beside it,
/// and the dragging between them. Between waves the player drags offers into the bag, moves and
/// merges pieces, and lays loose pieces of bag beside it to enlarge it. It also holds the grid's
/// geometry, which all bag code shares.
class BagPanel : public engine::Component {
 public:
  // The grid. Cell (x, y) counts columns from the left and rows from the bottom; its index is
  // x + 5 y. Grid-local coordinates have their origin in the middle of the grid.
  static constexpr int MX = 5;
  static constexpr int MY = 7;
  static constexpr int CELL_AMOUNT = MX * MY;
  static constexpr int CELL_DISABLE = -1;
  static constexpr int CELL_IDLE = 0;
  static constexpr float CELLWIDTH = 146;
  static constexpr float CELLHEIGHT = 146;
  static constexpr float WIDTH = MX * CELLWIDTH;
  static constexpr float HEIGHT = MY * CELLHEIGHT;
  static constexpr engine::Vec2 DELT2MIN{WIDTH / 2, HEIGHT / 2};
  static constexpr engine::Vec2 CELLSIZE{CELLWIDTH, CELLHEIGHT};
  static constexpr engine::Vec2 HALFCELL{CELLWIDTH / 2, CELLHEIGHT / 2};
  static constexpr engine::Rect CELLRECT{-HALFCELL, HALFCELL};
  /// The bag's background reaches this far beyond its cells.
  static constexpr engine::Vec2 BG_MARGIN{70, 100};
  /// The bag is shown this much larger than its cells' own size while that fits: the starting bag
  /// then spans some three fifths of the screen's width.
  static constexpr float VIEW_SCALE = 1.3f;
  /// What the bag's background may take, at the most, around the middle of the grid: the whole
  /// grid's background at its own size.
  static constexpr engine::Vec2 VIEW_ROOM{MX * CELLWIDTH + BG_MARGIN.x,
                                          MY* CELLHEIGHT + BG_MARGIN.y};
  static constexpr float enlarge_animtime = 0.15f;
  /// The cells of the bag a battle starts with: a 3 x 3 square in the middle of the grid.
  static constexpr int START_CELLS[] = {11, 12, 13, 16, 17, 18, 21, 22, 23};
  /// The rows that the starting bag spans.
  static constexpr int START_ROWS = 3;
  static constexpr int POUCH_ID = 100;
  static constexpr int POUCH_START_CELL = 21;
  static constexpr int GLOVE_ID = 105;
  static constexpr int HAT_ID = 106;

  // Offer kinds: 0 a piece of bag, otherwise the quality pool x 10 + the merge level.
  static constexpr int POOLCELL = 0;
  static constexpr int GREEN_MLV_1 = 11, GREEN_MLV_2 = 12;
  static constexpr int BLUE_MLV_1 = 21, BLUE_MLV_2 = 22;
  static constexpr int PURPLE_MLV_1 = 31, PURPLE_MLV_2 = 32;
  static constexpr int PART_WEIGHT = 1400;
  static constexpr int COMMON_LV1_WEIGHT = 50000, COMMON_LV2_WEIGHT = 15000;
  static constexpr int PURPLE_LV1_WEIGHT = 10000, PURPLE_LV2_WEIGHT = 1500;
  /// Chapters to pass before the first automatic refill of a battle brings the sixth piece of bag.
  static constexpr int GIFT_PART_CHAPTERS = 4;
  static constexpr int GIFT_PART_INDEX = 5;
  /// Hero stars above which a paid refill may bring a fourth offer, and how often.
  static constexpr int COIN_BONUS_STARS = 6;
  static constexpr float COIN_BONUS_CHANCE = 0.2f;
  static constexpr float DELT_SPREAD = 200;

  static int XY2Index(int x, int y) { return x + MX * y; }
  static std::pair<int, int> Index2XY(int index) { return {index % MX, index / MX}; }
  static bool XYValid(int x, int y) { return x >= 0 && x < MX && y >= 0 && y < MY; }
  /// The cell that holds a grid-local point, not clamped to the grid.
  static std::pair<int, int> Point2XY(engine::Vec2 point);
  /// With y below 0, x is a cell index.
  static engine::Vec2 CellCenter(int x, int y = -1);
  /// Calls `visit` for each four-neighbour in the grid: left, right, down, up.
  static void WalkNearCell(int index, const std::function<void(int)>& visit);

  // The scene.
  /// Holds the bag, its grid and the pieces in the hand, and scales them together; the shelf and
  /// the buttons keep their size.
  engine::Ref<engine::Object> view;
  engine::Ref<engine::Object> bg;
  engine::Ref<engine::CanvasGroup> cellsRoot;
  engine::Ref<engine::Object> groupButton;
  engine::Ref<engine::Object> enlargeButton;
  engine::Template equipTemplate;
  std::vector<BagPartTemplate::Setup> partTemplates;
  engine::Ref<BagVFX> bagVFX;
  engine::Ref<BagStorage> storage;
  engine::Ref<BagContainer> container;
  std::vector<engine::Ref<BagCell>> cells;
  engine::Vec2 storagePosition{0};

  // The controls of the bag screen that the battle binds.
  engine::Ref<engine::Button> refreshWithAD;
  engine::Ref<engine::Button> refreshWithCoin;
  engine::Ref<engine::Label> refreshCoin;
  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::Label> health;

  // Dragging.
  engine::Ref<BagItem> dragItem;
  bool enlarge = false;
  bool dragOverValid = false;
  std::vector<int> dragOverCells;
  engine::Vec2 dragDelt{0};
  bool checkGlove = false;
  bool checkHat = false;

  // Offers.
  int nextEquipId = 1;
  int guideStep = 0;
  std::vector<std::pair<int, int>> weightPool;
  int totalWeight = 0;
  std::map<int, std::vector<int>> qualityEquipPool;
  int partTotalWeight = 0;
  int autoRefreshCount = 0;

  int heroStar() const { return heroStar_; }
  bool guiding() const { return guideStep == 1 || guideStep == 2; }
  int autoRefreshAmount() const { return 3; }
  /// Whether a drop waits for the advertisement that pays for its piece of bag.
  bool waitingForAd() const { return waitingForAd_; }

  /// The whole bag screen: bag, shelf and controls, over all of `screen`, which takes the canvas
  /// group that fades it. The panel is its child, with its origin in the middle of the grid.
  static void Build(engine::Object& screen);

  // Pointer flow, bound to the screen's `BagInput`.
  void OnPointerDown(engine::Vec2 screenPoint);
  void OnDrag(engine::Vec2 screenPoint);
  void OnPointerUp(bool dragging, engine::Vec2 screenPoint);

  void StartEnlarge();
  void StopEnlarge();
  void SetEnlarge(bool enable);
  void MergeParts();
  void PlacementBagPart(BagPart& part, const std::vector<int>& cells);
  bool PlacementEquip(BagEquip& equip, const std::vector<int>& cells);

  void SetDragOverCell();
  void SetOverCellColor();
  void ClearDragOverCellState();
  std::pair<int, int> DragItemOriginCell() const;
  std::pair<int, int> BagItemOriginCell(const BagItem& item, engine::Vec2 containerPosition) const;

  std::vector<BagEquipEntry> GetEquipsInBag() const;
  std::vector<int> GetEquipsNearGlove() const;
  std::vector<int> GetEquipsNearHat() const;
  void SetInitPouch();

  engine::Vec2 FullBgSize() const;
  engine::Vec2 CurrentBgSize() const;
  static engine::Vec2 GetBgSize(engine::Vec2 size) { return size + BG_MARGIN; }
  /// The scale of `view` that shows a bag background of this size as large as it fits.
  static float ViewScale(engine::Vec2 bgSize);
  /// Scales `view` to show a bag background of this size, over the enlargement's time.
  void ScaleViewTo(engine::Vec2 bgSize);

  // Offers.
  void InitRefreshPool();
  void RefreshAuto();
  void RefreshWithCoin();
  void RefreshWithAd();
  void Refresh(int count, bool forceLv2);
  std::vector<engine::Ref<BagItem>> RandomRefreshItems(int count, bool forceLv2);
  int RandomFromPool() const;
  BagPart& RandomPart();
  BagEquip& RandomEquip(int kind);
  static engine::Vec2 RandomDelt();
  void EnableGuide() { guideStep = 1; }

  BagHost* host() const;

 protected:
  void OnCreated() override;
  void OnStarted() override;

 private:
  BagEquip& NewEquip(int sid, int lv, engine::Vec2 position);
  BagPart& NewPart(const BagPartTemplate::Setup& setup, engine::Vec2 position);
  void FillShelf(std::vector<engine::Ref<BagItem>> items);
  /// The end of every drop: colours off, the effect and sound, the detail of a tapped piece.
  void Clear(bool merged, bool dragging, engine::Vec2 effectPosition);
  void PlayAudio(GameAudioType type) const;
  void UpdateHeroHealth() const;

  engine::Ref<engine::Component> canvas_;
  int heroStar_ = 0;
  bool waitingForAd_ = false;
};

}  // namespace game
