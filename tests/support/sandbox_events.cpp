/*
 * Reads the sandbox's event file, which holds one JSON value to a line, into a list.
 */
#include "tests/support/sandbox_events.h"

#include <sstream>
#include <string>

#include "engine/storage/files.h"

namespace test {

std::vector<nlohmann::ordered_json> SandboxEvents(const std::filesystem::path& dataDir) {
  std::vector<nlohmann::ordered_json> events;
  const std::filesystem::path file = dataDir / "sandbox" / "events.jsonl";
  if (!std::filesystem::exists(file)) return events;
  std::istringstream lines(engine::ReadFile(file));
  for (std::string line; std::getline(lines, line);) {
    // Throws on a line that is not complete JSON, a blank one included.
    events.push_back(nlohmann::ordered_json::parse(line));
  }
  return events;
}

}  // namespace test
