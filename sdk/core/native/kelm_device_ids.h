#pragma once

#include <string>

namespace Kelm {

/// The attribution service's device id; empty while it has none.
std::string AttributionDeviceId();

/// A new id for a phone that gives none of its own: "KELM" followed by 30 lower-case hexadecimal
/// digits of a new random GUID, less its first two.
std::string NewDeviceId();

}  // namespace Kelm
