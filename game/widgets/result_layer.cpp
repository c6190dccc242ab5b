#include "game/widgets/result_layer.h"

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
  Sequence(rays).RotateTo(-360, 60).WithEase(Ease::Linear).Loop();

  result.victory = AddBanner(layer, "Victory", "Banner_Victory", "Ribbon_Red", "Victory!");
  result.defeat = AddBanner(layer, "Defeat", "Banner_Defeat", "Ribbon_Grey", "Defeat");

  Object& rewardRoot = layer.AddChild("RewardRoot").SetSize({960, 560}).SetLocalPosition({0, 0});
  rewardRoot.Add<Image>(&theme::UiSprite("Well"));
  AddText(rewardRoot, "Title", {600, 80}, {0, 220}, 52).SetText("Rewards");
  Object& row = rewardRoot.AddChild("Container").SetSize({900, 420}).SetLocalPosition({0, -40});
  row.Add<GridLayout>(Vec2(200), LayoutOptions{.spacing = {24, 24}});
  result.rewardContainer = row.Add<RewardContainer>();
  result.rewardContainer->slotSize = Vec2(200);
  result.rewardRoot = rewardRoot;

  Object& claim = layer.AddChild("ClaimButtons").SetSize({1000, 200}).SetLocalPosition({0, -480});
  Button& close = AddButton(claim, "Button_Close", "Button_Green", {400, 170}, {-220, 0});
  AddText(close.object(), "Text", {360, 120}, {0, 6}, 64);
  Button& twice = AddButton(claim, "Button_Double", "Button_Blue", {400, 170}, {220, 0});
  Object& doubleRow =
      twice.object().AddChild("Caption").SetSize({360, 90}).SetLocalPosition({0, 26});
  doubleRow.Add<RowLayout>(LayoutOptions{.spacing = {10, 0}});
  doubleRow.AddChild("Icon").SetSize(Vec2(70)).Add<Image>(&theme::UiSprite("Icon_Ad"));
  doubleRow.AddChild("Text").SetSize({160, 90}).Add<Label>("x2", theme::Text(64));
  AddText(twice.object(), "Text_DoubleCount", {300, 60}, {0, -42}, 40);
  result.claimButtons = claim;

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
  if (revive)
    SetRevive();
  else
    SetClaim();
}

void ResultLayer::Hide() {
  object().SetActive(false);
  onGiveUp = nullptr;
}

void ResultLayer::SetClaim() {
  claimButtons->SetActive(true);
  rewardRoot->SetActive(true);
  reviveButtons->SetActive(false);
  rewardContainer->SetRewards(rewards_);

  const int left = Player::inst().doubleClaim();
  Object& twice = claimButtons->At("Button_Double");
  twice.At("Text_DoubleCount").Get<Label>().Format("{}/{}", left, DOUBLE_CLAIMS_A_DAY);
  twice.SetActive(left > 0);
  claimButtons->At("Button_Close/Text").Get<Label>().SetText("Claim");
  Report::RVButtonShow(victoryShown() ? RV::RV_SuccMore : RV::RV_FailMore);
}

void ResultLayer::DoubleClaim() {
  Player::inst().DoubleClaim(chapterId_, rewards_, victoryShown());
  claimButtons->At("Button_Close/Text").Get<Label>().SetText("OK");
  claimButtons->At("Button_Double").SetActive(false);
  for (RewardItem& reward : rewards_) reward.amount *= 2;
  rewardContainer->SetRewards(rewards_);
}

void ResultLayer::SetRevive() {
  claimButtons->SetActive(false);
  rewardRoot->SetActive(false);
  reviveButtons->SetActive(true);
  Label& label = CountDown();
  label.object().SetActive(true);
  label.Format("{}", COUNTDOWN_FROM);
  KillTweens(label.object());
  Sequence countdown(label.object());
  for (int shown = COUNTDOWN_FROM - 1; shown >= 0; --shown)
    countdown.Wait(1).Call([&label, shown] { label.Format("{}", shown); });
  countdown.Wait(1).Call([this] { GiveUp(); });
}

void ResultLayer::Continue() {
  KillTweens(CountDown().object());
  SDK::ShowRewardedAD(
      RV::RV_Revive, *this,
      [this] {
        if (onRevive) onRevive();
        Hide();
      },
      [this] { GiveUp(); });
}

void ResultLayer::GiveUp() {
  if (onGiveUp) onGiveUp();
  KillTweens(CountDown().object());
  CountDown().object().SetActive(false);
  ShowDefeat(chapterId_, rewards_, false);
}

void ResultLayer::Close() {
  Hide();
  if (onClose) onClose();
}

Label& ResultLayer::CountDown() const { return reviveButtons->At("Text_CountDown").Get<Label>(); }

}  // namespace game
