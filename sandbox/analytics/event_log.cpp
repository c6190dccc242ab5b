#include "sandbox/analytics/event_log.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace sandbox {

EventLog::EventLog(const std::filesystem::path& dataDir)
    : file_(dataDir / "sandbox" / "events.jsonl") {
  std::error_code ignored;  // ReplaceFile says what is wrong with the folder
  std::filesystem::create_directories(file_.parent_path(), ignored);
  try {
    engine::ReplaceFile(file_, "");
  } catch (const std::exception& error) {
    engine::Log::Warning("The sandbox's analytics events file was not started afresh: {}",
                         error.what());
  }
  out_.open(file_, std::ios::binary | std::ios::app);
}

void EventLog::Append(const std::string& service, const std::string& name,
                      const nlohmann::ordered_json& params) {
  const nlohmann::ordered_json line = {
      {"service", service},
      {"name", name},
      {"params", params.is_null() ? nlohmann::ordered_json::object() : params}};
  const std::scoped_lock lock(mutex_);
  out_ << line.dump(-1, ' ', true) << '\n';
  out_.flush();
  if (!out_ && !warned_) {
    warned_ = true;
    engine::Log::Warning("The sandbox's analytics events are not being written to {}",
                         file_.string());
  }
}

}  // namespace sandbox
