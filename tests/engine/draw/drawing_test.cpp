/*
 * Draws small scenes and compares single pixels, vertices or batch counts with worked values.
 * Screen points have y growing upwards, and `ExpectColors` maps them into two windows of different
 * shape, so a scene must look alike in both. A black image in the world lies behind each scene,
 * which makes an empty spot read as black and a half transparent colour as half its value. The
 * last two tests build their own small `Renderer` to look at its glyph cache and its draw list.
 */
#include "engine/assets/assets.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/mask.h"
#include "engine/ui/slider.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

constexpr Color BLACK{0, 0, 0};
constexpr Color WHITE{1, 1, 1};
constexpr Color RED{1, 0, 0};
constexpr Color GREEN{0, 1, 0};
constexpr Color BLUE{0, 0, 1};
constexpr Rect BOX{{200, 200}, {600, 600}};

class DrawingTest : public EngineTest {
 protected:
  DrawingTest() { world.AddChild("Black").SetSize({20, 30}).Add<Image>(BLACK); }

  /// In a small window, which takes the half-size pictures, and in a wide one, which does not.
  void ExpectColors(std::initializer_list<std::pair<Vec2, Color>> expected) {
    for (const glm::ivec2 size : {glm::ivec2(540, 1080), glm::ivec2(1000, 1400)}) {
      const Picture picture = harness.Screenshot(size);
      for (const auto& [point, color] : expected) {
        const Color seen = ColorAt(picture, point);
        // The differences of the three channels are added up, so 0.03 allows about 7 steps of 255
        // in total, enough for rounding.
        EXPECT_LT(
            std::abs(seen.r - color.r) + std::abs(seen.g - color.g) + std::abs(seen.b - color.b),
            0.03)
            << testing::PrintToString(seen) << " at " << point.x << ", " << point.y;
      }
    }
  }

  Object& world = Scenes::AddRoot("World");
};

TEST_F(DrawingTest, ANineSliceKeepsItsBordersAlsoWhenItIsFilled) {
  // The points lie in pairs on either side of a border's inner edge: 15 and 26 from the left and
  // the bottom, 35 and 46 from the top, where the border is wider.
  auto& image = AddAt(canvas, "Frame", BOX).Add<Image>(TestSprite("Frame"));
  ExpectColors({{{215, 400}, RED},
                {{226, 400}, GREEN},
                {{400, 215}, RED},
                {{400, 226}, GREEN},
                {{400, 565}, RED},
                {{400, 554}, GREEN},
                {{605, 400}, BLACK}});

  // A quarter of the 400 high box, filled from the top, reaches down to y = 500, between the
  // points at 505 and 495. The colour multiplies the sprite's: red times (0, 1, 1) is black, and
  // green at alpha 0.5 over black gives (0, 0.5, 0).
  image.SetFillFrom(Image::FillFrom::Top).SetFill(0.25f).SetColor({0, 1, 1, 0.5f});
  ExpectColors({{{400, 565}, BLACK}, {{400, 505}, {0, 0.5f, 0}}, {{400, 495}, BLACK}});
}

TEST_F(DrawingTest, ASliderShowsItsValueAndSurvivesADivisionByZero) {
  Object& bar = AddAt(canvas, "Bar", BOX);
  auto& slider = bar.Add<Slider>(bar.AddChild("Fill").Add<Image>(WHITE).object());
  // 0.25 of a width of 400 is 100, so the fill ends at x = 300.
  slider.SetValue(0.25f);
  ExpectColors({{{295, 400}, WHITE}, {{305, 400}, BLACK}});
  // NaN passes through an ordinary clamp, because each comparison with it is false; the slider has
  // to show it as empty.
  slider.SetValue(std::nanf(""));
  ExpectColors({{{205, 400}, BLACK}});
}

TEST_F(DrawingTest, MasksHolesAndGroupsApplyToEverythingBelow) {
  Object& window = AddAt(canvas, "Window", BOX);
  window.Add<Mask>();
  window.Add<CanvasGroup>().SetAlpha(0.5f);
  // The hole reaches above the window's top, and the shade inside it covers the whole screen. What
  // is seen is therefore the window less the hole, in white at half alpha over black.
  Object& hole = AddAt(window, "Hole", {{300, 300}, {400, 700}});
  hole.Add<InvertedMask>();
  AddAt(hole, "Shade", Screen::AREA).Add<Image>(WHITE);

  const Color grey{0.5f, 0.5f, 0.5f};
  ExpectColors({{{250, 250}, grey},
                {{250, 550}, grey},
                {{350, 295}, grey},
                {{405, 400}, grey},
                {{350, 400}, BLACK},
                {{195, 400}, BLACK},
                {{500, 605}, BLACK}});
}

TEST_F(DrawingTest, TheWorldIsSortedByDepthAndLiesBehindTheCanvas) {
  Object& arena = world.AddChild("Arena").SetLocalPosition({1, 2});
  arena.SetSortsChildren(true);
  Object& nearer = arena.AddChild("Near");
  Object& farther = arena.AddChild("Far").SetLocalPosition({0, 0.4f});
  for (Object* actor : {&nearer, &farther}) actor->Add<SpriteRenderer>(TestSprite("Flag"));
  AddAt(canvas, "Hud", {{660, 0}, {700, 2000}}).Add<Image>(WHITE);
  // Both flags cover this point. The near one shows its red part here, the far one, which is set
  // 0.4 higher, its blue part, so the colour tells which was drawn last.
  const Vec2 overlap{640, 1340};
  ExpectColors({{{640, 1300}, BLUE}, {overlap, RED}, {{670, 1300}, WHITE}, {{595, 1300}, BLACK}});

  farther.SetDepthOrder(1);
  ExpectColors({{overlap, BLUE}});
  Camera::HideLayer(6);
  // The layer is set on the parent alone, yet both flags must vanish.
  arena.SetLayer(6);
  ExpectColors({{overlap, BLACK}});
}

TEST_F(DrawingTest, APictureFlippedInTheWorldIsDrawnMirrored) {
  // A picture fills its whole texture, so nothing lies beyond its edges to read by mistake.
  Object& flipped = world.AddChild("Flipped");
  flipped.Add<SpriteRenderer>(&Assets::GetPicture("Assets/Res/Picture/Quarters.png"));
  const Vec2 centre = Camera::WORLD_TO_SCREEN * Vec2(0);
  const Vec2 left{-50, 0};
  const Vec2 up{0, 50};
  const std::initializer_list<std::pair<Vec2, std::array<Color, 4>>> cases = {
      // The colours seen top left, top right, bottom left and bottom right.
      {{1, 1}, {RED, GREEN, BLUE, WHITE}},        {{-1, 1}, {GREEN, RED, WHITE, BLUE}},
      {{1, -1}, {BLUE, WHITE, RED, GREEN}},       {{-1, -1}, {WHITE, BLUE, GREEN, RED}},
      {{-0.8f, 1.5f}, {GREEN, RED, WHITE, BLUE}},
  };
  for (const auto& [scale, seen] : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << scale.x << ", " << scale.y);
    flipped.SetScale(scale);
    ExpectColors({{centre + left + up, seen[0]},
                  {centre - left + up, seen[1]},
                  {centre + left - up, seen[2]},
                  {centre - left - up, seen[3]}});

    // SDL's software renderer draws a quad as a rectangle only when its corners go from the top
    // left, clockwise; as two triangles it reads past the edge of a picture's texture.
    Renderer renderer({540, 1080});
    harness.engine().Draw(renderer);
    // The picture is drawn last, so the final four vertices are its own. Their y grows downwards,
    // unlike that of the screen points. As the corners keep their order at each scale, the
    // mirroring has to lie in the texture coordinates.
    const auto quad = renderer.drawList().vertices().last(4);
    EXPECT_LT(quad[0].position.x, quad[1].position.x);
    EXPECT_EQ(quad[0].position.y, quad[1].position.y);
    EXPECT_LT(quad[1].position.y, quad[2].position.y);
    EXPECT_EQ(quad[1].position.x, quad[2].position.x);
    EXPECT_EQ(quad[2].position.y, quad[3].position.y);
    EXPECT_EQ(quad[3].position.x, quad[0].position.x);
  }
}

TEST_F(DrawingTest, TextIsCentredInsideItsOutline) {
  AddAt(canvas, "Paper", BOX).Add<Image>(BLUE);
  const TextStyle style{.size = 300, .outline = 20, .outlineColor = RED};
  // Centred on (400, 400), the stroke spans x 380 to 420 and y 290 to 510. The outline adds 20 on
  // each side, so red ends at x = 440 and y = 530.
  AddAt(canvas, "Text", BOX).Add<Label>("<color=\"green\">I</color>", style);
  // The stroke is about 40 wide and 220 high.
  ExpectColors({{{400, 400}, GREEN},
                {{400, 503}, GREEN},
                {{400, 297}, GREEN},
                {{400, 520}, RED},
                {{400, 280}, RED},
                {{431, 400}, RED},
                {{369, 400}, RED},
                {{450, 400}, BLUE},
                {{400, 538}, BLUE}});
}

TEST_F(DrawingTest, AFirstDigitBringsTheOtherNineAtItsSizeAndOutline) {
  Renderer renderer({54, 108});
  GlyphCache& glyphs = renderer.glyphs();
  const GlyphCache::Glyph& seven = glyphs.Get(U'7', 40, 0);
  EXPECT_EQ(glyphs.size(), 10u);
  EXPECT_NE(seven.page, nullptr);
  for (char32_t digit = U'0'; digit <= U'9'; ++digit) glyphs.Get(digit, 40, 0);
  EXPECT_EQ(glyphs.size(), 10u);
  // Another outline makes a new set of ten digits, while a letter adds a single glyph.
  glyphs.Get(U'7', 40, 3);
  EXPECT_EQ(glyphs.size(), 20u);
  glyphs.Get(U'x', 40, 0);
  EXPECT_EQ(glyphs.size(), 21u);
}

TEST_F(DrawingTest, SpritesOfOneAtlasShareADrawCall) {
  for (int i = 0; i < 20; ++i) {
    AddAt(canvas, "Image", BOX).Add<Image>(TestSprite(i % 2 ? "Flag" : "Frame"));
    // These lie left of the screen and between the sprites in drawing order. If they were not
    // skipped, their plain white would split the run of atlas sprites into many batches.
    AddAt(canvas, "Off screen", {{-200, 0}, {-100, 100}}).Add<Image>(WHITE);
  }
  Renderer renderer({54, 108});
  harness.engine().Draw(renderer);
  EXPECT_EQ(renderer.drawList().batches().size(), 2);  // The other is the black ground.
}

}  // namespace
}  // namespace engine
