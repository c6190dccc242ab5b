/*
 * Checks how assets are loaded, refused, dropped and uploaded to the renderer. Awaited loads need
 * harness steps to finish, while the `Get` calls return or throw at once. The two drawing tests
 * pass one renderer through several draws, because what it keeps between them is the point.
 */
#include "engine/assets/assets.h"

#include "engine/ui/image.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

using AssetsTest = EngineTest;

// The coroutine keeps a reference to `loaded` while it is suspended, so the vector must outlive
// the loads; the fixture's `calls` does. The last load fails and its exception leaves the
// coroutine, so the final `push_back` is not reached.
Task LoadInTurn(std::vector<std::string>& loaded) {
  const Atlas& atlas = co_await Assets::LoadAtlas("Assets/Res/Test.spriteatlasv2");
  loaded.push_back(atlas.Find("Flag")->name);
  const Sprite& picture = co_await Assets::LoadPicture("Assets/Res/Picture/Field.png");
  loaded.push_back(fmt::format("{} x {}", picture.size().x, picture.size().y));
  co_await Assets::LoadText("Assets/Res/Config/none.json");
  loaded.push_back("after the failure");
}

TEST_F(AssetsTest, LoadsAreAwaitedAndAFailureNamesItsPath) {
  LoadInTurn(calls);
  EXPECT_THAT(calls, IsEmpty());
  harness.Step(5);
  EXPECT_THAT(calls, ElementsAre("Flag", "1080 x 2160"));
  EXPECT_THAT(harness.log.Take(LogLevel::Exception), ElementsAre(HasSubstr("Config/none.json")));

  // The file exists but holds a rig, so the error has to come from its content and still carry the
  // path.
  const std::string wrongKind = "Assets/Res/Rigs/Puppet.json";
  const auto namesIt = testing::ThrowsMessage<std::exception>(HasSubstr(wrongKind));
  EXPECT_THAT([&] { Assets::GetAtlas(wrongKind); }, namesIt);
  EXPECT_THAT([&] { Assets::GetPicture(wrongKind); }, namesIt);
}

TEST_F(AssetsTest, AnUnloadedPictureComesBackWhenItIsDrawn) {
  Renderer renderer({54, 108});
  const auto draw = [&] {
    harness.engine().Draw(renderer);
    return renderer.ReadPixels().pixels;
  };
  auto& image = canvas.Add<Image>(&Assets::GetPicture("Assets/Res/Picture/Field.png"));
  const auto before = draw();
  image.SetEnabled(false);
  Assets::UnloadUnused();
  EXPECT_NE(draw(), before);
  // The image was given its sprite once, before the unloading, so that same sprite must be
  // drawable again.
  image.SetEnabled(true);
  EXPECT_EQ(draw(), before);
}

TEST_F(AssetsTest, TheFirstFrameWaitsOnlyForWhatItShowsAndLaterOnesUploadAnAtlasAhead) {
  Renderer renderer({54, 108});
  const Texture& page = *Assets::GetAtlas("Assets/Res/Test.spriteatlasv2").Find("Flag")->texture;
  harness.engine().Draw(renderer);
  // Nothing shows the atlas, so the first draw leaves it out; the second uploads it though it is
  // still not shown.
  EXPECT_FALSE(renderer.textures().Holds(page));
  harness.engine().Draw(renderer);
  EXPECT_TRUE(renderer.textures().Holds(page));
  // Once up, an atlas stays, though nothing shows it.
  Assets::UnloadUnused();
  harness.Step();
  harness.engine().Draw(renderer);
  harness.engine().Draw(renderer);
  EXPECT_TRUE(renderer.textures().Holds(page));
}

}  // namespace
}  // namespace engine
