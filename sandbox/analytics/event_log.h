#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sandbox {

/// The analytics events of this launch, as the services would send them: one JSON object a line,
/// {"service", "name", "params"}, in the data folder's sandbox/events.jsonl. Each launch starts the
/// file afresh. Any thread may append; each line is added to the end of the file and flushed, so
/// that a long session costs no more a line than a short one.
class EventLog {
 public:
  explicit EventLog(const std::filesystem::path& dataDir);

  /// `service` is "firebase", "thinkingdata", "adjust" or "facebook"; `params` a JSON object.
  void Append(const std::string& service, const std::string& name,
              const nlohmann::ordered_json& params);

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::mutex mutex_;
  std::ofstream out_;
  bool warned_ = false;
};

}  // namespace sandbox
