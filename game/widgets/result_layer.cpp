/*
 * Runs the end of a battle as one layer with two exclusive states, claim and revive, under a
 * victory or defeat banner. ShowVictory and ShowDefeat store the chapter and the rewards, switch
 * the banners and then call SetClaim or SetRevive. The revive state leads to Continue, which asks
 * for an advertisement and then calls onRevive, or to GiveUp, which shows the same defeat with its
 * claim. The claim state ends in Close, with DoubleClaim possible before it. The banners must be
 * switched before SetClaim, because victoryShown() reads them to pick the advertisement position.
 */
#include "game/widgets/result_layer.h"

#include <algorithm>

#include "engine/flow/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layouts.h"
#include "game/core/profile/player.h"
#include "game/core/sdk/report.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/theme.h"
#include "game/widgets/reward_container.h"

namespace game {

using namespace engine;
using RV = SDK::KelmRVPos;

namespace {

Button& AddButton(Object& parent, std::string name, const char* sprite, Vec2 size, Vec2 at) {
  Object& button = parent.AddChild(std::move(name)).SetSize(size).SetLocalPosition(at);
  button.Add<Image>(&theme::UiSprite(sprite));
  return button.Add<Button>();
}

// The rewards' panel hangs from a fixed top under the banner and grows down by rows, and the claim
// buttons follow below it; past four rows the tiles shrink, so that any number fits the screen.
constexpr float REWARDS_TOP = 280;
constexpr float ROW_WIDTH = 900;
constexpr float TILE = 200;
constexpr float TILE_GAP = 24;
/// From the panel's top to its first row, with the title between.
constexpr float ROWS_BELOW_TOP = 110;
constexpr float ROWS_ABOVE_BOTTOM = 50;
/// Few rewards keep the room of two rows, so that the panel doesn't shrink below the title.
constexpr int LEAST_ROWS = 2;
constexpr int MOST_ROWS = 4;
constexpr float BUTTONS_GAP = 60;
constexpr Vec2 CLAIM_SIZE{400, 170};
constexpr float CLAIM_GAP = 40;

// The length of a line of tiles with the gaps between them: one takes 200, four take 4 * 200 + 3 *
// 24 = 872. Without the test, no tiles would give -24.
float Span(int count) {
  return count <= 0 ? 0
                    : static_cast<float>(count) * TILE + static_cast<float>(count - 1) * TILE_GAP;
}

Label& AddText(Object& parent, std::string name, Vec2 size, Vec2 at, float textSize) {
  return parent.AddChild(std::move(name))
      .SetSize(size)
      .SetLocalPosition(at)
      .Add<Label>("", theme::Text(textSize));
}

Object& AddBanner(Object& panel, std::string name, const char* crest, const char* ribbon,
                  const char* word) {
  Object& banner = panel.AddChild(std::move(name)).SetSize({800, 420}).SetLocalPosition({0, 520});
  banner.AddChild("Crest")
      .SetLocalPosition({0, 60})
      .Add<Image>(&theme::UiSprite(crest))
      .SetNativeSize();
  Object& band = banner.AddChild("Ribbon").SetSize({800, 128}).SetLocalPosition({0, -110});
  band.Add<Image>(&theme::UiSprite(ribbon));
  band.AddChild("Text").Stretch({.bottom = 20}).Add<Label>(word, theme::Text(80));
  return banner;
}

}  // namespace

ResultLayer& ResultLayer::Build(Object& layer) {
  layer.Stretch().SetActive(false);
  layer.Add<Image>(Color::Hex(0x140e22, 0.8f));
  ResultLayer& result = layer.Add<ResultLayer>();
  Object& rays = layer.AddChild("Rays").SetSize(Vec2(1500)).SetLocalPosition({0, 560});
  rays.Add<Image>(&theme::UiSprite("Rays"), Color{}.WithAlpha(0.18f)).SetCatchesPointer(false);
  // Linear easing keeps the speed the same across the loop's seam, so the rays turn without a
  // pause.
  Sequence(rays).RotateTo(-360, 60).WithEase(Ease::Linear).Loop();

  result.victory = AddBanner(layer, "Victory", "Banner_Victory", "Ribbon_Red", "Victory!");
  result.defeat = AddBanner(layer, "Defeat", "Banner_Defeat", "Ribbon_Grey", "Defeat");

  // The height stays 0 only until FitRewards sets it. With the pivot on the top edge, that edge
  // remains at REWARDS_TOP whatever the height.
  Object& rewardRoot = layer.AddChild("RewardRoot").SetSize({960, 0}).SetPivot({0.5f, 1});
  rewardRoot.SetLocalPosition({0, REWARDS_TOP}).Add<Image>(&theme::UiSprite("Panel"));
  Object& title = AddText(rewardRoot, "Title", {600, 80}, {0, 0}, 52).object();
  title.SetAnchor({0.5f, 1}).SetAnchoredPosition({0, -60});
  title.Get<Label>().SetText("Rewards");
  // The top pivot also makes the grid shrink towards its first row, so the distance below the
  // title stays the same at any scale.
  Object& row = rewardRoot.AddChild("Container").SetAnchor({0.5f, 1}).SetPivot({0.5f, 1});
  row.SetAnchoredPosition({0, -ROWS_BELOW_TOP});
  row.Add<GridLayout>(Vec2(TILE), LayoutOptions{.spacing = Vec2(TILE_GAP)});
  result.rewardContainer = row.Add<RewardContainer>();
  result.rewardContainer->slotSize = Vec2(TILE);
  result.rewardRoot = rewardRoot;

  Object& claim = layer.AddChild("ClaimButtons").SetSize({1000, CLAIM_SIZE.y});
  Button& close = AddButton(claim, "Button_Close", "Button_Green", CLAIM_SIZE, {0, 0});
  AddText(close.object(), "Text", {360, 120}, {0, 6}, 64);
  Button& twice = AddButton(claim, "Button_Double", "Button_Blue", CLAIM_SIZE, {0, 0});
  Object& doubleRow =
      twice.object().AddChild("Caption").SetSize({360, 90}).SetLocalPosition({0, 26});
  doubleRow.Add<RowLayout>(LayoutOptions{.spacing = {10, 0}});
  doubleRow.AddChild("Icon").SetSize(Vec2(70)).Add<Image>(&theme::UiSprite("Icon_Ad"));
  doubleRow.AddChild("Text").SetSize({160, 90}).Add<Label>("x2", theme::Text(64));
  AddText(twice.object(), "Text_DoubleCount", {300, 60}, {0, -42}, 40);
  result.claimButtons = claim;
  // Comes after the references that FitRewards needs. With no rewards the panel is 110 + 424 + 50
  // = 584 high, and the buttons' centre lies at 280 - 584 - 60 - 85 = -449.
  result.FitRewards(0);

  Object& revive = layer.AddChild("ReviveButtons").SetSize({1000, 700}).SetLocalPosition({0, -160});
  Object& clock = revive.AddChild("Clock").SetSize(Vec2(260)).SetLocalPosition({0, 180});
  clock.Add<Image>(&theme::UiSprite("Ring"), Color::Hex(0xffc83d));
  AddText(revive, "Text_CountDown", {240, 200}, {0, 180}, 150);
  AddText(revive, "Text_Revive", {900, 90}, {0, 0}, 56).SetText("Revive and fight on?");
  Button& cont = AddButton(revive, "Button_Continue", "Button_Blue", {560, 170}, {0, -150});
  Object& contRow = cont.object().AddChild("Caption").SetSize({500, 120}).SetLocalPosition({0, 6});
  contRow.Add<RowLayout>(LayoutOptions{.spacing = {14, 0}});
  contRow.AddChild("Icon").SetSize(Vec2(80)).Add<Image>(&theme::UiSprite("Icon_Ad"));
  contRow.AddChild("Text").SetSize({320, 120}).Add<Label>("Revive", theme::Text(68));
  Button& giveUp = AddButton(revive, "Button_GiveUp", "Button_Grey", {380, 130}, {0, -320});
  AddText(giveUp.object(), "Text", {340, 100}, {0, 5}, 50).SetText("No, thanks");
  result.reviveButtons = revive;
  return result;
}

void ResultLayer::OnCreated() {
  if (claimButtons) {
    ExtendsEngineAPI::SetClickListener(claimButtons->At("Button_Close").Get<Button>(),
                                       [this] { Close(); });
    ExtendsEngineAPI::SetClickListener(claimButtons->At("Button_Double").Get<Button>(), [this] {
      // The position is chosen at the click, from the banner then shown, since the same button
      // serves both outcomes.
      SDK::ShowRewardedAD(victoryShown() ? RV::RV_SuccMore : RV::RV_FailMore, *this,
                          [this] { DoubleClaim(); });
    });
  }
  if (reviveButtons) {
    ExtendsEngineAPI::SetClickListener(reviveButtons->At("Button_Continue").Get<Button>(),
                                       [this] { Continue(); });
    ExtendsEngineAPI::SetClickListener(reviveButtons->At("Button_GiveUp").Get<Button>(),
                                       [this] { GiveUp(); });
  }
}

void ResultLayer::ShowVictory(int chapterId, std::vector<RewardItem> rewards) {
  chapterId_ = chapterId;
  rewards_ = std::move(rewards);
  object().SetActive(true);
  if (victory) victory->SetActive(true);
  if (defeat) defeat->SetActive(false);
  SetClaim();
}

void ResultLayer::ShowDefeat(int chapterId, std::vector<RewardItem> rewards, bool revive) {
  chapterId_ = chapterId;
  rewards_ = std::move(rewards);
  object().SetActive(true);
  if (victory) victory->SetActive(false);
  if (defeat) defeat->SetActive(true);
  // The rewards are stored in either case: while the revive offer hides them, GiveUp still needs
  // them for the claim.
  if (revive)
    SetRevive();
  else
    SetClaim();
}

void ResultLayer::Hide() {
  object().SetActive(false);
  onGiveUp = nullptr;
}

void ResultLayer::FitRewards(int count) {
  if (!rewardRoot || !rewardContainer) return;
  // The scale that shows every tile the largest, over the ways to share them out in rows.
  const float room = Span(MOST_ROWS);
  // Twenty rewards in 4 columns need 5 rows and a scale of 872 / 1096 = 0.80; in 5 columns they
  // need 4 rows and 900 / 1096 = 0.82, so 0.82 wins. The limit of 1 keeps tiles from growing past
  // TILE.
  float scale = 0;
  for (int columns = 1; columns <= std::max(count, 1); ++columns) {
    const int rows = (count + columns - 1) / columns;
    scale = std::max(
        scale, std::min({1.0f, ROW_WIDTH / Span(columns), rows > 0 ? room / Span(rows) : 1.0f}));
  }
  // The grid puts as many tiles in a row as its width takes.
  const float width = ROW_WIDTH / scale;
  // For those twenty the unscaled width is 1096, and (1096 + 24) / 224 gives 5. The extra 0.01
  // keeps a rounding error in the division from turning 5 into 4.
  const int across = std::max(1, static_cast<int>((width + TILE_GAP + 0.01f) / (TILE + TILE_GAP)));
  const int rows = std::max((count + across - 1) / across, LEAST_ROWS);
  const float height = Span(rows);
  rewardContainer->object().SetSize({width, height}).SetScale(scale);
  // Only the grid is scaled, not the margins: twenty rewards give 110 + 872 * 0.82 + 50, about
  // 876.
  const float panel = ROWS_BELOW_TOP + height * scale + ROWS_ABOVE_BOTTOM;
  rewardRoot->SetSize({rewardRoot->size().x, panel});
  if (claimButtons)
    claimButtons->SetLocalPosition({0, REWARDS_TOP - panel - BUTTONS_GAP - CLAIM_SIZE.y / 2});
}

void ResultLayer::PlaceClaimButtons() {
  // Side by side in the middle; the claim alone once the doubling is gone.
  Object& close = claimButtons->At("Button_Close");
  Object& twice = claimButtons->At("Button_Double");
  // Two buttons stand at -220 and 220, which leaves CLAIM_GAP between their edges. The active flag
  // decides, so callers set it before they call this.
  const float apart = twice.active() ? (CLAIM_SIZE.x + CLAIM_GAP) / 2 : 0;
  close.SetLocalPosition({-apart, 0});
  twice.SetLocalPosition({apart, 0});
}

void ResultLayer::SetClaim() {
  claimButtons->SetActive(true);
  rewardRoot->SetActive(true);
  reviveButtons->SetActive(false);
  FitRewards(static_cast<int>(rewards_.size()));
  rewardContainer->SetRewards(rewards_);

  const int left = Player::inst().doubleClaim();
  Object& twice = claimButtons->At("Button_Double");
  twice.At("Text_DoubleCount").Get<Label>().Format("{}/{}", left, DOUBLE_CLAIMS_A_DAY);
  // With no double claims left the button is hidden, and the claim then moves to the middle.
  twice.SetActive(left > 0);
  PlaceClaimButtons();
  claimButtons->At("Button_Close/Text").Get<Label>().SetText("Claim");
  Report::RVButtonShow(victoryShown() ? RV::RV_SuccMore : RV::RV_FailMore);
}

void ResultLayer::DoubleClaim() {
  // The profile gets the amounts as they were before the doubling below, which only updates the
  // display: 50 becomes 100 on its tile. Doubling first would hand over amounts already doubled.
  // The number of tiles stays the same, so the panel needs no new fit.
  Player::inst().DoubleClaim(chapterId_, rewards_, victoryShown());
  claimButtons->At("Button_Close/Text").Get<Label>().SetText("OK");
  claimButtons->At("Button_Double").SetActive(false);
  PlaceClaimButtons();
  for (RewardItem& reward : rewards_) reward.amount *= 2;
  rewardContainer->SetRewards(rewards_);
}

void ResultLayer::SetRevive() {
  claimButtons->SetActive(false);
  rewardRoot->SetActive(false);
  reviveButtons->SetActive(true);
  Label& label = CountDown();
  // GiveUp hides this label, so a later offer has to show it again.
  label.object().SetActive(true);
  label.Format("{}", COUNTDOWN_FROM);
  // Ends a countdown left from an earlier offer, which would otherwise write to the same label and
  // give up too early.
  KillTweens(label.object());
  Sequence countdown(label.object());
  // The label reads 8 at once, 7 after one second and 0 after eight; GiveUp follows at nine.
  for (int shown = COUNTDOWN_FROM - 1; shown >= 0; --shown)
    countdown.Wait(1).Call([&label, shown] { label.Format("{}", shown); });
  countdown.Wait(1).Call([this] { GiveUp(); });
}

void ResultLayer::Continue() {
  // The countdown stops before the advertisement is requested, or it could give up while the
  // player is watching.
  KillTweens(CountDown().object());
  SDK::ShowRewardedAD(
      RV::RV_Revive, *this,
      [this] {
        if (onRevive) onRevive();
        Hide();
      },
      [this] { GiveUp(); });
}

// Reached from the button, from the end of the countdown and from the second callback in Continue.
// onGiveUp runs while the revive offer is still up; ShowDefeat then turns the same layer to its
// claim state.
void ResultLayer::GiveUp() {
  if (onGiveUp) onGiveUp();
  KillTweens(CountDown().object());
  CountDown().object().SetActive(false);
  // ShowDefeat takes the list by value, so rewards_ is copied before it is assigned again.
  ShowDefeat(chapterId_, rewards_, false);
}

void ResultLayer::Close() {
  // Hiding first lets onClose show this layer again; in the other order Hide would close it at
  // once and drop a new onGiveUp.
  Hide();
  if (onClose) onClose();
}

Label& ResultLayer::CountDown() const { return reviveButtons->At("Text_CountDown").Get<Label>(); }

}  // namespace game
