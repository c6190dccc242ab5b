// The shipped rigs.

#include <map>

#include <gmock/gmock.h>

#include "engine/anim/rig.h"
#include "engine/assets/assets.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;
using Names = std::vector<std::string>;

// Loads every file in the built rigs folder and compares its contents with what is expected for
// its name without the extension. Names in the effects table are checked by the events of their
// clip, and the rest by their set of clips.
TEST(ShippedRigs, LoadAndHoldTheClipsAndEventsThatTheGameAsksFor) {
  const Names enemyClips = {"run", "idle", "hurt", "gongji"};
  const std::map<std::string, Names> clipsOfOthers = {
      {"Hero", {"idle", "gongji1chaifen1", "gongji1chaifen2", "activel"}},
      {"Bat", {"run", "idle", "hurt"}},
      {"Bomber", {"run", "idle", "hurt", "gongji1", "gongji2"}},
      {"SuperChest", {"in", "attack"}},
  };
  // An effect has one clip, of its own name.
  const std::map<std::string, Names> eventsOfEffects = {
      {"Death", {"Hide"}},      {"PoisonExplode", {"Hide"}},
      {"FireBoom", {"Hide"}},   {"Quake", {"Hide"}},
      {"Thunder", {"Hide"}},    {"CoinChest", {"FullOpen", "Hide"}},
      {"EquipMerge", {"Hide"}}, {"BossWave", {}},
  };

  const test::Harness harness(test::BuildFolder());
  const std::filesystem::path folder = "Assets/Res/Rigs";
  // The folder is listed by its full path in the build, while the rig is requested by its path
  // relative to it.
  for (const auto& file : std::filesystem::directory_iterator(test::BuildFolder() / folder)) {
    const std::string name = file.path().stem();
    SCOPED_TRACE(name);
    const Rig& rig = Assets::GetRig(folder / file.path().filename());
    Names found;
    if (eventsOfEffects.contains(name)) {
      // A missing clip of the effect's own name makes at() throw, which fails the test.
      for (const Rig::Event& event : rig.clips.at(name).events) found.push_back(event.name);
      // Order counts here: CoinChest must have FullOpen before Hide, and BossWave must have no
      // events.
      EXPECT_EQ(found, eventsOfEffects.at(name));
    } else {
      for (const auto& entry : rig.clips) found.push_back(entry.first);
      // A name in neither table is taken for an enemy, so a new enemy rig with the four usual
      // clips needs no entry.
      const Names& expected = clipsOfOthers.contains(name) ? clipsOfOthers.at(name) : enemyClips;
      EXPECT_THAT(found, testing::UnorderedElementsAreArray(expected));
    }
  }
}

}  // namespace
