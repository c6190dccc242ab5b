#include "sdk/monetization/purchase/kelm_purchase_manager.h"

#include "sandbox/server/publisher_server.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "tests/sdk/monetization/purchase/purchase_fixture.h"

namespace Kelm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Purchases : public test::SdkOnPhone {};

TEST_F(Purchases, APaidOrderStaysCachedUntilTheGameConfirmsIt) {
  Start();
  const test::PurchaseResult paid = Buy(GEMS, "chest-7");
  EXPECT_TRUE(paid.purchaseResult);
  EXPECT_FALSE(paid.orderAlreadyExists);
  EXPECT_EQ(paid.productId, GEMS);
  EXPECT_EQ(paid.productName, "Gems");
  EXPECT_EQ(paid.gameExtra, "chest-7");
  EXPECT_THAT(CachedOrders(), ElementsAre(paid.orderId));
  EXPECT_THAT(analytics.Names(), testing::IsSupersetOf({"Client_Finish_Channel",
                                                        "IAP_SDK_Save_Order", "IAP_Success"}));

  Confirm(paid);
  harness.Run(1);
  EXPECT_THAT(CachedOrders(), IsEmpty());
  const std::vector<std::string> names = analytics.Names();
  EXPECT_THAT(std::vector(names.end() - 2, names.end()),
              ElementsAre("IAP_SDK_Remove_Order", "IAP_Checking_Order"));
  EXPECT_EQ(results.size(), 1u) << "nothing is verified once the cache is empty";
}

}  // namespace
}  // namespace Kelm
