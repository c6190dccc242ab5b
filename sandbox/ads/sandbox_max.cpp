/*
 * Simulates the mediation service with a record per unit, and emits every event through Answer, so
 * listeners run later on the main thread and not inside the call that caused them. For rewarded
 * and interstitial units, Load fills the record, Show empties it and Present puts up the card; the
 * app has to call Load again after each show. Banners have a map of their own, and RefreshBanner
 * combines view, visibility and loaded advertisement to switch the view on or off. The AdNetwork
 * is asked when a load answers or a show begins, not when the load is requested.
 */
#include "sandbox/ads/sandbox_max.h"

#include <utility>

#include <fmt/core.h>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "sandbox/ads/ad_look.h"
#include "sandbox/ads/test_ad_card.h"
#include "sandbox/ads/test_ad_views.h"

namespace sandbox {

using namespace engine;
using platform::BannerPosition;
using platform::MaxAdInfo;
using platform::MaxErrorCode;
using platform::MaxErrorInfo;

namespace {

/// Where each position puts a banner on the screen, as an anchor.
Vec2 AnchorOf(BannerPosition position) {
  // x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top, so
  // TopRight is {1, 1}.
  switch (position) {
    case BannerPosition::TopLeft:
      return {0, 1};
    case BannerPosition::TopCenter:
      return {0.5f, 1};
    case BannerPosition::TopRight:
      return {1, 1};
    case BannerPosition::Centered:
      return {0.5f, 0.5f};
    case BannerPosition::CenterLeft:
      return {0, 0.5f};
    case BannerPosition::CenterRight:
      return {1, 0.5f};
    case BannerPosition::BottomLeft:
      return {0, 0};
    case BannerPosition::BottomCenter:
      return {0.5f, 0};
    case BannerPosition::BottomRight:
      return {1, 0};
  }
  return {0.5f, 0};
}

}  // namespace

// Everything but NoFill becomes a network error, even Fill, so call it only for a load that did
// not fill.
MaxErrorInfo MaxLoadError(AdFill fill) {
  if (fill == AdFill::NoFill) {
    return {.code = MaxErrorCode::NoFill,
            .message = "No Fill",
            .adLoadFailureInfo = "Sandbox: the test network has no advertisement for this unit",
            .mediatedNetworkErrorCode = 204,
            .mediatedNetworkErrorMessage = "no fill"};
  }
  return {.code = MaxErrorCode::NetworkError,
          .message = "Network error",
          .adLoadFailureInfo = "Sandbox: the test network did not answer",
          .mediatedNetworkErrorCode = -1009,
          .mediatedNetworkErrorMessage = "the test network is offline"};
}

void SandboxMax::Initialize() {
  if (sdkKey_.empty()) {
    Log::Warning("The advertisement mediation service has no SDK key and does not start");
    return;
  }
  // Counts the request, not its answer: initializedOnce() turns true before the initialized event
  // arrives. A call without a key is not counted and leads to no event.
  ++initializations_;
  Answer(network_.loadSeconds(), [this] { initialized.Emit(); });
}

void SandboxMax::ShowMediationDebugger() {
  Object& root = ad_look::AddOverlayRoot("SandboxMediationDebugger", ad_look::FULL_SCREEN_ORDER);
  root.IgnorePause();
  root.AddChild("Shade").Stretch().Add<Image>(&ad_look::Sprite("Backdrop_Night"));
  Object& panel = root.AddChild("Panel").SetSize({960, 1500});
  panel.Add<Image>(&ad_look::Sprite("Panel"));
  // The text is put together once, so a panel that stays open does not follow later loads.
  std::string text = fmt::format("Mediation debugger\n\nSDK key set: {}\nStarted: {}\n\n",
                                 sdkKey_.empty() ? "no" : "yes", initializedOnce() ? "yes" : "no");
  for (const auto& [unit, state] : units_) {
    // A unit is never ready and loading at once, as Load refuses to start while one is held.
    // "empty" also covers a failed load.
    text += fmt::format("{}: {}\n", unit,
                        state.ready     ? "ready"
                        : state.loading ? "loading"
                                        : "empty");
  }
  for (const auto& [unit, state] : banners_) {
    text += fmt::format("{} (banner): {}\n", unit, state.loaded ? "loaded" : "not loaded");
  }
  TextStyle style = ad_look::Text(40);
  style.align = {0, 1};
  style.wrap = true;
  panel.AddChild("Text")
      .Stretch({.left = 60, .top = 60, .right = 60, .bottom = 60})
      .Add<Label>(text, style);
  Object& close = panel.AddChild("Button_Close").SetLocalPosition({460, 730});
  close.Add<Image>(&ad_look::Sprite("Button_Close")).SetNativeSize();
  close.Add<Button>().onClick.Add(root, [&root] { root.Destroy(); });
  Application::PauseBehind(root);
}

bool SandboxMax::IsRewardedAdReady(const std::string& unit) {
  // A lookup with find adds no record, so merely asking about a unit does not make the debugger
  // list it.
  const auto found = units_.find(unit);
  return found != units_.end() && found->second.ready.has_value();
}

// Both formats keep their units in units_ under the id alone, so one test serves both, and an id
// must belong to one format only.
bool SandboxMax::IsInterstitialReady(const std::string& unit) { return IsRewardedAdReady(unit); }

int SandboxMax::loadsOf(const std::string& unit) const {
  const auto found = units_.find(unit);
  return found == units_.end() ? 0 : found->second.loads;
}

platform::MaxFullScreenEvents& SandboxMax::EventsOf(Format format) {
  if (format == Format::Rewarded) return rewarded;
  return interstitial;
}

MaxAdInfo SandboxMax::InfoOf(const std::string& unit, const char* format, double revenue) const {
  return {.adUnitIdentifier = unit,
          .adFormat = format,
          .networkName = NETWORK,
          .networkPlacement = "sandbox-" + unit,
          .placement = "",
          .revenue = revenue};
}

void SandboxMax::Load(Format format, const std::string& unit) {
  Unit& state = units_[unit];
  // Counts ignored requests too: two calls in a row make 2 loads but lead to one event.
  ++state.loads;
  // A unit that holds an advertisement or is fetching one keeps to it, as the service does.
  if (state.loading || state.ready) return;
  state.loading = true;
  Answer(network_.loadSeconds(), [this, format, unit] {
    // The network decides when it answers, so a test may change it while a load is under way.
    const AdBehaviour behaviour = network_.BehaviourOf(unit, REVENUE);
    const char* formatName = format == Format::Rewarded ? "REWARDED" : "INTER";
    const MaxAdInfo info = InfoOf(unit, formatName, behaviour.revenue);
    Unit& loaded = units_[unit];
    // The record is settled before the events go out. A listener of loaded can thus call Show at
    // once, and a listener of loadFailed can call Load again without being turned away as still
    // loading.
    loaded.loading = false;
    if (behaviour.load == AdFill::Fill) {
      loaded.ready = info;
      EventsOf(format).loaded.Emit(unit, info);
    } else {
      EventsOf(format).loadFailed.Emit(unit, MaxLoadError(behaviour.load));
    }
  });
}

void SandboxMax::Show(Format format, const std::string& unit) {
  Unit& state = units_[unit];
  if (!state.ready) {
    const MaxErrorInfo error{.code = MaxErrorCode::AdDisplayFailed,
                             .message = "No advertisement is ready",
                             .mediatedNetworkErrorCode = -1,
                             .mediatedNetworkErrorMessage = ""};
    Answer(0, [this, format, unit, error] {
      EventsOf(format).displayFailed.Emit(unit, error, InfoOf(unit, "", 0));
    });
    return;
  }
  // Taken before the failure test, so a failed show also leaves the unit empty. The record dates
  // from the load: one filled at 0.012 still pays 0.012 if the unit's revenue is changed before
  // the show.
  const MaxAdInfo info = *std::exchange(state.ready, std::nullopt);
  if (network_.BehaviourOf(unit, REVENUE).showFails) {
    const MaxErrorInfo error{.code = MaxErrorCode::AdDisplayFailed,
                             .message = "The test advertisement could not be shown",
                             .mediatedNetworkErrorCode = 5,
                             .mediatedNetworkErrorMessage = "the test creative is broken"};
    Answer(0, [this, format, unit, error, info] {
      EventsOf(format).displayFailed.Emit(unit, error, info);
    });
    return;
  }
  Present(format, unit, info);
}

void SandboxMax::Present(Format format, const std::string& unit, const MaxAdInfo& info) {
  const bool isRewarded = format == Format::Rewarded;
  const TestAd ad{.format = isRewarded ? "Rewarded video" : "Interstitial",
                  .network = fmt::format("{} MAX test network", NETWORK),
                  .placement = info.networkPlacement,
                  .rewarded = isRewarded};
  auto earned = OwnedBy(*this, [this, unit, info] {
    Answer(0, [this, unit, info] { rewarded.receivedReward.Emit(unit, {"reward", 1}, info); });
  });
  auto closed = OwnedBy(*this, [this, format, unit, info] {
    Answer(0, [this, format, unit, info] { EventsOf(format).hidden.Emit(unit, info); });
  });
  TestAdCard::Show(ad, earned, closed);
  Answer(0, [this, format, unit, info] {
    EventsOf(format).displayed.Emit(unit, info);
    EventsOf(format).revenuePaid.Emit(unit, info);
  });
}

void SandboxMax::CreateBanner(const std::string& unit, BannerPosition position) {
  // An existing record keeps its background and visible flag, so a colour or a ShowBanner that
  // came before this call still takes effect. The old view, its advertisement and the shown mark
  // go.
  Banner& state = banners_[unit];
  if (state.view) state.view->Destroy();
  state.position = position;
  state.loaded.reset();
  state.shown = false;
  state.view = test_ad_views::AddBanner(unit, AnchorOf(position), state.background);
  LoadBanner(unit);
}

void SandboxMax::LoadBanner(const std::string& unit) {
  Answer(network_.loadSeconds(), [this, unit] {
    const AdBehaviour behaviour = network_.BehaviourOf(unit, BANNER_REVENUE);
    const MaxAdInfo info = InfoOf(unit, "BANNER", behaviour.revenue);
    // find, unlike [], does not bring back a record that DestroyBanner erased while the load was
    // under way.
    const auto found = banners_.find(unit);
    if (found == banners_.end() || !found->second.view) return;  // destroyed meanwhile
    if (behaviour.load != AdFill::Fill) {
      // No retry follows: only CreateBanner starts a banner load.
      banner.loadFailed.Emit(unit, MaxLoadError(behaviour.load));
      return;
    }
    // Stored before the event, so a listener that calls ShowBanner brings the banner up at once;
    // the refresh below then finds it shown and pays no second time.
    found->second.loaded = info;
    banner.loaded.Emit(unit, info);
    RefreshBanner(unit, found->second);
  });
}

void SandboxMax::SetBannerBackgroundColor(const std::string& unit, Color color) {
  Banner& state = banners_[unit];
  state.background = color;
  if (state.view) state.view->At("Strip").Get<Image>().SetColor(color);
}

void SandboxMax::UpdateBannerPosition(const std::string& unit, BannerPosition position) {
  Banner& state = banners_[unit];
  state.position = position;
  if (state.view) test_ad_views::PlaceBanner(*state.view, AnchorOf(position));
}

void SandboxMax::ShowBanner(const std::string& unit) {
  Banner& state = banners_[unit];
  state.visible = true;
  RefreshBanner(unit, state);
}

void SandboxMax::HideBanner(const std::string& unit) {
  Banner& state = banners_[unit];
  state.visible = false;
  RefreshBanner(unit, state);
}

void SandboxMax::DestroyBanner(const std::string& unit) {
  const auto found = banners_.find(unit);
  if (found == banners_.end()) return;
  if (found->second.view) found->second.view->Destroy();
  // The colour and the wish to be visible go with the record, so a banner created anew stays
  // hidden until ShowBanner.
  banners_.erase(found);
}

void SandboxMax::RefreshBanner(const std::string& unit, Banner& state) {
  // A banner shows only once it has something to show.
  const bool shown = state.view && state.visible && state.loaded;
  if (state.view) state.view->SetActive(shown);
  // Pays only on the change from hidden to shown. ShowBanner before the load has answered pays
  // nothing; the answer then shows the banner and pays once, a second ShowBanner pays nothing, and
  // HideBanner followed by ShowBanner pays again.
  if (shown && !std::exchange(state.shown, true)) {
    Answer(0, [this, unit, info = *state.loaded] { banner.revenuePaid.Emit(unit, info); });
  }
  if (!shown) state.shown = false;
}

Object* SandboxMax::bannerView(const std::string& unit) const {
  const auto found = banners_.find(unit);
  // Also null for a record without a view, as when only the colour was set so far.
  return found == banners_.end() ? nullptr : found->second.view.get();
}

}  // namespace sandbox
