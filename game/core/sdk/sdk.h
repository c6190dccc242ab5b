#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace game {

/// The game's one way to the publisher SDK: the store products and advertisement placements of the
/// game, start-up and login, rewarded advertisements that answer exactly once, and purchases whose
/// goods are confirmed to the SDK only once they have been granted and saved. It honours a bought
/// removal of advertisements before it asks the SDK for one. Every callback has an owner, usually
/// the screen that asked, and counts as absent once that is gone. Main thread only.
class SDK {
 public:
  /// Rewarded placements; the name of a value is the placement text given to the SDK.
  enum class KelmRVPos {
    RV_ReplaceAll,
    RV_SelectAll,
    RV_Revive,
    RV_FailMore,
    RV_SuccMore,
    RV_Refresh,
    RV_ShopGems,
    RV_ShopCoins,
    RV_ShopRefresh,
    RV_CommonChest,
    RV_ExquisiteChest,
    RV_AddGrid,
    RV_AddEquipment,
    RV_Sweep,
    RV_SpeedUp,
    RV_HeroLevelUp,
    RV_HeroBlueprint,
    RV_Energy,
  };

  /// Interstitial placements.
  enum class KelmIVPos { IV_Succ, IV_Fail, IV_SelectSkill };

  /// The store products, all consumable.
  enum class EProduct {
    starter_pack_1,
    starter_pack_2,
    gem1,
    gem2,
    gem3,
    gem4,
    gem5,
    gem6,
    remove_ads,
    count_,
  };
  static constexpr int PRODUCT_COUNT = static_cast<int>(EProduct::count_);

  /// Grants the goods of a paid product, given its store id, and says whether it did. Only goods
  /// that were granted are confirmed to the SDK, once the profile is on the disk; the others stay
  /// in its cache for a later run.
  using GrantCallback = std::function<bool(const std::string& productId)>;
  using LoginCallback = std::function<void(bool ok, const std::string& info)>;

  static std::string_view Name(KelmRVPos pos);
  static std::string_view Name(KelmIVPos pos);
  static std::string_view Name(EProduct product);
  static const std::string& ProductID(EProduct product);
  /// The display name shown by the store and sent with analytics.
  static const std::string& ProductName(EProduct product);

  /// Registers the products and the purchase handler, then starts the SDK. `ready` runs once, when
  /// both the SDK's own initialisation and the remote configuration's fetch have reported back.
  static void Init(const engine::Tracked& owner, std::function<void()> ready);
  /// The automatic Play Games login; `info` is the user id when ok, else the SDK's message.
  static void Login(const engine::Tracked& owner, LoginCallback callback);
  /// The SDK's account menu; switching the account logs in again, deleting it offers a retry.
  static void OpenAccountMenu();

  /// Shows a rewarded advertisement. Exactly one of the two callbacks runs, unless its owner is
  /// gone; either may be empty. With advertisements removed, `onComplete` runs at once.
  static void ShowRewardedAD(KelmRVPos pos, const engine::Tracked& owner,
                             std::function<void()> onComplete, std::function<void()> onFail = {});
  static void ShowInterstitial(KelmIVPos pos);
  /// The privacy page in the browser; false when it could not be opened.
  static bool OpenPrivacy();
  /// The store's in-app review.
  static void Review();

  /// Buys a product behind the wait spinner. `grant` runs only for a paid result of this product,
  /// while `owner` lives; a later `Buy` replaces it. Any other paid result is kept as undelivered.
  static void Buy(EProduct product, const engine::Tracked& owner, GrantCallback grant);
  /// Hands one paid but undelivered order to `grant`: the one held here at once, or else the first
  /// one still cached by the SDK once it has been verified again. An order that `grant` refuses is
  /// passed over for the next.
  static void CheckFailOrder(const engine::Tracked& owner, GrantCallback grant);

  /// The purchase result handler that `Init` installs on the facade.
  static void PurchaseCallback(const std::string& orderID, const std::string& productName,
                               const std::string& productID, bool purchaseResult,
                               const std::string& gameExtra, bool orderAlreadyExists,
                               bool isRestore);
};

}  // namespace game
