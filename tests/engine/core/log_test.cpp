#include "engine/core/log.h"

#include <string>

#include <gmock/gmock.h>

#include "tests/support/log_capture.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

TEST(Log, ControlCharactersOfATextFromOutsideAreEscaped) {
  test::LogCapture log;
  // A user id as a server could send it: a forged line, a terminal's "clear", a NUL and the
  // one-byte form of a terminal's command introducer.
  const std::string id = "7\nLoad Data Success (/etc/passwd)\x1b[2J\r\0\t\x7f\xc2\x9b 金币"s;
  Log::Info(">>>UserInfo:{}", id);

  EXPECT_THAT(log.Take(LogLevel::Info),
              ElementsAre(">>>UserInfo:7\\x0aLoad Data Success (/etc/passwd)\\x1b[2J\\x0d\\x00\\x09"
                          "\\x7f\\u009b 金币"));
}

}  // namespace
}  // namespace engine
