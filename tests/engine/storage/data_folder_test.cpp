/*
 * Checks that DataFolder creates its path, holds it for one user at a time and refuses a path it
 * cannot use. Both tests share ExpectRefused, which builds a folder and checks the message that is
 * thrown.
 */
#include "engine/storage/data_folder.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include <gmock/gmock.h>

#include "engine/storage/files.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// The message must name both the path and the problem, on a single line.
void ExpectRefused(const fs::path& path, const std::string& problem) {
  EXPECT_THAT([&] { DataFolder folder(path); },
              ThrowsMessage<std::runtime_error>(
                  AllOf(HasSubstr(path.string()), HasSubstr(problem), Not(HasSubstr("\n")))));
}

TEST(DataFolder, IsCreatedEmptyAndHasOneUserAtATime) {
  const test::TempDir dir;
  const fs::path path = dir / "share/game/";
  std::optional<DataFolder> first(path);
  EXPECT_TRUE(fs::is_empty(path));
  ExpectRefused(path, "in use");

  // A child process that outlives the program must not keep the lock.
  FILE* child = popen("yes 2>/dev/null", "r");
  ASSERT_NE(child, nullptr);
  // The first byte proves that the child is running before the lock is given up.
  std::fgetc(child);
  first.reset();
  EXPECT_NO_THROW(DataFolder{path});
  pclose(child);
}

TEST(DataFolder, RefusesWhatItCannotUseAndTouchesNothing) {
  const test::TempDir dir;
  ReplaceFile(dir / "file", "text");

  ExpectRefused(dir / "file", "is not a folder");
  ExpectRefused(dir / "file/below", "cannot be created");
  // A name of 300 characters is over the usual limit of 255; its parent "new" must not stay
  // behind.
  ExpectRefused(dir / "new" / std::string(300, 'x'), "cannot be created");
  ExpectRefused("", "cannot be created");
  ExpectRefused("/proc/self", "cannot be written");

  EXPECT_EQ(ReadFile(dir / "file"), "text");
  EXPECT_FALSE(fs::exists(dir / "new"));
}

}  // namespace
}  // namespace engine
