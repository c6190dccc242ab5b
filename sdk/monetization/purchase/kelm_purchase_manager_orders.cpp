// The cache of paid orders, their verification with the server, the retries and the removal once
// the game has delivered.

#include <algorithm>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_server.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "sdk/monetization/purchase/kelm_purchase_manager.h"

namespace Kelm {

namespace {

/// Notes on the cached copy of an order whether a request for it is in flight.
void MarkCached(const std::string& orderId, DataState state) {
  std::optional<std::vector<DataConfig>> orders = KelmOrderCache::Load();
  DataConfig* cached = orders ? KelmOrderCache::Find(*orders, orderId) : nullptr;
  if (!cached) return;
  cached->state = state;
  if (!KelmOrderCache::Save(*orders))
    KelmDebugger::LogError("[iap] The order cache can't be saved");
}

/// Whether an earlier build noted in the cache that the order is in the player's purchase totals.
/// The totals now keep their own record of the orders they count.
bool CountedInCache(const std::string& orderId) {
  std::optional<std::vector<DataConfig>> orders = KelmOrderCache::Load();
  const DataConfig* cached = orders ? KelmOrderCache::Find(*orders, orderId) : nullptr;
  return cached && cached->counted;
}

}  // namespace

bool KelmPurchaseManager::SaveOrder(const DataConfig& order) {
  std::optional<std::vector<DataConfig>> orders = KelmOrderCache::Load();
  if (!orders) orders.emplace();
  if (KelmOrderCache::Find(*orders, order.orderId())) return true;
  orders->push_back(order);
  if (!KelmOrderCache::Save(*orders)) return false;
  KelmAnalyticsManager::Instance().SDKSaveOrder(order.msg);
  return true;
}

void KelmPurchaseManager::VerifyPurchase(const DataConfig& order) {
  const std::string orderId = order.orderId();
  KelmDebugger::LogDebug(fmt::format("[iap] Start VerifyPurchase orderid:{}status:{}", orderId,
                                     DataStateName(order.state)));
  // Only a request of this run is in flight: a cached "deal" that a run left behind when it ended
  // will never be answered, and the order must not wait for the store's start to be asked again.
  // A copy fresh from the store is not asked again while its cached one is under way either.
  if (inFlight_.contains(orderId)) return;
  inFlight_.insert(orderId);
  ++mRepeatCountDic[orderId];
  MarkCached(orderId, DataState::deal);
  std::string extra = order.msg.Get("mGameExtraParam");
  if (extra.empty()) extra = mGameExtraParam();
  KelmServer::Instance().VerifyPurchase(
      order.msg.ToJson(), engine::OwnedBy(*this, [this, fields = order.msg, extra](
                                                     int code, std::string msg, DataInfo data) {
        OnVerifyPurchaseReply(fields, extra, code, msg, data);
      }));
}

void KelmPurchaseManager::OnVerifyPurchaseReply(const OrderFields& order, const std::string& extra,
                                                int code, const std::string& msg,
                                                const DataInfo& data) {
  const std::string& orderId = order.Get("order_id");
  inFlight_.erase(orderId);
  MarkCached(orderId, DataState::def);
  KelmDebugger::LogDebug(fmt::format("IAP VerifyPurchase CODE:{} illegal:{} env:{}", code,
                                     data.illegal_order, data.environment));
  KelmAnalyticsManager& analytics = KelmAnalyticsManager::Instance();
  const std::string& name = order.Get("iap_name");
  const std::string& productId = order.Get("product_id");
  const Verdict verdict = Judge(code, msg, data);
  if (verdict.retry) SaveVerifyFailOrderId({.msg = order});
  if (verdict.reportsSuccess) {
    analytics.IAPSuccess(name, productId, orderId, order.Get("currency"), order.Get("price"), extra,
                         order.Get("product_type"), data.environment, CountedInCache(orderId));
  } else {
    analytics.IAPFail(
        name, productId, orderId, order.Get("currency"), order.Get("price"), extra,
        fmt::format("Purchase service code : {} msg : {} dataMsg:{} "
                    "illegal_order:{} environment:{}",
                    code, msg, data.illegal_msg, data.illegal_order, data.environment));
  }
  if (verdict.verified) reportedPaid_.insert(orderId);
  NotifyPurchaseDone(orderId, name, productId, verdict.verified && !verdict.alreadyExists, extra,
                     verdict.alreadyExists);
  if (!verdict.verified && !verdict.retry) SetAsideRefusedOrder(orderId);
}

KelmPurchaseManager::Verdict KelmPurchaseManager::Judge(int code, const std::string& msg,
                                                        const DataInfo& data) {
  if ((code == 0 || code == 430) && data.illegal_order == 0) {
    return {.verified = true, .alreadyExists = code == 430, .reportsSuccess = true};
  }
  // Only a verified order is paid for: a known order that the server calls illegal is not, so it
  // never reaches the game as one that exists already.
  return {.retry = std::ranges::find(NotRetryCode, code) == std::end(NotRetryCode),
          .reportsSuccess = msg.find("illegal_order_0") != std::string::npos};
}

void KelmPurchaseManager::SetAsideRefusedOrder(const std::string& orderId) {
  std::optional<std::vector<DataConfig>> orders = KelmOrderCache::Load();
  if (!orders || orders->size() < 2) return;
  auto refused = std::ranges::find_if(
      *orders, [&](const DataConfig& order) { return order.orderId() == orderId; });
  if (refused == orders->end()) return;
  std::rotate(refused, refused + 1, orders->end());
  if (!KelmOrderCache::Save(*orders)) {
    return KelmDebugger::LogError("[iap] The order cache can't be saved");
  }
  const DataConfig& first = orders->front();
  if (first.orderId() == orderId || mRepeatCountDic.contains(first.orderId())) return;
  VerifyPurchase(first);
  KelmAnalyticsManager::Instance().IAPCacheOrder(first.msg);
}

void KelmPurchaseManager::SaveVerifyFailOrderId(const DataConfig& order) {
  KelmDebugger::LogDebug("[iap] iap save verify fail order");
  std::optional<std::vector<DataConfig>> orders = KelmOrderCache::Load();
  if (orders && KelmOrderCache::Find(*orders, order.orderId())) {
    if (!inDealFailOrder) {
      inDealFailOrder = true;
      retry_.Cancel();
      retry_ = engine::InvokeRepeating(*this, 0, RETRY_INTERVAL, [this] { ReadFailOrderId(); });
    }
    return;
  }
  if (!orders) orders.emplace();
  orders->push_back(order);
  if (!KelmOrderCache::Save(*orders))
    KelmDebugger::LogError("[iap] The order cache can't be saved");
  const DataConfig first = orders->front();
  VerifyPurchase(first);
  KelmAnalyticsManager::Instance().IAPCacheOrder(first.msg);
}

void KelmPurchaseManager::StopRetrying() {
  retry_.Cancel();
  inDealFailOrder = false;
}

void KelmPurchaseManager::ReadFailOrderId() {
  const std::optional<std::vector<DataConfig>> orders = KelmOrderCache::Load();
  if (!orders) return;
  if (orders->empty()) {
    KelmDebugger::LogDebug("[iap] iap cancel read fail order");
    return StopRetrying();
  }
  // An order that the game was given as paid in this run and left cached is one that it could not
  // grant; it must hold up none of those behind it.
  const auto next = std::ranges::find_if(
      *orders, [&](const DataConfig& order) { return !reportedPaid_.contains(order.orderId()); });
  if (next == orders->end()) {
    KelmDebugger::LogDebug("[iap] every cached order was reported paid in this run");
    return StopRetrying();
  }
  const DataConfig& first = *next;
  const auto count = mRepeatCountDic.find(first.orderId());
  if (count != mRepeatCountDic.end() && count->second >= MAX_VERIFICATIONS) {
    KelmDebugger::LogDebug("[iap] iap cancel verify fail order");
    return StopRetrying();
  }
  VerifyPurchase(first);
  KelmAnalyticsManager::Instance().IAPCacheOrder(first.msg);
}

void KelmPurchaseManager::RemoveVerifyFailOrderId(const std::string& orderId) {
  std::optional<std::vector<DataConfig>> orders = KelmOrderCache::Load();
  if (!orders) return;
  auto found = std::ranges::find_if(*orders, [&](const DataConfig& order) {
    return !orderId.empty() && order.orderId() == orderId;
  });
  if (found == orders->end()) {
    KelmDebugger::LogDebug("[iap] No cached order to remove: " + orderId);
  } else {
    const OrderFields removed = found->msg;
    orders->erase(found);
    if (!KelmOrderCache::Save(*orders)) {
      // It stays cached and is verified again later; the game's confirmation then comes again.
      KelmDebugger::LogError("[iap] The order cache can't be saved");
      return;
    }
    KelmAnalyticsManager::Instance().SDKRemoveOrder(removed);
  }
  if (orders->empty()) return StopRetrying();
  const DataConfig first = orders->front();
  VerifyPurchase(first);
  KelmAnalyticsManager::Instance().IAPCacheOrder(first.msg);
}

}  // namespace Kelm
