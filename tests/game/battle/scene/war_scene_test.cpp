#include "game/battle/scene/war_scene.h"

#include <gmock/gmock.h>

#include "game/bag/bag_panel.h"
#include "tests/game/battle/scene/war_fixture.h"

namespace game {
namespace {

using namespace engine;

TEST_F(WarTest, Explore) {
  Enter(1);
  harness.Run(1);
  FillBag();
  Shot("bag");
  harness.Tap(war().bag->startButton->object());
  harness.Run(6);
  Shot("fight");
  ASSERT_TRUE(harness.RunUntil([] { return war().resultLayer->object().active(); }, 120));
  harness.Run(1);
  Shot("result");
}

}  // namespace
}  // namespace game
