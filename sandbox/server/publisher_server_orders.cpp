// Store orders, checked with the store's ledger; and the word filter.

#include <algorithm>
#include <cctype>
#include <chrono>

#include "sandbox/server/publisher_server_books.h"
#include "sandbox/store/store_ledger.h"

namespace sandbox {
namespace {

using Json = nlohmann::ordered_json;

/// Where an order was paid, in the words the SDK reads: every order here is a test.
constexpr const char* ENVIRONMENT = "sandbox";

/// The ids of an order that the SDK sends to have it checked.
struct OrderIds {
  std::string orderId;
  std::string productId;
  std::string token;

  bool complete() const { return !orderId.empty() && !productId.empty() && !token.empty(); }
};

OrderIds IdsOf(const Json& params) {
  return {.orderId = TextParam(params, "order_id"),
          .productId = TextParam(params, "product_id"),
          .token = TextParam(params, "purchase_token")};
}

constexpr const char* INCOMPLETE_TEXT = "An order needs order_id, product_id and purchase_token";

/// Why an order is not genuine, or "" when the store issued it as it stands.
std::string FaultOf(const StoreLedger& ledger, const OrderIds& order) {
  return ledger.Sold(order.orderId, order.token, order.productId) ? ""
                                                                  : "The store sold no such order";
}

Json OrderData(int illegal, const std::string& why) {
  return {{"environment", ENVIRONMENT}, {"illegal_order", illegal}, {"illegal_msg", why}};
}

/// Words that no name or chat line may hold, matched without regard to case.
constexpr std::string_view SENSITIVE_WORDS[] = {"fuck",    "shit",   "bitch",  "cunt", "asshole",
                                                "bastard", "nigger", "faggot", "whore"};

std::string Lowered(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

PublisherServer::Reply PublisherServer::VerifyPurchase(const Json& params) {
  const OrderIds order = IdsOf(params);
  if (!order.complete()) return {INCOMPLETE_ORDER, INCOMPLETE_TEXT};
  const std::string fault = FaultOf(*setup_.ledger, order);
  if (!fault.empty()) return {0, "The order is not genuine", OrderData(1, fault)};
  const std::string& orderId = order.orderId;

  const std::scoped_lock lock(books_->mutex);
  if (books_->records["orders"].contains(orderId)) {
    return {ORDER_EXISTS, "The order was verified before", OrderData(0, "")};
  }
  Json next = books_->records;
  next["orders"][orderId] = {
      {"product_id", order.productId},
      {"user_id", TextParam(params, "user_id")},
      {"price", TextParam(params, "price")},
      {"currency", TextParam(params, "currency")},
      {"verified_at", std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count()}};
  books_->Keep(std::move(next));
  return {0, "success", OrderData(0, "")};
}

PublisherServer::Reply PublisherServer::CheckOrder(const Json& params) {
  const OrderIds order = IdsOf(params);
  if (!order.complete()) return {INCOMPLETE_ORDER, INCOMPLETE_TEXT};
  const std::string fault = FaultOf(*setup_.ledger, order);
  return {0, fault.empty() ? "success" : "The order is not genuine",
          OrderData(fault.empty() ? 0 : 1, fault)};
}

PublisherServer::Reply PublisherServer::Censor(const Json& params) {
  std::string content = TextParam(params, "text");
  const std::string lowered = Lowered(content);
  bool found = false;
  for (const std::string_view word : SENSITIVE_WORDS) {
    for (size_t at = lowered.find(word); at != std::string::npos;
         at = lowered.find(word, at + word.size())) {
      content.replace(at, word.size(), word.size(), '*');
      found = true;
    }
  }
  return {0, "success", {{"has_sensitive", found}, {"content", content}}};
}

}  // namespace sandbox
