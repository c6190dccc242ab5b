#include "engine/storage/files.h"

#include <fstream>
#include <system_error>
#include <vector>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "tests/support/failing_disk.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace testing;

std::vector<fs::path> Listing(const test::TempDir& dir) {
  return {fs::directory_iterator(dir.path()), fs::directory_iterator()};
}

TEST(Files, ReplacingKeepsEveryByteAndClearsWhatAKillLeft) {
  const test::TempDir dir;
  const fs::path file = dir / "save";
  const std::string contents = std::string(100'000, '\0') + "\r\n\xff";
  std::ofstream(file) << "old";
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

}  // namespace
}  // namespace engine
