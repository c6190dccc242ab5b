// The built program, in a real window.

#include <csignal>
#include <set>

#include <gmock/gmock.h>

#include "engine/storage/files.h"
#include "tests/support/harness.h"
#include "tests/support/virtual_display.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using test::Eventually;
using test::Process;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

// Runs the built binary as a separate process, so a test sees only its window, its exit status,
// its error text and the files it leaves. Each test has its own data home and display.
class Program : public testing::Test {
 protected:
  // Takes the arguments by value because the program's path is put in front of them. The data home
  // is the fixture's temporary folder, so a launch without `--data-dir` writes there.
  Process Start(std::vector<std::string> arguments, const std::string& displayName) {
    arguments.insert(arguments.begin(), test::BuildFolder() / "quillmoor");
    // The graphics driver keeps memory to the end and is unloaded before leaks are sought. The
    // tests without a window look for ours.
    return Process(arguments, {"DISPLAY=" + displayName, "XDG_DATA_HOME=" + home.path().string(),
                               "ASAN_OPTIONS=detect_leaks=0"});
  }

  /// Waits for a frame of that size that is a picture, not a blank, and that `accept`s.
  bool Draws(glm::ivec2 size, std::function<bool(const engine::Picture&)> accept = {}) {
    // There may be no picture yet, so the capture is polled. The size is checked before `accept`
    // runs, which lets `accept` read fixed coordinates without leaving the picture.
    return Eventually([&] {
      const auto picture = display.Capture();
      return picture && picture->size == size && (!accept || accept(*picture)) &&
             std::set(picture->pixels.begin(), picture->pixels.end()).size() > 500;
    });
  }

  test::TempDir home;
  test::VirtualDisplay display{{1600, 1000}};
  // Twice as high as wide, and low enough for the 1000-pixel display.
  const glm::ivec2 fittedSize{450, 900};
};

TEST_F(Program, DrawsInAWindowThatFitsTheDisplayAndFollowsAResize) {
  Process program = Start({}, display.name());
  ASSERT_TRUE(Draws(fittedSize)) << program.errors();
  EXPECT_TRUE(fs::is_directory(home / "quillmoor"));

  display.Resize({900, 600});
  // The game keeps its 1:2 shape: 600 high gives 300 wide, centred with (900 - 300) / 2 = 300 on
  // either side. Columns 300 to 599 are therefore game, and 299 and 600 still have the corner's
  // bezel colour.
  EXPECT_TRUE(Draws({900, 600}, [](const engine::Picture& picture) {
    const engine::Color bezel = picture.At(0, 0);
    return picture.At(299, 300) == bezel && picture.At(300, 300) != bezel &&
           picture.At(599, 300) != bezel && picture.At(600, 300) == bezel;
  }));

  display.Close();
  EXPECT_EQ(program.Wait(), 0) << program.errors();
  EXPECT_THAT(program.errors(), testing::Not(testing::ContainsRegex("error|exception")));
}

TEST_F(Program, EndsCleanlyOnASignal) {
  for (const int signal : {SIGINT, SIGTERM}) {
    // The window of the previous pass must be gone first, or `Draws` could accept its last frame
    // as the new program's.
    ASSERT_TRUE(Eventually([&] { return !display.Capture(); }));
    Process program = Start({}, display.name());
    ASSERT_TRUE(Draws(fittedSize)) << program.errors();
    program.Signal(signal);
    EXPECT_EQ(program.Wait(), 0) << program.errors();
  }
}

TEST_F(Program, RefusesABadLaunchInOneLineAndTouchesNothing) {
  const test::TempDir files;
  // Called while the table below is built, so every settings file exists before the first case
  // starts.
  const auto file = [&](const char* name, const char* contents) {
    engine::ReplaceFile(files / name, contents);
    return (files / name).string();
  };
  // Stays open through all the cases, with its data outside `home`, so that `home` can be checked
  // for emptiness.
  Process running = Start({"--data-dir", files / "busy"}, display.name());
  ASSERT_TRUE(Draws(fittedSize)) << running.errors();

  const struct {
    std::vector<std::string> arguments;
    std::string display;
    const char* complaint;
  } cases[] = {
      {{}, "", "no display"},
      {{}, ":9999", "cannot open the display"},
      {{"--fullscreen"}, display.name(), "--fullscreen"},
      {{"--data-dir", ""}, display.name(), "--data-dir"},
      {{"--settings", files / "none.json"}, display.name(), "none.json: No such file"},
      {{"--settings", file("cut.json", R"({"bundle_id": "secret)")}, display.name(), "valid JSON"},
      {{"--settings", file("list.json", "[]")}, display.name(), "JSON object"},
      {{"--settings", file("kind.json", R"({"bundle_id": 7})")}, display.name(), "\"bundle_id\""},
      {{"--settings", file("url.json", R"({"sdk": {"base_url": "https://127.0.0.1:9/"}})")},
       display.name(),
       "\"sdk.base_url\" must not end in \"/\""},
      {{"--data-dir", file("plain", "") + "/data"}, display.name(), "plain/data"},
  };
  for (const auto& [arguments, displayName, complaint] : cases) {
    SCOPED_TRACE(complaint);
    Process program = Start(arguments, displayName);
    EXPECT_EQ(program.Wait(), 1);
    const std::string errors = program.errors();
    // The cut-off settings file contains "secret", so this proves that a parse error doesn't quote
    // the file's contents.
    EXPECT_THAT(errors, AllOf(StartsWith("quillmoor: "), HasSubstr(complaint),
                              testing::Not(HasSubstr("secret"))));
    EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
    // A launch that succeeds makes a `quillmoor` folder here; a refused one must end before that.
    EXPECT_TRUE(fs::is_empty(home.path()));
  }
}

TEST_F(Program, ASecondCopyOnTheSameDataIsRefusedInAMessageBoxToo) {
  const test::TempDir files;
  // Must outlive the loop: the data folder is in use only while this copy runs.
  Process running = Start({"--data-dir", files / "data"}, display.name());
  ASSERT_TRUE(Draws(fittedSize)) << running.errors();

  // The box ends as the player closes it, or as the program is asked to end.
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "signalled");
    Process second = Start({"--data-dir", files / "data"}, display.name());
    // The box goes over the game's window, and is smaller.
    EXPECT_TRUE(Eventually([&] {
      const auto picture = display.Capture();
      return picture && picture->size != fittedSize && picture->size.x > 100;
    })) << second.errors();
    if (closed) {
      display.Close();
      EXPECT_EQ(second.Wait(), 1);
    } else {
      second.Signal(SIGTERM);
      // Any exit status will do here, as long as the program ends.
      EXPECT_NE(second.Wait(), std::nullopt);
      // What shows the box is a process of its own, which a signal to the program leaves.
      display.Close();
    }
    EXPECT_THAT(second.errors(), AllOf(StartsWith("quillmoor: "), HasSubstr("in use")));
    // The first copy is undisturbed and its window is back in view, so the next pass can't mistake
    // this box for its own.
    EXPECT_TRUE(Draws(fittedSize)) << running.errors();
  }
}

}  // namespace
}  // namespace app
