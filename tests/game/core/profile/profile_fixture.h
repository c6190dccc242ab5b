#pragma once

#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "game/core/profile/cplayer.h"
#include "tests/support/harness.h"

namespace game::test {

/// A run of the app with its shipped tables and save settings, and no scene: enough for the
/// profile service.
class ProfileTest : public testing::Test {
 protected:
  ProfileTest();

  /// Ends the run and starts another on the same data folder, with the tables loaded again.
  void Relaunch();
  std::filesystem::path SavePath(const std::string& userId = "test") const;
  /// The profile as the file holds it.
  UserData Saved(const std::string& userId = "test") const;
  /// Writes `user` as the save of `userId`, as the game would.
  void WriteSave(const UserData& user, const std::string& userId = "test") const;
  /// The lines of a level logged so far, forgotten by the log.
  std::vector<std::string> Logged(engine::LogLevel level) { return harness_.log.Take(level); }

  ::test::Harness harness_;
};

}  // namespace game::test
