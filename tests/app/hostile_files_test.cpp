// Files of the data folder put there to stop the game, lead its writes outside or block its saves.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/core/json.h"
#include "engine/storage/files.h"
#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "tests/app/plain_launch.h"

namespace app {
namespace {

using namespace testing;
namespace fs = std::filesystem;
using namespace std::string_literals;

// Shared by the test that must not see this toast and the one that must see it exactly once.
constexpr const char* NOT_SAVED = "Your progress can't be saved";

bool Playing() { return engine::Scenes::currentName() == "War"; }

std::vector<std::string> Toasts() {
  std::vector<std::string> texts;
  const engine::Object& global = game::Global::instance()->object();
  for (int i = 0; i < global.childCount(); ++i) {
    const engine::Object& child = global.child(i);
    if (child.name() == "Toast") texts.push_back(child.At("Text").Get<engine::Label>().text());
  }
  return texts;
}

// A file that can't be opened gives "", so a check for contents fails on a missing file too. Links
// are followed.
std::string Contents(const fs::path& file) {
  std::ifstream stream(file);
  return {std::istreambuf_iterator<char>(stream), {}};
}

/// Every file under `folder`, by its name in it.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Folders and FIFOs are left out, but a link to a regular file counts as one.
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(folder));
  }
  return files;
}

TEST_F(PlainLaunch, NoFileInTheFolderHoldsTheLaunchLeadsItOutsideOrBlocksItsSaves) {
  Boot(R"({"sandbox": {"sign_in": "accept"}})");
  ASSERT_TRUE(StepUntil(Playing));
  harness->Quit();
  const fs::path& data = harness->dataDir.path();
  // Listed once, after a full launch, and used for both kinds, so the second round replaces what
  // the first one left behind.
  const std::vector<fs::path> files = FilesIn(data);
  // Makes sure that the important files exist by now; without them the loops below would check
  // less than they seem to.
  ASSERT_THAT(files,
              IsSupersetOf<fs::path>({"data_100001", "preferences.json", "sandbox/events.jsonl",
                                      "sandbox/push_token.txt", "sandbox/publisher_server.json"}));

  const test::TempDir outside;
  for (const char* kind : {"FIFO", "link"}) {
    SCOPED_TRACE(kind);
    for (const fs::path& file : files) {
      const fs::path path = data / file;
      // Does nothing when the file is absent, which can happen in the second round.
      fs::remove(path);
      if (kind == std::string("FIFO")) {
        // Opening a FIFO for reading blocks until someone writes to it, so a launch that simply
        // opened this path would hang here.
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      } else {
        // The target holds a known text, so a write that followed the link would show at the end
        // of the test.
        std::ofstream(outside / file.filename()) << "outside";
        fs::create_symlink(outside / file.filename(), path);
      }
      // Where each save would put its contents first.
      fs::create_directory(path.parent_path() / ("." + file.filename().string() + ".tmp"));
    }
    harness->log.Take(engine::LogLevel::Error);
    harness->Launch();
    ASSERT_TRUE(StepUntil(Playing));
    EXPECT_THAT(Toasts(), Not(Contains(NOT_SAVED)));
    harness->Quit();

    for (const fs::path& file : files) {
      SCOPED_TRACE(file);
      // symlink_status looks at the entry itself. Plain status would follow a link left in place
      // and report the regular file behind it.
      const fs::file_status status = fs::symlink_status(data / file);
      EXPECT_TRUE(!fs::exists(status) || fs::is_regular_file(status));
      EXPECT_TRUE(fs::exists(fs::symlink_status(data / (file.string() + ".damaged-1"))) ||
                  file == "sandbox/events.jsonl");
    }
    // The new profile is saved, beside what blocked the name that its save would take first.
    EXPECT_THAT(Contents(data / "data_100001"), Not(IsEmpty()));
    // The folder is still there, so the save found another name for its temporary file and didn't
    // clear this one away.
    EXPECT_TRUE(fs::is_directory(data / ".data_100001.tmp"));
  }
  // Runs after both rounds and covers new files too: whatever else was written there would not
  // read "outside".
  for (const fs::path& file : FilesIn(outside.path())) {
    EXPECT_EQ(Contents(outside / file), "outside") << file;
  }
}

TEST_F(PlainLaunch, AFileLargerThanItsKindCanBeOrADanglingLinkIsKeptAsideUnread) {
  Boot(R"({"sandbox": {"sign_in": "accept"}})");
  ASSERT_TRUE(StepUntil(Playing));
  harness->Quit();
  const fs::path& data = harness->dataDir.path();
  // Sparse, so that only a read of the whole would cost memory.
  const std::vector<std::pair<fs::path, uintmax_t>> oversized = {
      {"data_100001", (1 << 20) + 1},
      {"preferences.json", (4 << 20) + 1},
      {"sandbox/push_token.txt", 4097},
      {"sandbox/publisher_server.json", (16 << 20) + 1},
      {"sandbox/games.json", uintmax_t(200) << 20}};
  // Growing a file this way fills it with zeros. Most sizes are one byte past a power of two: (1
  // << 20) + 1 is 1,048,577, and 4097 is 4096 + 1.
  for (const auto& [file, size] : oversized) fs::resize_file(data / file, size);
  harness->log.Take(engine::LogLevel::Error);

  harness->Launch();
  ASSERT_TRUE(StepUntil(Playing));
  harness->Quit();
  const std::vector<std::string> errors = harness->log.Take(engine::LogLevel::Error);
  for (const auto& [file, size] : oversized) {
    SCOPED_TRACE(file);
    // The copy has the full size, so the file was set aside whole and not cut short, and the small
    // file checked next is a fresh one.
    EXPECT_EQ(fs::file_size(data / (file.string() + ".damaged-1")), size);
    EXPECT_LT(fs::file_size(data / file), 4096u);
    EXPECT_THAT(errors, Contains(HasSubstr((data / file).string() + " is larger than")));
  }

  // A link that leads nowhere in the save's place is a damaged save too.
  fs::remove(data / "data_100001");
  // For a link without a target fs::exists says false, so a plain check would take it for no save
  // at all, and a write through it would create "nowhere".
  fs::create_symlink(data / "nowhere", data / "data_100001");
  harness->Launch();
  ASSERT_TRUE(StepUntil([] { return engine::Scenes::currentName() == "Main"; }));
  harness->Quit();
  // The number is 2 because the oversized save above already took "data_100001.damaged-1".
  EXPECT_TRUE(fs::is_symlink(data / "data_100001.damaged-2"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "data_100001")));
  EXPECT_FALSE(fs::exists(data / "nowhere"));
  harness->log.Take(engine::LogLevel::Error);
}

TEST_F(PlainLaunch, AFolderRemovedUnderTheGameGetsNoneOfItsWritesAndThePlayerIsToldOnce) {
  Boot(R"({"sandbox": {"sign_in": "accept"}})");
  ASSERT_TRUE(StepUntil(Playing));
  const fs::path& data = harness->dataDir.path();
  // The folder made next has the same path but is another folder, so the path alone can't tell the
  // game that its own is gone.
  fs::remove_all(data);
  // As a second copy in a process of its own would.
  fs::create_directory(data);
  std::ofstream(data / "preferences.json") << R"({"second": 1})";

  game::Player::inst().Save();
  harness->Step();
  EXPECT_THAT(Toasts(), ElementsAre(NOT_SAVED));
  EXPECT_THAT(harness->log.Take(engine::LogLevel::Error),
              Contains(HasSubstr("the data folder was removed")));
  // Long enough for the first toast to leave, so the empty list below shows that the second failed
  // save raised none.
  harness->Run(10);
  game::Player::inst().Save();
  harness->Step();
  EXPECT_THAT(Toasts(), IsEmpty());
  harness->Quit();
  harness->log.Take(engine::LogLevel::Error);

  // Nothing but the second copy's file may be in the new folder, not even in a subfolder.
  EXPECT_THAT(FilesIn(data), ElementsAre("preferences.json"));
  EXPECT_EQ(Contents(data / "preferences.json"), R"({"second": 1})");
}

TEST_F(PlainLaunch, AnIdFromTheServerIsLoggedEscapedAndAnEmptyOneIsAFailedLogin) {
  Boot(R"({"sandbox": {"sign_in": "accept"}})");
  ASSERT_TRUE(StepUntil(Playing));
  const std::string id = game::Player::inst().userId();
  harness->Quit();
  const fs::path books = harness->dataDir / "sandbox" / "publisher_server.json";
  const auto kept = engine::ParseJson(engine::ReadFile(books));

  // The s suffix keeps the final \0 in the text; a plain literal would end before it.
  for (const std::string& forged :
       {"7\nLoad Data Success (/etc/passwd)\x1b[2J\0"s, std::string()}) {
    // The size stands in for the id, whose control characters would garble the test's own output.
    SCOPED_TRACE(forged.size());
    // Every identity of the player is bound to a user of that id in the server's books.
    auto changed = kept;
    // Points each identity of this player to the forged id, and the player's record is then copied
    // under it, so the login finds a complete user.
    for (auto& [key, owner] : changed["bindings"].items()) {
      if (owner == id) owner = forged;
    }
    changed["users"][forged] = kept["users"][id];
    engine::ReplaceFile(books, changed.dump());
    harness->log.Take(engine::LogLevel::Warning);
    harness->Launch();

    if (forged.empty()) {
      ASSERT_TRUE(StepUntil([] { return engine::Scenes::Find("Global/LoginFailed") != nullptr; }));
      // A save is named "data_" plus the id, so an empty id that got through would leave a file of
      // just that name.
      EXPECT_FALSE(fs::exists(harness->dataDir / "data_"));
    } else {
      ASSERT_TRUE(StepUntil([] { return engine::Scenes::currentName() == "Main"; }));
      // The game keeps the id unchanged; only the log line escapes it, with the line feed as \x0a,
      // the escape as \x1b and the zero byte as \x00.
      EXPECT_EQ(game::Player::inst().userId(), forged);
      EXPECT_THAT(harness->log.Take(engine::LogLevel::Warning),
                  Contains(">>>UserInfo:7\\x0aLoad Data Success (/etc/passwd)\\x1b[2J\\x00"));
    }
    for (const auto level :
         {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error}) {
      for (const std::string& line : harness->log.Take(level)) {
        // Where char is signed, the bytes of UTF-8 text above 127 are negative and would pass for
        // control characters without the first test. What remains is 0 to 31.
        EXPECT_FALSE(std::ranges::any_of(line, [](char c) { return c >= 0 && c < ' '; })) << line;
      }
    }
    harness->Quit();
  }
}

}  // namespace
}  // namespace app
