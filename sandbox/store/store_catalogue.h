#pragma once

#include <string_view>

#include "platform/billing.h"

namespace sandbox {

/// What the simulated store's console lists for the game and for the SDK's demonstration screen:
/// each product's title and price, in US dollars. Null for an id that the console does not list.
const platform::ProductMetadata* FindListedProduct(std::string_view productId);

}  // namespace sandbox
