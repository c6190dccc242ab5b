/*
 * Holds the fixed price list of the simulated store and looks products up in it by id, handing out
 * pointers into the list.
 */
#include "sandbox/store/store_catalogue.h"

#include <array>

#include <fmt/core.h>

namespace sandbox {

namespace {

struct Listing {
  std::string_view id;
  platform::ProductMetadata metadata;
};

// Keeps the price twice, as text with two decimals and as a number: 2.99 gives "$2.99" and 2.99.
platform::ProductMetadata Dollars(const char* title, const char* description, double price) {
  return {.localizedPriceString = fmt::format("${:.2f}", price),
          .localizedTitle = title,
          .localizedDescription = description,
          .isoCurrencyCode = "USD",
          .localizedPrice = price};
}

// The list is built on the first call, which C++ guarantees to happen once even with several
// threads, and it isn't changed afterwards. The array's size must follow the rows: one row too
// many doesn't compile, one too few leaves a blank listing with an empty id.
const std::array<Listing, 13>& Listings() {
  static const std::array<Listing, 13> listings{{
      {"com.quillmoor.dailydeal",
       Dollars("Starter Pack", "Energy, gems and equipment fragments", 2.99)},
      {"com.quillmoor.chestoffer",
       Dollars("Best Value", "More energy, gems and equipment fragments", 4.99)},
      {"com.quillmoor.gems1", Dollars("120 Gems", "A handful of gems", 0.99)},
      {"com.quillmoor.gems2", Dollars("800 Gems", "A pouch of gems", 4.99)},
      {"com.quillmoor.gems3", Dollars("1800 Gems", "A bag of gems", 9.99)},
      {"com.quillmoor.gems4", Dollars("4000 Gems", "A box of gems", 19.99)},
      {"com.quillmoor.gems5", Dollars("10000 Gems", "A chest of gems", 49.99)},
      {"com.quillmoor.gems6", Dollars("22000 Gems", "A vault of gems", 99.99)},
      {"com.quillmoor.removeads", Dollars("Remove Ads", "No more advertisements", 9.99)},
      // The products of the SDK's demonstration screen.
      {"com.amberloft.removeads", Dollars("Remove Ads", "No more advertisements", 1.99)},
      {"com.amberloft.wennaspecialgift", Dollars("Special Gift", "A bag of coins", 0.99)},
      {"com.amberloft.test1", Dollars("Monthly Pass", "Renews every month", 2.99)},
      {"com.amberloft.test2", Dollars("Season Pass", "For one season, not renewed", 4.99)},
  }};
  return listings;
}

}  // namespace

const platform::ProductMetadata* FindListedProduct(std::string_view productId) {
  // Ids are compared exactly, upper and lower case included. The returned pointer stays valid
  // until the program ends, because it points into the static list.
  for (const Listing& listing : Listings()) {
    if (listing.id == productId) return &listing.metadata;
  }
  return nullptr;
}

}  // namespace sandbox
