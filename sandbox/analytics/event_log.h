#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class AppendedFile;
}

namespace sandbox {

/// The analytics events of this launch, as the services would send them: one JSON object a line,
/// {"service", "name", "params"}, in the data folder's sandbox/events.jsonl. Each launch starts the
/// file afresh, and writes only to the file it started. Any thread may append; each line is added
/// to the end of the file, so that a long session costs no more a line than a short one.
class EventLog {
 public:
  explicit EventLog(const std::filesystem::path& dataDir);
  ~EventLog();

  /// `service` is "firebase", "thinkingdata", "adjust" or "facebook"; `params` a JSON object.
  void Append(const std::string& service, const std::string& name,
              const nlohmann::ordered_json& params);

 private:
  std::filesystem::path file_;
  std::mutex mutex_;
  std::unique_ptr<engine::AppendedFile> out_;
  bool warned_ = false;
};

}  // namespace sandbox
