#include "sdk/core/kelm_singleton.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include <cxxabi.h>

namespace Kelm::detail {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  const std::string_view full = status == 0 && readable ? readable.get() : type.name();
  std::string name;
  for (size_t i = 0; i < full.size(); ++i) {
    if (full.substr(i, 2) == "::") {
      name += '.';
      ++i;
    } else {
      name += full[i];
    }
  }
  return name;
}

}  // namespace Kelm::detail
