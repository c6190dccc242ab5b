/*
 * Reads the save key and initialisation vector from the settings in the build folder. A missing
 * file member throws, so a test fails here instead of running on blank settings.
 */
#include "tests/game/core/profile/save_settings.h"

#include <nlohmann/json.hpp>

#include "engine/storage/files.h"
#include "tests/support/harness.h"

namespace game::test {

SaveSettings ShippedSaveSettings() {
  const auto settings =
      nlohmann::json::parse(engine::ReadFile(::test::BuildFolder() / "Assets" / "settings.json"));
  return {settings.at("save").at("key"), settings.at("save").at("iv")};
}

}  // namespace game::test
