#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/storage/files.h"
#include "tests/app/plain_launch.h"
#include "tests/support/deep_json.h"

namespace app {
namespace {

using namespace testing;
namespace fs = std::filesystem;

bool Playing() { return engine::Scenes::currentName() == "War"; }

TEST_F(PlainLaunch, EveryFileOfTheFolderThatIsDamagedIsKeptAsideAndTheLaunchGoesOn) {
  Boot(R"({"sandbox": {"sign_in": "accept"}})");
  ASSERT_TRUE(StepUntil(Playing));
  // Each of these holds something by now, and a reader that copied its JSON whole would overflow
  // the stack on this one.
  const std::string deep = R"({"a": )" + test::NestedArrays(70'000) + "}";
  const std::vector<std::string> files = {
      "preferences.json",          "sandbox/games.json",       "sandbox/native.json",
      "sandbox/thinkingdata.json", "sandbox/attribution.json", "sandbox/publisher_server.json"};
  harness->Quit();
  for (const std::string& file : files) {
    ASSERT_TRUE(fs::exists(harness->dataDir / file)) << file;
    engine::ReplaceFile(harness->dataDir / file, deep);
  }
  harness->log.Take(engine::LogLevel::Error);

  harness->Launch();
  ASSERT_TRUE(StepUntil(Playing));
  const std::vector<std::string> errors = harness->log.Take(engine::LogLevel::Error);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const fs::path copy = harness->dataDir / (file + ".damaged-1");
    EXPECT_EQ(engine::ReadFile(copy), deep);
    EXPECT_EQ(
        std::ranges::count_if(
            errors, [&](const std::string& line) { return line.find(copy.string()) != line.npos; }),
        1);
  }
}

TEST_F(PlainLaunch, APhoneFileWhoseMembersAreOfTheWrongKindIsKeptAsideToo) {
  Boot(R"({"sandbox": {"sign_in": "accept"}})");
  ASSERT_TRUE(StepUntil(Playing));
  // JSON objects, but a read of the first member would throw, and the parts of the second would be
  // started afresh and written over at the next login.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"sandbox/thinkingdata.json", R"({"distinct_id": 5, "first_events": 5})"},
      {"sandbox/publisher_server.json", R"({"users": [], "bindings": {}, "next_user": -1})"}};
  harness->Quit();
  for (const auto& [file, wrong] : files) engine::ReplaceFile(harness->dataDir / file, wrong);
  harness->log.Take(engine::LogLevel::Error);

  harness->Launch();
  ASSERT_TRUE(StepUntil([] { return engine::Scenes::currentName() == "Main"; }));
  const std::vector<std::string> errors = harness->log.Take(engine::LogLevel::Error);
  for (const auto& [file, wrong] : files) {
    SCOPED_TRACE(file);
    const fs::path copy = harness->dataDir / (file + ".damaged-1");
    EXPECT_EQ(engine::ReadFile(copy), wrong);
    EXPECT_THAT(errors, Contains(HasSubstr(copy.string())));
  }
}

}  // namespace
}  // namespace app
