/*
 * Tests KeyValueFile, Preferences and SaveStore, each on the same path in a fresh folder. They are
 * tried with damaged contents, which are moved to a numbered copy and logged, and with writes that
 * fail, after which the store must still be usable. To see what reached the disk, tests open a
 * second store on the same file.
 */
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_file.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_store.h"
#include "tests/support/deep_json.h"
#include "tests/support/failing_disk.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using nlohmann::ordered_json;
using test::DiskStep;
using test::FailingDisk;

std::vector<fs::path> Listing(const test::TempDir& dir) {
  return {fs::directory_iterator(dir.path()), fs::directory_iterator()};
}

class StoreTest : public Test {
 protected:
  // Take empties the log, so each check counts just the errors since the one before.
  std::vector<std::string> TakeErrors() { return log.Take(LogLevel::Error); }

  test::LogCapture log;
  const test::TempDir dir;
  const fs::path file = dir / "store.json";
};

using KeyValueFileTest = StoreTest;
using PreferencesTest = StoreTest;
using SaveStoreTest = StoreTest;

TEST_F(KeyValueFileTest, ADamagedFileIsKeptAside) {
  int copies = 0;
  // In turn: nothing at all, text cut short, an array where an object is needed, a number beyond
  // the range of a double, and very deep nesting. The copies are numbered from 1 to 5, so none
  // replaces an earlier one.
  for (const std::string& damaged :
       {std::string(), std::string(R"({"a": 1, "b)"), std::string("[1]"),
        std::string(R"({"a": 1e999})"), R"({"a": )" + test::NestedArrays(70'000) + "}"}) {
    ReplaceFile(file, damaged);
    const KeyValueFile entries(file);
    EXPECT_EQ(entries.Find("a"), nullptr);
    entries.Write();

    const std::string copy = fmt::format("{}.damaged-{}", file.string(), ++copies);
    EXPECT_EQ(ReadFile(copy), damaged);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(copy)));
  }
}

TEST_F(KeyValueFileTest, AFileThatCannotBeKeptAsideIsNotOverwritten) {
  ReplaceFile(file, "{damaged");
  std::optional<FailingDisk> disk(DiskStep::Rename);
  const KeyValueFile entries(file);
  // The disk works again from here, so the refusal to write comes from the store, which remembers
  // that the damaged file still stands in its place.
  disk.reset();

  EXPECT_THROW(entries.Write(), std::runtime_error);
  EXPECT_EQ(ReadFile(file), "{damaged");
  EXPECT_THAT(TakeErrors(), SizeIs(1));
}

TEST_F(KeyValueFileTest, WhatIsNoFileOfItsOwnIsKeptAsideAndNothingOutsideIsTouched) {
  const DataFolder folder(dir.path());
  const test::TempDir outside;
  ReplaceFile(outside / "target.json", R"({"a": 1})");
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"a link to a file", [&] { fs::create_symlink(outside / "target.json", file); }},
      {"a link to a folder", [&] { fs::create_directory_symlink(outside.path(), file); }},
      {"a dangling link", [&] { fs::create_symlink(outside / "none", file); }},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
      {"a file too large", [&] {
         ReplaceFile(file, "{}");
         fs::resize_file(file, KeyValueFile::MAX_SIZE + 1);
       }}};
  int copies = 0;
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    make();
    KeyValueFile entries(file);
    EXPECT_EQ(entries.Find("a"), nullptr);
    entries.Set("b", 2);
    entries.Write();

    // symlink_status looks at the entry itself; with status, a link to a file would pass here and
    // a dangling link would count as missing below.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    const fs::path copy = fmt::format("{}.damaged-{}", file.string(), ++copies);
    EXPECT_TRUE(fs::exists(fs::symlink_status(copy)));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(copy.string())));
    fs::remove(file);
  }
  EXPECT_EQ(ReadFile(outside / "target.json"), R"({"a": 1})");
  EXPECT_THAT(Listing(outside), ElementsAre(outside / "target.json"));
}

TEST_F(PreferencesTest, ValuesReachTheNextRunOnceSaved) {
  Preferences preferences(file);
  preferences.SetInt("int", -7);
  preferences.SetFloat("float", 0.1f);
  preferences.SetInt("retyped", 2);
  // The later type wins. The 2 must be stored as a float, since GetFloat gives the fallback for a
  // stored integer.
  preferences.SetFloat("retyped", 2);
  preferences.SetString("text", "金币 \xff");
  preferences.SetInt("deleted", 1);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(preferences.Save());
  preferences.DeleteKey("deleted");
  EXPECT_TRUE(preferences.Save());

  const Preferences next(file);
  EXPECT_EQ(next.GetInt("int"), -7);
  EXPECT_EQ(next.GetFloat("float"), 0.1f);
  EXPECT_EQ(next.GetFloat("retyped"), 2);
  EXPECT_EQ(next.GetString("text"), "金币 \uFFFD");
  EXPECT_TRUE(next.HasKey("int"));
  EXPECT_FALSE(next.HasKey("deleted"));
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(PreferencesTest, AValueOfAnotherTypeOrOutOfRangeReadsAsTheFallback) {
  // 4294967297 is one more than 2 to the power of 32 and would read as 1 if it were cut to 32
  // bits; 1e300 is too large even for a float.
  ReplaceFile(file, R"({"int": 1, "float": 1.5, "whole": 1.0, "text": "1", "long": 4294967297,
                         "vast": 1e300})");
  const Preferences preferences(file);

  for (const char* key : {"float", "text", "long", "vast", "missing"}) {
    EXPECT_EQ(preferences.GetInt(key, 9), 9) << key;
  }
  // A whole number is that number, however it is written.
  EXPECT_EQ(preferences.GetInt("whole", 9), 1);
  for (const char* key : {"int", "text", "vast"}) EXPECT_EQ(preferences.GetFloat(key, 9), 9) << key;
  EXPECT_EQ(preferences.GetString("int", "none"), "none");
}

TEST_F(PreferencesTest, WritesOnlyChangesAndRetriesAFailureQuietly) {
  ReplaceFile(file, R"({"level": 1})");
  Preferences preferences(file);
  {
    const FailingDisk disk(DiskStep::Write);
    // Neither call changes anything, so Save has nothing to write and succeeds on a disk that
    // fails.
    preferences.SetInt("level", 1);
    preferences.DeleteKey("missing");
    EXPECT_TRUE(preferences.Save());

    preferences.SetInt("level", 2);
    EXPECT_FALSE(preferences.Save());
    // The change is still pending, so Save fails again, but the same trouble is logged once.
    EXPECT_FALSE(preferences.Save());
    EXPECT_THAT(TakeErrors(), SizeIs(1));
  }
  EXPECT_TRUE(preferences.Save());
  EXPECT_EQ(Preferences(file).GetInt("level"), 2);

  const FailingDisk disk(DiskStep::Create);
  preferences.Save();
  // No failure was met, which shows that Save left the disk alone: the level had already been
  // written.
  EXPECT_EQ(disk.failures(), 0);
}

TEST_F(SaveStoreTest, HoldsOnlyWhatReachedTheDisk) {
  const auto orders = ordered_json::parse(R"([{"order": "A-1", "count": 2}])");
  SaveStore store(file);
  ASSERT_TRUE(store.Save("orders", orders));
  EXPECT_EQ(SaveStore(file).Load("orders"), orders);

  // At the folder flush the new file is already in place when the save is reported as failed, yet
  // the store keeps answering with the old values.
  for (const DiskStep step : test::DISK_STEPS) {
    const FailingDisk disk(step);
    EXPECT_FALSE(store.Save("orders", ordered_json::array()));
    EXPECT_FALSE(store.Save("new", 1));
    EXPECT_EQ(store.Load("orders"), orders);
    EXPECT_FALSE(store.HasKey("new"));
    EXPECT_THAT(TakeErrors(), SizeIs(2));
  }

  // This save writes the kept entries again, so a refused value that had reached the file is gone
  // from it.
  ASSERT_TRUE(store.Save("other", "text"));
  const SaveStore next(file);
  EXPECT_EQ(next.Load("orders"), orders);
  EXPECT_FALSE(next.Load("new").has_value());
}

}  // namespace
}  // namespace engine
