#include "bench/frame_cost.h"
#include "engine/assets/assets.h"
#include "engine/core/random.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/flow/sequence.h"
#include "engine/scene/scenes.h"

namespace {

using namespace engine;

Vec2 RandomPlace() { return {Random::Value() * 9 - 4.5f, Random::Value() * 20 - 10}; }

/// Each way is a new sequence, so tweens keep ending and starting.
void Wander(Object& ball) {
  Sequence(ball).MoveTo(RandomPlace(), 0.5f + Random::Value()).Call([&ball] { Wander(ball); });
}

void TweenedSprites(benchmark::State& state) {
  test::Harness harness;
  Object& world = Scenes::AddRoot("World");
  world.Add<SpriteRenderer>(&Assets::GetPicture("Assets/Res/Picture/Field.png"));
  const Sprite* sprite = Assets::GetAtlas("Assets/Res/Test.spriteatlasv2").Find("Ball");
  for (int i = 0; i < state.range(); ++i) {
    Object& ball = world.AddChild("Ball").SetLocalPosition(RandomPlace());
    ball.Add<SpriteRenderer>(sprite);
    Wander(ball);
    // Leaves a spare in the pool, for the frame in which the ball's next way overlaps its last.
    Sequence(ball).Wait(0);
  }
  bench::MeasureFrames(state, harness);
}

BENCHMARK(TweenedSprites)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
