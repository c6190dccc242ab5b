/*
 * Builds the full-screen test ad and runs its countdown. Show creates the card, stores the ad and
 * callbacks, lets Build make the widgets and then pauses the app behind it. From OnStarted on,
 * Tick counts down once a second, and ShowTimer brings the texts and the close button in line with
 * the seconds left. Close destroys the card and then tells the caller.
 */
#include "sandbox/ads/test_ad_card.h"

#include "engine/application.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sandbox/ads/ad_look.h"

namespace sandbox {

using namespace engine;

namespace {

// Build derives the ribbon, tag and close button positions from this size, but the rows below them
// have fixed offsets that must be adjusted by hand if the height changes.
constexpr Vec2 PANEL_SIZE{900, 1260};

}  // namespace

TestAdCard& TestAdCard::Show(const TestAd& ad, std::function<void()> onRewardEarned,
                             std::function<void()> onClosed) {
  // Current finds the card by the root's name, so an earlier card has to go before a new root
  // takes that name.
  if (TestAdCard* shown = Current()) shown->object().Destroy();
  Object& root = ad_look::AddOverlayRoot(ROOT, ad_look::FULL_SCREEN_ORDER);
  // Exempts the card from the pause requested below; its countdown would otherwise stand still
  // along with the app.
  root.IgnorePause();
  TestAdCard& card = root.Add<TestAdCard>();
  card.ad_ = ad;
  card.onRewardEarned_ = std::move(onRewardEarned);
  card.onClosed_ = std::move(onClosed);
  // Comes after the fields are set, since Build reads the ad's texts and asks closable(), which
  // depends on whether the ad is rewarded.
  Build(root, card);
  Application::PauseBehind(root);
  return card;
}

TestAdCard* TestAdCard::Current() {
  Object* root = Scenes::Find(ROOT);
  return root ? root->TryGet<TestAdCard>() : nullptr;
}

void TestAdCard::OnStarted() {
  countdown_ = InvokeRepeating(*this, 1, 1, [this] { Tick(); });
}

// The count goes 3, 2, 1, 0 over three ticks, the first one second after the start. The tick that
// reaches 0 cancels the repetition, because closable() tests for exactly 0 and a further step to
// -1 would lock an interstitial again.
void TestAdCard::Tick() {
  if (--secondsLeft_ > 0) return ShowTimer();
  countdown_.Cancel();
  if (ad_.rewarded) {
    // Set before the callback, so code called from there already sees the reward as earned.
    rewardEarned_ = true;
    if (onRewardEarned_) onRewardEarned_();
  }
  ShowTimer();
}

void TestAdCard::ShowTimer() {
  timer_->SetText(secondsLeft_ > 0 ? std::to_string(secondsLeft_) : "0");
  if (ad_.rewarded) {
    status_->SetText(secondsLeft_ > 0 ? fmt::format("Reward in {} s", secondsLeft_)
                                      : "Reward earned");
  } else {
    status_->SetText(secondsLeft_ > 0 ? fmt::format("Close in {} s", secondsLeft_)
                                      : "You may close it now");
  }
  // Hides the button of an interstitial until the count is 0; a rewarded ad has it from the
  // beginning.
  closeButton_->SetActive(closable());
}

void TestAdCard::Close() {
  if (!closable()) return;
  // The callback is moved to a local variable because the member belongs to the component being
  // destroyed. It runs last, when the card has been told to go, so it may put up another one.
  std::function<void()> closed = std::move(onClosed_);
  object().Destroy();
  if (closed) closed();
}

void TestAdCard::Build(Object& root, TestAdCard& card) {
  // The shade takes every tap, so nothing reaches the app behind the advertisement.
  root.AddChild("Shade").Stretch().Add<Image>(&ad_look::Sprite("Backdrop_Night"));

  Object& panel = root.AddChild("Panel").SetSize(PANEL_SIZE);
  panel.Add<Image>(&ad_look::Sprite("Panel"));
  // Positions in the panel are measured from its middle, so the upper edge lies at 1260 / 2 = 630
  // and the ribbon sits across it.
  const float top = PANEL_SIZE.y / 2;

  Object& ribbon = panel.AddChild("Ribbon").SetSize({PANEL_SIZE.x + 40, 128});
  ribbon.SetLocalPosition({0, top});
  ribbon.Add<Image>(&ad_look::Sprite("Ribbon_Blue"));
  ribbon.AddChild("Text")
      .Stretch({.left = 90, .right = 90, .bottom = 20})
      .Add<Label>(card.ad_.format, ad_look::Text(58));

  ad_look::AddTestTag(panel, 64).SetLocalPosition({0, top - 130});

  Object& picture = panel.AddChild("Picture").SetSize({720, 440}).SetLocalPosition({0, 150});
  picture.Add<Image>(&ad_look::Sprite("Card_Blue"));
  Object& glow = picture.AddChild("Glow").SetSize({420, 420});
  glow.Add<Image>(&ad_look::Sprite("Glow"), Color{}.WithAlpha(0.45f));
  TextStyle headline = ad_look::Text(64);
  headline.wrap = true;
  picture.AddChild("Text")
      .Stretch({.left = 50, .top = 40, .right = 50, .bottom = 60})
      .Add<Label>("Your advertisement here", headline);

  panel.AddChild("Network").SetSize({780, 60}).SetLocalPosition({0, -135}).Add<Label>(
      card.ad_.network, ad_look::Text(46));
  panel.AddChild("Placement")
      .SetSize({780, 56})
      .SetLocalPosition({0, -200})
      .Add<Label>("Placement: " + card.ad_.placement, ad_look::Text(38));

  // The disc reaches from -265 to -435 and the status line starts at -460, which leaves 25 points
  // between them.
  Object& disc = panel.AddChild("Timer").SetSize({170, 170}).SetLocalPosition({0, -350});
  disc.Add<Image>(&ad_look::Sprite("Disc"), ad_look::AD_BLUE);
  // Both labels start empty and are kept in the card, so that ShowTimer can fill them at each
  // step.
  card.timer_ = disc.AddChild("Text").Stretch().Add<Label>("", ad_look::Text(90));
  card.status_ = panel.AddChild("Status").SetSize({780, 60}).SetLocalPosition({0, -490}).Add<Label>(
      "", ad_look::Text(46));

  // Placed at (430, 610), 20 points in from the panel's right and upper edges.
  Object& close =
      panel.AddChild("Button_Close").SetLocalPosition({PANEL_SIZE.x / 2 - 20, top - 20});
  close.Add<Image>(&ad_look::Sprite("Button_Close")).SetNativeSize();
  close.Add<Button>().onClick.Add(card, [&card] { card.Close(); });
  card.closeButton_ = close;
  // Has to be last, as it uses the timer, the status and the close button assigned above. It shows
  // the full count before the first tick.
  card.ShowTimer();
}

}  // namespace sandbox
