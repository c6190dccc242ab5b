/*
 * Writes each event as one line of JSON under a mutex. A failed open or write costs events and one
 * warning at most, since `warned_` is shared by the constructor and `Append`.
 */
#include "sandbox/analytics/event_log.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace sandbox {

EventLog::EventLog(const std::filesystem::path& dataDir)
    : file_(dataDir / "sandbox" / "events.jsonl") {
  try {
    out_ = std::make_unique<engine::AppendedFile>(file_);
  } catch (const std::exception& error) {
    warned_ = true;
    engine::Log::Warning("The sandbox's analytics events of this launch are not kept: {}",
                         error.what());
  }
}

EventLog::~EventLog() = default;

void EventLog::Append(const std::string& service, const std::string& name,
                      const nlohmann::ordered_json& params) {
  // Built before the lock is taken, so that the mutex is held only for the dump and the write.
  const nlohmann::ordered_json line = {
      {"service", service},
      {"name", name},
      {"params", params.is_null() ? nlohmann::ordered_json::object() : params}};
  const std::scoped_lock lock(mutex_);
  if (!out_) return;
  try {
    out_->Append(line.dump(-1, ' ', true) + '\n');
  } catch (const std::exception& error) {
    if (!warned_)
      engine::Log::Warning("The sandbox's analytics events are not kept: {}", error.what());
    warned_ = true;
  }
}

}  // namespace sandbox
