#pragma once

namespace Kelm {

/// Where a text that the server checks for offensive words is to be shown. The values are sent as
/// they stand.
enum class SensitiveType {
  NickName = 1,
  Chat = 2,
  Global = 3,
};

/// Which kind of app asks for a check.
enum class SensitiveAppType {
  app = 0,
  wx_app = 1,
};

}  // namespace Kelm
