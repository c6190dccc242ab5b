#include "sandbox/analytics/event_log.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace sandbox {

EventLog::EventLog(const std::filesystem::path& dataDir)
    : file_(dataDir / "sandbox" / "events.jsonl") {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  const std::scoped_lock lock(mutex_);
  Write();
}

void EventLog::Append(const std::string& service, const std::string& name,
                      const nlohmann::ordered_json& params) {
  const nlohmann::ordered_json line = {
      {"service", service},
      {"name", name},
      {"params", params.is_null() ? nlohmann::ordered_json::object() : params}};
  const std::scoped_lock lock(mutex_);
  lines_ += line.dump(-1, ' ', true) + "\n";
  Write();
}

void EventLog::Write() {
  try {
    engine::ReplaceFile(file_, lines_);
  } catch (const std::exception& error) {
    engine::Log::Warning("The sandbox's analytics events were not written: {}", error.what());
  }
}

}  // namespace sandbox
