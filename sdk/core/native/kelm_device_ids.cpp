#include "sdk/core/native/kelm_device_ids.h"

#include <random>

#include "platform/attribution.h"
#include "platform/phone.h"

namespace Kelm {

std::string AttributionDeviceId() {
  const platform::Attribution* attribution = platform::CurrentPhone().attribution;
  return attribution ? attribution->adid() : "";
}

std::string NewDeviceId() {
  static constexpr char HEX[] = "0123456789abcdef";
  std::random_device entropy;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string guid;
  for (int i = 0; i < 32; ++i) guid += HEX[digit(entropy)];
  // A version 4 GUID: its thirteenth digit says so, and its seventeenth holds the variant.
  guid[12] = '4';
  guid[16] = HEX[8 + digit(entropy) % 4];
  return "KELM" + guid.substr(2);
}

}  // namespace Kelm
