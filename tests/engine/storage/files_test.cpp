/*
 * Checks reading, replacing, appending, removing and keeping files aside, first in a bare
 * temporary folder and then, in ConfinedFiles, inside a locked DataFolder, where links and FIFOs
 * count as damage and are not followed. FailingDisk makes one chosen step fail while it lives, so
 * the file a test starts from is written before it is built. Listing shows that no temporary file
 * stays behind.
 */
#include "engine/storage/files.h"

#include <fstream>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "engine/storage/data_folder.h"
#include "tests/support/failing_disk.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Directory order is unspecified, so a listing of more than one entry has to be compared with
// UnorderedElementsAre.
std::vector<fs::path> Listing(const fs::path& dir) {
  return {fs::directory_iterator(dir), fs::directory_iterator()};
}

std::vector<fs::path> Listing(const test::TempDir& dir) { return Listing(dir.path()); }

TEST(Files, ReplacingKeepsEveryByteAndClearsWhatAKillLeft) {
  const test::TempDir dir;
  const fs::path file = dir / "save";
  const std::string contents = std::string(100'000, '\0') + "\r\n\xff";
  std::ofstream(file) << "old";
  // The leftover is twice as long as the new contents, so writing into it without truncation would
  // leave extra bytes at the end.
  std::ofstream(dir / ".save.tmp") << contents << contents;

  ReplaceFile(file, contents);

  EXPECT_EQ(ReadFile(file), contents);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_THAT(Listing(dir), ElementsAre(file));
}

TEST(Files, AFailureAtAnyStepIsReportedAndLeavesOneWholeFile) {
  for (const test::DiskStep step : test::DISK_STEPS) {
    SCOPED_TRACE(static_cast<int>(step));
    const test::TempDir dir;
    const fs::path file = dir / "save";
    ReplaceFile(file, "old");
    const test::FailingDisk disk(step);

    EXPECT_THAT([&] { ReplaceFile(file, "the new one"); },
                ThrowsMessage<std::system_error>(HasSubstr(file.string())));

    // The folder is flushed after the rename, so at that step the new file is already in place
    // although the call throws. A failure at any other step leaves the old one.
    EXPECT_EQ(ReadFile(file), step == test::DiskStep::FlushFolder ? "the new one" : "old");
    EXPECT_THAT(Listing(dir), ElementsAre(file));
  }
}

TEST(Files, WhatCannotBeReadIsNotTakenForEmpty) {
  const test::TempDir dir;
  // Opening a FIFO for reading would wait for a writer for good.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const fs::path& path : {dir / "missing", dir.path(), dir / "fifo"}) {
    EXPECT_THAT([&] { ReadFile(path); },
                ThrowsMessage<std::system_error>(HasSubstr(path.string())));
  }
}

TEST(Files, KeepingAsideReplacesNoEarlierCopy) {
  const test::TempDir dir;
  ReplaceFile(dir / "save", "first");
  const fs::path first = KeepAside(dir / "save");
  ReplaceFile(dir / "save", "second");
  const fs::path second = KeepAside(dir / "save");

  EXPECT_EQ(ReadFile(first), "first");
  EXPECT_EQ(ReadFile(second), "second");
  EXPECT_THAT(Listing(dir), UnorderedElementsAre(first, second));
}

TEST(Files, ALeftoverTemporaryOfAnyKindHoldsUpNoReplacement) {
  const test::TempDir dir;
  const fs::path file = dir / "save";
  // A folder with something in it can neither be opened for writing nor be removed by a plain
  // remove, so the replacement has to manage without this name.
  fs::create_directories(dir / ".save.tmp" / "inside");
  ReplaceFile(file, "first");
  ReplaceFile(file, "second");

  EXPECT_EQ(ReadFile(file), "second");
  EXPECT_TRUE(fs::is_directory(dir / ".save.tmp" / "inside"));
  EXPECT_THAT(Listing(dir), UnorderedElementsAre(file, dir / ".save.tmp"));
}

TEST(Files, AReadBeyondItsLimitIsADamagedFile) {
  const test::TempDir dir;
  ReplaceFile(dir / "file", "12345");
  // The limit is inclusive: five bytes pass a limit of 5 and fail one of 4.
  EXPECT_EQ(ReadFile(dir / "file", 5), "12345");
  EXPECT_THAT([&] { ReadFile(dir / "file", 4); },
              ThrowsMessage<DamagedFile>(HasSubstr("larger than 4 bytes")));
}

/// The locked data folder, with a file outside it that a link in it could lead to.
class ConfinedFiles : public Test {
 protected:
  // Members are built in this order and destroyed in reverse, so dir must stay first: the paths
  // come from it, and it has to outlive the lock.
  const test::TempDir dir;
  const fs::path data = dir / "data";
  // Optional, so that a test can release the lock before it ends.
  std::optional<DataFolder> folder{data};
  const fs::path outside = dir / "outside";

  void SetUp() override { std::ofstream(outside) << "outside"; }
};

TEST_F(ConfinedFiles, NoLinkInTheFolderIsFollowedAndNoFifoHoldsAnyone) {
  for (const fs::path& file : {data / "save", data / "sandbox" / "events.jsonl"}) {
    SCOPED_TRACE(file);
    const struct {
      const char* name;
      std::function<void()> make;
    } cases[] = {
        {"link", [&] { fs::create_symlink(outside, file); }},
        {"dangling link", [&] { fs::create_symlink(dir / "none", file); }},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
    };
    for (const auto& [name, make] : cases) {
      SCOPED_TRACE(name);
      fs::create_directories(file.parent_path());
      make();
      EXPECT_TRUE(FileExists(file));
      EXPECT_THROW(ReadFile(file), DamagedFile);

      // What is in the file's place is replaced, never written through.
      AppendedFile appended(file);
      appended.Append("one\n");
      appended.Append("two\n");
      EXPECT_EQ(ReadFile(file), "one\ntwo\n");
      fs::remove(file);
      // The append had put a regular file in its place, so the obstacle is made again for
      // ReplaceFile to meet.
      make();
      ReplaceFile(file, "replaced");
      EXPECT_EQ(ReadFile(file), "replaced");
      fs::remove(file);
      // Removed itself, not what it leads to.
      make();
      RemoveFile(file);
      EXPECT_FALSE(FileExists(file));
      // Removing what is already gone is no error.
      RemoveFile(file);
    }
  }
  EXPECT_EQ(ReadFile(outside), "outside");
  EXPECT_FALSE(fs::exists(dir / "none"));
}

TEST_F(ConfinedFiles, AFolderOnTheWayThatIsALinkIsNotGoneThrough) {
  fs::create_directory(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", data / "sandbox");

  EXPECT_THROW(ReplaceFile(data / "sandbox" / "books.json", "{}"), std::system_error);
  EXPECT_THROW(AppendedFile(data / "sandbox" / "events.jsonl"), std::system_error);
  // Asking for a file behind the link answers no instead of throwing.
  EXPECT_FALSE(FileExists(data / "sandbox" / "books.json"));
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
}

TEST_F(ConfinedFiles, AfterTheFolderIsRemovedNothingIsWrittenWhereItWas) {
  // Opened before the folder goes, so it keeps writing to its own unlinked file and cannot reach
  // the second copy's folder.
  AppendedFile events(data / "sandbox" / "events.jsonl");
  fs::remove_all(data);
  // As a second copy of the program would, in a process of its own.
  fs::create_directory(data);
  std::ofstream(data / "save") << "the second copy's";

  EXPECT_THAT([&] { ReplaceFile(data / "save", "the first copy's"); },
              ThrowsMessage<std::system_error>(HasSubstr("the data folder was removed")));
  EXPECT_THROW(ReplaceFile(data / "sandbox" / "books.json", "{}"), std::system_error);
  EXPECT_THAT([&] { RemoveFile(data / "save"); },
              ThrowsMessage<std::system_error>(HasSubstr("the data folder was removed")));
  EXPECT_NO_THROW(events.Append("into the file that was removed\n"));
  // Released before the last checks, because giving up the lock must not disturb the second copy's
  // file either.
  folder.reset();

  EXPECT_EQ(ReadFile(data / "save"), "the second copy's");
  EXPECT_THAT(Listing(data), ElementsAre(data / "save"));
}

}  // namespace
}  // namespace engine
