#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "tests/support/temp_dir.h"

namespace test {

/// Polls until `done`, for something that another process does. False after a minute.
[[nodiscard]] bool Eventually(const std::function<bool()>& done);

/// Another program, run from an empty folder. It is ended when this goes, or when the test dies.
class Process {
 public:
  /// `environment` holds NAME=value entries; the program inherits nothing but PATH.
  explicit Process(std::vector<std::string> command, std::vector<std::string> environment = {});
  ~Process();

  void Signal(int signal) const;
  /// The exit status, or 128 plus the signal that killed it; nothing if it would not end.
  std::optional<int> Wait();

  /// What it has written so far.
  std::string output() const;
  std::string errors() const;

 private:
  TempDir folder_;
  pid_t id_ = 0;
  std::optional<int> status_;
};

}  // namespace test
