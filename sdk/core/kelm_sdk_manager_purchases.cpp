// The facade's purchase operations: each hands its work to the purchase manager.

#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "sdk/monetization/purchase/kelm_purchase_manager.h"

using namespace Kelm;

void KelmSDKManager::AddProducts(const ProductTable& products) {
  KelmPurchaseManager::Instance().AddProducts(products, {});
}

void KelmSDKManager::OnGetProductsInfo(
    std::function<void(const std::vector<ProductRecord>&)> callback) {
  KelmPurchaseManager::Instance().OnGetProductsInfo.Add(*this, std::move(callback));
}

void KelmSDKManager::BuyProductByID(const std::string& productId, const std::string& enProductName,
                                    const std::string& gameExtraParam) {
  KelmPurchaseManager::Instance().BuyProductByID(productId, enProductName, gameExtraParam);
}

void KelmSDKManager::RestorePurchases() { KelmPurchaseManager::Instance().RestorePurchases(); }

void KelmSDKManager::LogCheckingOrder(const std::string& productName, const std::string& productID,
                                      const std::string& orderID, const std::string& gameExtra01,
                                      const std::string& gameExtra02) {
  KelmPurchaseManager::Instance().RemoveVerifyFailOrderId(orderID);
  KelmAnalyticsManager::Instance().IAPCheckingOrder(productName, productID, orderID, gameExtra01,
                                                    gameExtra02);
}

void KelmSDKManager::ReadFailOrderId() { KelmPurchaseManager::Instance().ReadFailOrderId(); }

std::optional<ProductRecord> KelmSDKManager::GetProductInfoByID(const std::string& productID) {
  return KelmPurchaseManager::Instance().GetProductInfoByID(productID);
}

std::string KelmSDKManager::GetPriceByID(const std::string& productID) {
  return KelmPurchaseManager::Instance().GetPriceByID(productID);
}

void KelmSDKManager::LogIAPBtnShow(const std::string& productName, const std::string& productId) {
  const std::optional<ProductRecord> product = GetProductInfoByID(productId);
  KelmAnalyticsManager::Instance().IAPBtnShow(productName, productId,
                                              product ? product->isoCurrencyCode : "",
                                              product ? product->localizedPriceString : "");
}
