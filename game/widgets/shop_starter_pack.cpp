/*
 * Builds a card with two starter packs, fills in its amounts and prices, and passes purchases on
 * to the SDK. `Build` creates the objects and keeps references to the labels and buttons, whose
 * texts stay empty until `OnStarted` runs. `SetData` then sets each half from the player's sold
 * counts, and runs again on every `STARTER_PACK_BOUGHT` event. Index 0 is the basic pack and 1 the
 * best one throughout, so the tables, `StarterPackItems` and `Buy` must keep that order.
 */
#include "game/widgets/shop_starter_pack.h"

#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "engine/ui/image.h"
#include "engine/ui/layouts.h"
#include "game/core/events/game_event.h"
#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/theme.h"
#include "game/widgets/reward_layer.h"

namespace game {

using namespace engine;

namespace {

struct PackLook {
  const char* name;
  const char* title;
  const char* card;
  const char* picture;
};

// `name` becomes the name of the half's object, and `SetData` looks the half up by it, so "Basic"
// and "Best" must match the strings there.
constexpr PackLook PACKS[] = {{"Basic", "Starter Pack", "Card_Blue", "Pack_StarterBasic"},
                              {"Best", "Best Value", "Card_Gold", "Pack_StarterBest"}};

}  // namespace

ShopStarterPack& ShopStarterPack::Build(Object& card, RewardLayer* layer) {
  card.SetSize({1000, 2 * ONE_PACK_HEIGHT});
  card.Add<ColumnLayout>(LayoutOptions{.align = {0.5f, 1}});
  ShopStarterPack& pack = card.Add<ShopStarterPack>();
  pack.rewardLayer = layer;
  pack.rewardSFX = &Assets::GetAudio("Assets/Res/Audio/reward.wav");
  for (int index = 0; index < 2; ++index) {
    const PackLook& look = PACKS[index];
    Object& half = card.AddChild(look.name).SetSize({1000, ONE_PACK_HEIGHT});
    Object& face =
        half.AddChild("Card").Stretch({.left = 10, .top = 14, .right = 10, .bottom = 14});
    face.Add<Image>(&theme::UiSprite(look.card));
    face.AddChild("Title").SetSize({600, 90}).SetLocalPosition({0, 190}).Add<Label>(
        look.title, theme::Text(62));
    face.AddChild("Picture")
        .SetSize({340, 266})
        .SetLocalPosition({-290, -10})
        .Add<Image>(&theme::UiSprite(look.picture))
        .KeepAspect();

    Object& items = face.AddChild("Items").SetSize({520, 250}).SetLocalPosition({190, 10});
    // Four items fill the box as two by two: 2 * 250 + 10 = 510 of 520 across, and 2 * 120 + 10 =
    // 250 down.
    items.Add<GridLayout>(Vec2(250, 120), LayoutOptions{.spacing = {10, 10}});
    // Labels are stored in the order of `StarterPackItems`, because `OnStarted` pairs them with
    // the amounts by position.
    std::vector<Ref<Label>>& labels = index == 0 ? pack.basicRewards : pack.bestRewards;
    for (const RewardItem& reward : ShopData::StarterPackItems(index)) {
      Object& item = items.AddChild("Item");
      item.AddChild("Icon")
          .SetSize(Vec2(110))
          .SetLocalPosition({-60, 0})
          .Add<Image>(Res::GameItemIcon(reward))
          .KeepAspect();
      TextStyle style = theme::Text(48);
      style.align = {0, 0.5f};
      labels.emplace_back(
          item.AddChild("Text").SetSize({130, 80}).SetLocalPosition({60, 0}).Add<Label>("", style));
    }
    Object& buy = face.AddChild("Button_Buy").SetSize({360, 130}).SetLocalPosition({190, -170});
    buy.Add<Image>(&theme::UiSprite("Button_Green"));
    (index == 0 ? pack.basicButton : pack.bestButton) = buy.Add<Button>();
    (index == 0 ? pack.basicPrice : pack.bestPrice) = buy.AddChild("Text")
                                                          .SetSize({320, 100})
                                                          .SetLocalPosition({0, 6})
                                                          .Add<Label>("", theme::Text(56));
  }
  return pack;
}

void ShopStarterPack::OnStarted() {
  const ShopData& shop = Player::inst().shop();
  // With both packs already sold the card hides at once, whatever `hideAfterSold` says; one unsold
  // pack is enough to fill it in.
  if (shop.starter_basic_sold == 0 || shop.starter_best_sold == 0) {
    const std::vector<RewardItem> basic = ShopData::StarterPackItems(0);
    const std::vector<RewardItem> best = ShopData::StarterPackItems(1);
    // Stops at the shorter of the two lists, and skips a label whose reference is empty.
    for (size_t i = 0; i < basicRewards.size() && i < basic.size(); ++i)
      if (basicRewards[i]) basicRewards[i]->Format("x{}", basic[i].amount);
    for (size_t i = 0; i < bestRewards.size() && i < best.size(); ++i)
      if (bestRewards[i]) bestRewards[i]->Format("x{}", best[i].amount);
    SetData();
  } else {
    object().SetActive(false);
  }
  GameEvent::On(GameEvent::STARTER_PACK_BOUGHT,
                EventListener::Of<&ShopStarterPack::SetData>(*this));
}

void ShopStarterPack::OnRemoved() {
  // Names the same method and object as the `On` call in `OnStarted`, so that this registration is
  // the one removed.
  GameEvent::Off(GameEvent::STARTER_PACK_BOUGHT,
                 EventListener::Of<&ShopStarterPack::SetData>(*this));
}

void ShopStarterPack::SetData() {
  const ShopData& shop = Player::inst().shop();
  struct Half {
    int sold;
    const char* child;
    float price;
    Ref<Button> button;
    Ref<Label> label;
  };
  const Half halves[] = {{shop.starter_basic_sold, "Basic", BASIC_PRICE, basicButton, basicPrice},
                         {shop.starter_best_sold, "Best", BEST_PRICE, bestButton, bestPrice}};
  for (int index = 0; index < 2; ++index) {
    const Half& half = halves[index];
    if (half.sold <= 0) {
      // Seven significant digits hide the float's rounding error, and `g` drops trailing zeros:
      // 2.99f gives "$2.99".
      if (half.label) half.label->SetText(fmt::format("${:.7g}", half.price));
      if (half.button)
        ExtendsEngineAPI::SetClickListener(*half.button, [this, index] { Buy(index); });
      continue;
    }
    // A sold pack's button still answers, but with the sold-out error instead of a purchase.
    if (half.label) half.label->SetText("SOLD OUT");
    if (half.button)
      ExtendsEngineAPI::SetClickListener(*half.button,
                                         [] { Global::PromptError(Player::ERR_SOLD_OUT); });
    if (hideAfterSold) {
      if (Object* child = object().Find(half.child)) child->SetActive(false);
      // Halves the height from 1046 to 523 so that the remaining pack leaves no gap; the width
      // stays. Setting a fixed height keeps repeated calls harmless.
      object().SetSize({object().size().x, ONE_PACK_HEIGHT});
    }
  }
  if (hideAfterSold && shop.starter_basic_sold > 0 && shop.starter_best_sold > 0)
    object().SetActive(false);
}

void ShopStarterPack::Buy(int index) {
  const SDK::EProduct product =
      index == 0 ? SDK::EProduct::starter_pack_1 : SDK::EProduct::starter_pack_2;
  SDK::Buy(product, *this, [this, index](const std::string&) {
    std::vector<RewardItem> rewards;
    // A result other than 0 means nothing was granted: the callback returns false before any popup
    // or sound. On 0, `rewards` holds what the popup shows, and `Show` may reorder it since the
    // list is local.
    if (Player::inst().BuyStarterPack(index, rewards) != 0) return false;
    if (rewardLayer) rewardLayer->Show(rewards);
    Global::PlaySFX(rewardSFX, 1);
    return true;
  });
}

}  // namespace game
