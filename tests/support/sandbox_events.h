#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

/// Every analytics event that the simulated phone recorded in a data folder, in the order sent;
/// none when it recorded nothing yet.
std::vector<nlohmann::ordered_json> SandboxEvents(const std::filesystem::path& dataDir);

}  // namespace test
