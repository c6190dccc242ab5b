/*
 * Checks what the analytics manager sends when money is involved: the label of an advertisement's
 * revenue, the records that reach the attribution and analytics services, and the player's
 * purchase totals. The tests set remote values directly, call the manager, and read the outcome
 * from the recording services that the base fixture puts in place of real ones. Totals are checked
 * twice, in the saved preferences and in the properties sent to the services, because the two must
 * agree.
 */
#include <gmock/gmock.h>

#include "platform/max_mediation.h"
#include "platform/top_on_mediation.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/core/native/kelm_native_records.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "sdk/monetization/purchase/kelm_purchase_records.h"
#include "tests/sdk/monetization/purchase/purchase_fixture.h"

namespace Kelm {
namespace {

using nlohmann::ordered_json;
using Track = KelmAnalyticsManager::KelmRevenueTrackType;

// SetUp starts the SDK, so the test bodies can call the manager straight away.
class MoneyReports : public test::SdkOnPhone {
 protected:
  void SetUp() override { Start(); }
  KelmAnalyticsManager& manager() { return KelmAnalyticsManager::Instance(); }
};

TEST_F(MoneyReports, RevenueLabelsFollowTheRemoteShares) {
  struct Case {
    const char* key;
    const char* shares;
    Track type;
    std::set<std::string> labels;
  };
  // A share of 100 gives one label and 0 gives the other. Entries whose rate is text or whose name
  // is a number are ignored, which leaves the fallback. For rev_fir an empty or unreadable list
  // means ad_impression, while a readable list without that name means ad_other. When a name
  // appears twice the later rate counts: 100 followed by 0 gives ad_other.
  for (const Case& c : {
           Case{"rev_adj",
                R"([{"name":"applovin_max_sdk","rate":100}])",
                Track::AdjustSource,
                {"applovin_max_sdk"}},
           Case{"rev_adj",
                R"([{"name":"applovin_max_sdk","rate":0}])",
                Track::AdjustSource,
                {"ironsource_sdk"}},
           Case{"rev_adj",
                R"([{"name":"applovin_max_sdk","rate":30}])",
                Track::AdjustSource,
                {"applovin_max_sdk", "ironsource_sdk"}},
           Case{"rev_adj",
                R"([{"name":"applovin_max_sdk","rate":"100"},{"name":7,"rate":100}])",
                Track::AdjustSource,
                {"ironsource_sdk"}},
           Case{"rev_fir", "", Track::FirebaseSource, {"ad_impression"}},
           Case{"rev_fir", "[{no json", Track::FirebaseSource, {"ad_impression"}},
           Case{"rev_fir", R"([{"name":"other","rate":100}])", Track::FirebaseSource, {"ad_other"}},
           Case{"rev_fir",
                R"([{"name":"ad_impression","rate":100},{"name":"ad_impression","rate":0}])",
                Track::FirebaseSource,
                {"ad_other"}},
       }) {
    // The shares are replaced while the SDK is running, so the manager has to read them at the
    // draw and not keep those from its start.
    remote.values[c.key] = c.shares;
    std::set<std::string> labels;
    // The set collapses repeated labels. At a share of 30, a hundred independent draws would miss
    // one of the two labels with a chance of about 0.7 to the power 100, so the random choice does
    // not make the test unsteady.
    for (int draw = 0; draw < 100; ++draw) labels.insert(manager().GetRevenueTrackSource(c.type));
    EXPECT_EQ(labels, c.labels) << c.shares;
  }
}

TEST_F(MoneyReports, AnAdvertisementsRevenueGoesToAllThreeServices) {
  remote.values["rev_adj"] = R"([{"name":"applovin_max_sdk","rate":100}])";
  manager().TrackRevenueEvent({.adUnitIdentifier = "unit-1",
                               .adFormat = "REWARDED",
                               .networkName = "Mintegral",
                               .placement = "RV_Revive",
                               .revenue = 0.0125});
  // The network is given as a number here; the manager has to turn firm 6 into the name Mintegral,
  // which is checked below.
  manager().TrackTopOnRevenueEvent({.networkFirmId = 6,
                                    .unitId = "b62",
                                    .networkPlacementId = "np-9",
                                    .adunitFormat = "Interstitial",
                                    .publisherRevenue = 0.002});
  manager().TrackRevenueEventAndroid({.revenue = 0.03,
                                      .currency = "EUR",
                                      .placement = "NA_Home",
                                      .networkFirm = "Pangle",
                                      .adUnitIdentifier = "native-1",
                                      .adFormat = "NATIVE"});
  ASSERT_EQ(adjust.revenues.size(), 3u);
  const platform::AdRevenueRecord& max = adjust.revenues[0];
  EXPECT_EQ(max.source, "applovin_max_sdk");
  EXPECT_EQ(max.revenue, 0.0125);
  EXPECT_EQ(max.currency, "USD");
  EXPECT_EQ(std::tie(max.network, max.unit, max.placement),
            std::tie("Mintegral", "unit-1", "RV_Revive"));
  EXPECT_EQ(std::tie(adjust.revenues[1].network, adjust.revenues[1].placement),
            std::tie("Mintegral", "np-9"));

  std::vector<test::RecordingAnalytics::Event> firebase;
  for (const auto& event : analytics.events) {
    // The filter relies on rev_fir being unset in this test, since its label is then
    // ad_impression.
    if (event.service == "firebase" && event.name == "ad_impression") firebase.push_back(event);
  }
  ASSERT_EQ(firebase.size(), 3u);
  // An ordered_json object compares its members in sequence, so this fixes their order as well as
  // their values.
  EXPECT_EQ(firebase[0].params, (ordered_json{{"ad_platform", "AppLovin"},
                                              {"ad_source", "Mintegral"},
                                              {"ad_unit_name", "unit-1"},
                                              {"ad_format", "REWARDED"},
                                              {"value", 0.0125},
                                              {"currency", "USD"}}));
  EXPECT_EQ(firebase[1].params["ad_platform"], "TopOn");
  // The native layer's own currency reaches attribution only.
  EXPECT_EQ(adjust.revenues[2].currency, "EUR");
  EXPECT_EQ(firebase[2].params["currency"], "USD");
  const ordered_json& thinking = analytics.Last("ad_impression");
  EXPECT_EQ(thinking["value"], 0.03);
  EXPECT_EQ(thinking["currency"], "USD");
  EXPECT_EQ(thinking["ad_source"], "Pangle");
  EXPECT_FALSE(thinking.contains("is_new")) << "revenue carries no common attributes";
}

TEST_F(MoneyReports, VerifiedPurchasesAddUpInThePlayersTotals) {
  manager().IAPSuccess("Gems", "g1", "o1", "USD", "0.99", "", "Consumable", "sandbox");
  EXPECT_EQ(analytics.Last("IAP_Success")["is_first"], true);
  EXPECT_EQ(analytics.Last("IAP_Success")["is_sandbox"], "yes");
  // Kept as a copy, and the clock then moves on 2 seconds, so a second purchase that rewrote the
  // time would show.
  const ordered_json firstPay = analytics.userProperties["first_pay_time"];
  harness.Run(2);
  manager().IAPSuccess("Gems", "g2", "o2", "USD", "4.99", "", "Consumable", "production");
  EXPECT_EQ(analytics.Last("IAP_Success")["is_first"], false);
  EXPECT_EQ(analytics.Last("IAP_Success")["is_sandbox"], "no");
  EXPECT_EQ(analytics.Last("IAP_Success")["Price"], 4.99);

  EXPECT_EQ(KelmTools::GetPrefsInt("PAY_TIME"), 2);
  EXPECT_FLOAT_EQ(KelmTools::GetPrefsFloat("PURCHASE_PRICE"), 5.98f);
  // 0.99 and 4.99 make 5.98. The preference is a float, and 5.98 stored as a float and widened to
  // double is not equal to 5.98, so the property must not be sent as the bare stored value.
  EXPECT_EQ(analytics.userProperties["total_pay_amount"], 5.98);
  EXPECT_EQ(analytics.userProperties["total_pay_times"], 2);
  EXPECT_EQ(analytics.userProperties["first_pay_time"], firstPay);
  EXPECT_EQ(analytics.superProperties["pay_times"], 2);
  // Facebook has to be the last service told about a purchase, because the checks look at the
  // final event.
  EXPECT_EQ(analytics.events.back().service, "facebook");
  EXPECT_EQ(analytics.events.back().params["amount"], 4.99);
  EXPECT_EQ(analytics.events.back().params["params"]["packagename"], "g2");
}

TEST_F(MoneyReports, PricesThatAreNoNumbersCountAsNothing) {
  // The currency sign makes the text no number, so the price is sent as 0 and the event still goes
  // out.
  manager().IAPBtnShow("Gems", "g1", "USD", "$0.99");
  EXPECT_EQ(analytics.Last("IAP_Button_Show")["Price"], 0);
  manager().IAPFail("Gems", "g1", "", "USD", "4.99", "x", "why");
  EXPECT_EQ(analytics.Last("IAP_Fail")["pay_amount"], 4.99);
}

TEST_F(MoneyReports, AnOrderWithoutAFieldSendsNothing) {
  OrderFields order{{"price", "0.99"},
                    {"product_id", "g1"},
                    {"iap_name", "Gems"},
                    {"purchase_token", "t"},
                    {"order_id", "o1"},
                    {"currency", "USD"},
                    {"payment_method", "googleplay"},
                    {"product_type", "Consumable"}};
  manager().IAPCacheOrder(order);
  EXPECT_EQ(analytics.Last("IAP_Cache_Order")["price"], 0.99);

  const size_t sent = analytics.events.size();
  OrderFields partial{{"price", "0.99"}, {"product_id", "g1"}, {"order_id", "o1"}};
  // The missing fields must be noticed before the first event is sent; otherwise some services
  // would hold half a report of the order.
  EXPECT_THROW(manager().SDKSaveOrder(partial), std::out_of_range);
  EXPECT_EQ(analytics.events.size(), sent);
}

}  // namespace
}  // namespace Kelm
