// The analytics and attribution events of a launch with the shipped settings, as the simulated
// phone records them.

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/scene/scenes.h"
#include "tests/app/plain_launch.h"
#include "tests/support/sandbox_events.h"

namespace app {
namespace {

using namespace engine;
using testing::Contains;

/// Each line of the events file of this launch, as "service/name".
std::vector<std::string> RecordedEvents(const test::Harness& harness) {
  std::vector<std::string> events;
  for (const auto& json : test::SandboxEvents(harness.dataDir.path())) {
    events.push_back(json["service"].get<std::string>() + "/" + json["name"].get<std::string>());
  }
  return events;
}

TEST_F(PlainLaunch, TheShippedRemoteValuesStartAttributionAndEachEventIsRecordedAsItIsSent) {
  Boot(R"({"sandbox": {"sign_in": "accept"}})");
  // The file holds each event of this launch while the launch goes on.
  ASSERT_TRUE(StepUntil([this] {
    return std::ranges::count(RecordedEvents(*harness), "thinkingdata/Loading_Start") > 0;
  }));
  ASSERT_TRUE(StepUntil([this] {
    const std::vector<std::string> events = RecordedEvents(*harness);
    return std::ranges::count(events, "adjust/session") > 0 &&
           std::ranges::count(events, "thinkingdata/Adjust_init") > 0;
  }));
  EXPECT_THAT(RecordedEvents(*harness), Contains("firebase/Adjust_init"));
}

}  // namespace
}  // namespace app
