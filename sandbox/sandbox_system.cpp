#include "sandbox/sandbox_system.h"

#include <cstdlib>

namespace sandbox {
namespace {

/// "de_DE.UTF-8" becomes "de-DE"; "C" and "POSIX" name no language.
std::string DesktopLocale() {
  const char* lang = std::getenv("LANG");
  std::string tag = lang ? lang : "";
  tag = tag.substr(0, tag.find_first_of(".@"));
  if (tag.empty() || tag == "C" || tag == "POSIX") return "en-US";
  for (char& c : tag) {
    if (c == '_') c = '-';
  }
  return tag;
}

}  // namespace

SandboxSystem::SandboxSystem(const std::string& bundleId)
    : locale(DesktopLocale()), certificate_("sandbox debug signing certificate of " + bundleId) {}

}  // namespace sandbox
