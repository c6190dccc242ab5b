#include "game/core/sdk/sdk.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/run_static.h"
#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "sdk/core/kelm_sdk_manager.h"

namespace game {

using namespace engine;

namespace {

constexpr std::array<std::string_view, 18> RV_NAMES = {
    "RV_ReplaceAll",     "RV_SelectAll",     "RV_Revive",       "RV_FailMore",    "RV_SuccMore",
    "RV_Refresh",        "RV_ShopGems",      "RV_ShopCoins",    "RV_ShopRefresh", "RV_CommonChest",
    "RV_ExquisiteChest", "RV_AddGrid",       "RV_AddEquipment", "RV_Sweep",       "RV_SpeedUp",
    "RV_HeroLevelUp",    "RV_HeroBlueprint", "RV_Energy"};
constexpr std::array<std::string_view, 3> IV_NAMES = {"IV_Succ", "IV_Fail", "IV_SelectSkill"};

struct ProductEntry {
  std::string_view name;
  std::string id;
  std::string displayName;
};
const std::array<ProductEntry, SDK::PRODUCT_COUNT>& Products() {
  // The display name of the first pack has a lower-case l, as the store lists it.
  static const std::array<ProductEntry, SDK::PRODUCT_COUNT> products = {{
      {"starter_pack_1", "com.quillmoor.dailydeal", "Starter Pack l"},
      {"starter_pack_2", "com.quillmoor.chestoffer", "Starter Pack 2"},
      {"gem1", "com.quillmoor.gems1", "GEMS1"},
      {"gem2", "com.quillmoor.gems2", "GEMS2"},
      {"gem3", "com.quillmoor.gems3", "GEMS3"},
      {"gem4", "com.quillmoor.gems4", "GEMS4"},
      {"gem5", "com.quillmoor.gems5", "GEMS5"},
      {"gem6", "com.quillmoor.gems6", "GEMS6"},
      {"remove_ads", "com.quillmoor.removeads", "Remove Ads"},
  }};
  return products;
}
const ProductEntry& Product(SDK::EProduct product) {
  return Products().at(static_cast<size_t>(product));
}

constexpr const char* REMOVE_ADS_ID = "com.quillmoor.removeads";
constexpr const char* NO_ADS_TOAST = "No advertisements available";
constexpr const char* ACCOUNT_DELETED =
    "Account delete success#You can click retry for login with a new account";

/// A buyer waiting for a paid result: of one product, or of any for an undelivered order.
struct Buyer {
  Ref<const Tracked> owner;
  SDK::GrantCallback grant;
  std::string productId;

  bool Wants(const std::string& id) const { return productId.empty() || productId == id; }
};

struct Order {
  std::string id;
  std::string productId;
  std::string productName;
};

struct WrapperState {
  std::optional<Buyer> buyer;
  Order undelivered;
  /// Orders granted in this run, also to a profile that was replaced since. A paid result of one
  /// of them, or of one in the profile's record of granted orders, brings nothing more: the SDK
  /// verifies an order again until it is confirmed, and the store hands over again a purchase
  /// whose completion it did not keep.
  std::set<std::string> granted;
  /// Orders that the menu could not grant in this run, such as a starter pack already sold today.
  /// They stay cached for a later run, and the menu is not asked again.
  std::set<std::string> refused;
  /// Granted orders whose goods have not reached the disk yet. Each is confirmed by the save that
  /// takes them there.
  std::vector<std::string> unsaved;
};
RunStatic<WrapperState> state;

const char* Bool(bool value) { return value ? "True" : "False"; }

bool AdsRemoved() { return Player::initialized() && Player::inst().removeAd(); }

/// Removes advertisements for a paid order of that product, unless they are removed already.
void RemoveAds(const std::string& productId) {
  if (productId != REMOVE_ADS_ID || !Player::initialized() || Player::inst().removeAd()) return;
  Player::inst().RemoveAD();
  Global::ShowToast("Remove AD Success");
}

void Confirm(const Order& order) {
  KelmSDKManager::Instance().LogCheckingOrder(order.productName, order.productId, order.id, "", "");
}

/// Whether the goods of the order were granted: in this run, or by any run to the profile in use.
bool AlreadyGranted(const std::string& orderId) {
  if (orderId.empty()) return false;
  return state->granted.contains(orderId) ||
         (Player::initialized() && Player::inst().HasGrantedOrder(orderId));
}

/// The menu's request for undelivered orders goes on to the next one, until none is left.
void AskForNextOrder(const Buyer& buyer) {
  if (!buyer.productId.empty() || !buyer.owner || state->buyer) return;
  state->buyer = buyer;
  KelmSDKManager::Instance().ReadFailOrderId();
}

/// Confirms a granted order once the profile that holds its goods is on the disk. Until then the
/// SDK keeps it cached, so that a run whose saves all fail leaves it to be granted in a later run;
/// a save that lands in this run confirms it, since the goods granted now are then saved.
void ConfirmOnceSaved(const Order& order) {
  if (!order.id.empty()) state->granted.insert(order.id);
  if (!Player::initialized() || Player::inst().onDisk()) return Confirm(order);
  Log::Warning(">>>Order granted while the profile can't be saved, confirmed once it is: {}",
               order.id);
  state->unsaved.push_back(order.id);
  Player::inst().saved.Add(Application::run(), [order] {
    std::vector<std::string>& unsaved = state->unsaved;
    const auto found = std::ranges::find(unsaved, order.id);
    if (found == unsaved.end()) return;
    unsaved.erase(found);
    Confirm(order);
  });
}

/// Grants the order through the buyer and confirms it to the SDK only when the goods were granted,
/// so that a refused order stays cached for a later run.
void Deliver(const Buyer& buyer, const Order& order) {
  const auto grant = [&buyer, &order] {
    // The removal of advertisements is granted by this wrapper, whatever the screen makes of it:
    // at the paid result, or here when that came before the profile was loaded. Unconfirmed, its
    // order would be handed over again in every run.
    RemoveAds(order.productId);
    const bool granted = buyer.grant(order.productId);
    return granted || (order.productId == REMOVE_ADS_ID && AdsRemoved());
  };
  // The order is noted in the profile with its goods, in the same save.
  const bool granted = Player::initialized() ? Player::inst().GrantOrder(order.id, grant) : grant();
  if (!granted) {
    Log::Warning(">>>Order not granted, left for a later run: {}", order.id);
    if (buyer.productId.empty() && !order.id.empty()) state->refused.insert(order.id);
    // An order that the menu can't grant, such as a starter pack already sold today, holds up none
    // behind it. The SDK hands each over once.
    return AskForNextOrder(buyer);
  }
  ConfirmOnceSaved(order);
  AskForNextOrder(buyer);
}

}  // namespace

std::string_view SDK::Name(KelmRVPos pos) { return RV_NAMES.at(static_cast<size_t>(pos)); }

std::string_view SDK::Name(KelmIVPos pos) { return IV_NAMES.at(static_cast<size_t>(pos)); }

std::string_view SDK::Name(EProduct product) { return Product(product).name; }

const std::string& SDK::ProductID(EProduct product) { return Product(product).id; }

const std::string& SDK::ProductName(EProduct product) { return Product(product).displayName; }

void SDK::Init(const Tracked& owner, std::function<void()> ready) {
  KelmSDKManager& manager = KelmSDKManager::Instance();
  manager.OnPurchaseDone = PurchaseCallback;
  Kelm::ProductTable products;
  for (const ProductEntry& product : Products())
    products.emplace_back(product.id, Kelm::ProductType::Consumable);
  manager.AddProductsStatic(products);
  Log::Warning(">>>Call KelmSDKManager.Instance.InitializeSdk");

  struct Progress {
    bool fetchDone = false;
    bool initDone = false;
    Ref<const Tracked> owner;
    std::function<void()> ready;

    void ReadyIfBoth() const {
      if (fetchDone && initDone && owner && ready) ready();
    }
  };
  auto progress = std::make_shared<Progress>(Progress{.owner = owner, .ready = std::move(ready)});
  manager.SetFirebaseFetchDataAsyncSuccess = [progress](bool result) {
    Log::Warning(">>>KelmSDKManager.Instance.SetFirebaseFetchDataAsyncSuccess(result:{})",
                 Bool(result));
    // A failed fetch counts as done: the defaults serve.
    if (std::exchange(progress->fetchDone, true)) return;
    progress->ReadyIfBoth();
  };
  manager.InitializeSdk([progress] {
    Log::Warning(">>>KelmSDKManager.Instance.InitializeSdk Callback");
    if (std::exchange(progress->initDone, true)) return;
    progress->ReadyIfBoth();
  });
}

void SDK::Login(const Tracked& owner, LoginCallback callback) {
  Log::Warning(">>>Call KelmSDKManager.Instance.Login ({})",
               "LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO");
  KelmSDKManager::Instance().Login(
      Kelm::KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO,
      [owner = Ref(owner), callback = std::move(callback)](const Kelm::LoginInfo& info) {
        const std::string userId = info.userInfo ? info.userInfo->userID : "";
        Log::Warning(">>>Login Result:(loginStatus:{}, loginMsg:{})",
                     Kelm::LoginStatusName(info.loginStatus), info.loginMsg);
        Log::Warning(">>>UserInfo:{}", userId);
        if (!owner || !callback) return;
        if (info.loginStatus == Kelm::KelmLoginStatus::LOGIN_STATUS_SUCC) {
          callback(true, userId);
        } else {
          callback(false, info.loginMsg);
        }
      });
}

void SDK::OpenAccountMenu() {
  Log::Warning(">>>Call KelmSDKManager.Instance.OpenAccountMenu ({})",
               "LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES");
  KelmSDKManager::Instance().OpenAccountMenu(
      Kelm::KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES,
      [](bool switchAccount, bool deleteAccount, const std::string& userId) {
        Log::Warning(
            ">>>KelmSDKManager.Instance.OpenAccountMenu callback (switchAccount: {}, "
            "deleteAccount:{}, userId:{})",
            Bool(switchAccount), Bool(deleteAccount), userId);
        if (switchAccount) {
          Global::Login();
        } else if (deleteAccount) {
          Global::LoginFailed(ACCOUNT_DELETED);
        }
      });
}

void SDK::ShowRewardedAD(KelmRVPos pos, const Tracked& owner, std::function<void()> onComplete,
                         std::function<void()> onFail) {
  if (AdsRemoved()) {
    if (onComplete) onComplete();
    return;
  }
  struct Request {
    bool answered = false;
    Ref<const Tracked> owner;
    std::function<void()> onComplete;
    std::function<void()> onFail;

    /// The first answer is the only one, and none reaches a caller that is gone.
    void Answer(bool rewarded) {
      if (std::exchange(answered, true) || !owner) return;
      const std::function<void()>& callback = rewarded ? onComplete : onFail;
      if (callback) callback();
    }
  };
  auto request = std::make_shared<Request>(
      Request{.owner = owner, .onComplete = std::move(onComplete), .onFail = std::move(onFail)});
  KelmSDKManager::Instance().ShowRewardedAd(
      std::string(Name(pos)),
      [request](bool reward) {
        Log::Warning(">>>ShowRewardedAd reward callback (reward: {}, callback:{})", Bool(reward),
                     Bool(request->answered));
        request->Answer(reward);
      },
      [request] {
        Log::Warning(">>>ShowRewardedAd fail callback (callback: {})", Bool(request->answered));
        request->Answer(false);
      },
      true, NO_ADS_TOAST);
}

void SDK::ShowInterstitial(KelmIVPos pos) {
  if (AdsRemoved()) return;
  const Kelm::KelmIVADType kind =
      pos == KelmIVPos::IV_SelectSkill ? Kelm::KelmIVADType::IV2 : Kelm::KelmIVADType::IV1;
  Log::Warning(">>>KelmSDKManager.Instance.ShowInterstitial(pos:{}, type:{})", Name(pos),
               kind == Kelm::KelmIVADType::IV2 ? "IV2" : "IV1");
  KelmSDKManager::Instance().ShowInterstitial(std::string(Name(pos)), kind);
}

bool SDK::OpenPrivacy() { return KelmSDKManager::Instance().OpenPrivacy(); }

void SDK::Review() {
  Log::Warning(">>>KelmSDKManager.Instance.Review");
  KelmSDKManager::Instance().Review();
}

void SDK::Buy(EProduct product, const Tracked& owner, GrantCallback grant) {
  const ProductEntry& entry = Product(product);
  state->buyer = Buyer{.owner = owner, .grant = std::move(grant), .productId = entry.id};
  Global::ShowWait();
  Log::Warning(">>>KelmSDKManager.Instance.BuyProductByID (id:{}, name:{})", entry.id,
               entry.displayName);
  KelmSDKManager::Instance().BuyProductByID(entry.id, entry.displayName, "");
  Log::Warning(">>> BuyProductByID Call Over");
}

void SDK::CheckFailOrder(const Tracked& owner, GrantCallback grant) {
  Order& held = state->undelivered;
  if (AlreadyGranted(held.id)) {
    // A buyer of its product may have been given the held order since, which confirmed it. Else
    // its goods are in the profile's record: the SDK verified it again before the profile was
    // loaded, and it is confirmed now, so that it leaves the SDK's cache.
    if (!state->granted.contains(held.id)) ConfirmOnceSaved(held);
    held.id.clear();
  }
  if (held.id.empty()) {
    state->buyer = Buyer{.owner = owner, .grant = std::move(grant), .productId = ""};
    Log::Warning(">>>KelmSDKManager.Instance.ReadFailOrderId");
    KelmSDKManager::Instance().ReadFailOrderId();
    return;
  }
  Log::Warning(">>>CheckFailOrder Exist Order:{}", held.id);
  const Order order = std::exchange(held, Order{"", held.productId, held.productName});
  Deliver(Buyer{.owner = owner, .grant = std::move(grant), .productId = ""}, order);
}

void SDK::PurchaseCallback(const std::string& orderID, const std::string& productName,
                           const std::string& productID, bool purchaseResult,
                           const std::string& gameExtra, bool orderAlreadyExists, bool isRestore) {
  Log::Warning(">>>PurchaseCallback (orderID:{}, productName:{}, productID:{}", orderID,
               productName, productID);
  Log::Warning(">>>PurchaseResult (purchaseResult:{}, orderAlreadyExists:{}, isRestore:{})",
               Bool(purchaseResult), Bool(orderAlreadyExists), Bool(isRestore));
  (void)gameExtra;

  const bool paid = purchaseResult || orderAlreadyExists;
  std::optional<Buyer>& buyer = state->buyer;
  if (paid && AlreadyGranted(orderID)) {
    // Verified again, or handed over again by the store and cached anew, after it was granted:
    // its goods are in the profile already. Confirmed again, it leaves the SDK's cache; a buyer
    // waits for its own order.
    Log::Warning(">>>Order already granted: {}", orderID);
    const bool waitsForSave = std::ranges::find(state->unsaved, orderID) != state->unsaved.end();
    if (!waitsForSave) ConfirmOnceSaved({orderID, productID, productName});
    // The menu's request asks for the next undelivered order.
    if (buyer && buyer->productId.empty() && buyer->owner) {
      KelmSDKManager::Instance().ReadFailOrderId();
    }
    return;
  }
  if (paid && state->refused.contains(orderID) && (!buyer || buyer->productId.empty())) {
    Log::Warning(">>>Order left for a later run: {}", orderID);
    if (buyer && buyer->owner) KelmSDKManager::Instance().ReadFailOrderId();
    return;
  }
  // Only a result of the product that the buyer asked for answers it; a failure that names no
  // product ends the wait too, so that the spinner never stays. The menu's request for an
  // undelivered order waits for a paid one: a failed verification of a cached order is retried,
  // and its goods reach the menu once the server answers.
  const bool answersBuyer =
      buyer &&
      (buyer->productId.empty() ? paid : buyer->Wants(productID) || (!paid && productID.empty()));
  std::optional<Buyer> answered;
  if (answersBuyer) answered = std::exchange(buyer, std::nullopt);

  if (paid) {
    if (productID == REMOVE_ADS_ID && Player::initialized()) {
      Player::inst().RemoveAD();
      Global::ShowToast("Remove AD Success");
    }
    const Order order{orderID, productID, productName};
    if (answered && answered->owner && answered->grant) {
      Deliver(*answered, order);
    } else {
      state->undelivered = order;
    }
  } else {
    Log::Warning(">>>Purchase Failed");
  }
  if (answered) Global::HideWait();
}

}  // namespace game
