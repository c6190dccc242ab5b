/*
 * Checks how text is broken into lines, coloured, shrunk and measured, and how Fonts supplies its
 * letters. Widths come from laying out sample text instead of fixed numbers, so the cases do not
 * depend on the measures of one typeface.
 */
#include "engine/text/text_layout.h"

#include "engine/text/fonts.h"
#include "engine/ui/label.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

class TextLayoutTest : public EngineTest {
 protected:
  // Builds into the same layout that the tests look at, so it has to run before the build under
  // test.
  float WidthOf(std::string_view text) {
    layout.Build(text, {}, {0, 0});
    return layout.extent().x;
  }
  /// What is shown, with "|" where a new line begins.
  std::u32string Shown() const {
    std::u32string shown;
    int line = 0;
    for (const TextLayout::Glyph& glyph : layout.glyphs()) {
      // One bar for each line passed, so an empty line shows as two bars in a row. Newlines are
      // glyphs of their own and are left out.
      for (; line < glyph.line; ++line) shown += U'|';
      if (glyph.code != '\n') shown += glyph.code;
    }
    return shown;
  }

  TextLayout layout;
};

TEST_F(TextLayoutTest, BreaksLinesWhereAReaderWould) {
  // A word wider than the box starts a new line and is then split: mmmmm in the width of mmm gives
  // mmm and mm. In broken UTF-8, each stray byte or cut-off sequence gives one U+FFFD.
  const struct {
    const char* text;
    const char* asWideAs;
    const char32_t* shown;
  } cases[] = {
      {"one two one", "one two", U"one two |one"},
      {"one\n\ntwo", "one two", U"one||two"},
      {"a mmmmm", "mmm", U"a |mmm|mm"},
      {"登录新账号", "登录", U"登录|新账|号"},
      {"новый файл", "новый фа", U"новый |файл"},
      {"a\xff\xe2\x82z\xf0", "a wide box for it", U"a\ufffd\ufffdz\ufffd"},
      {"1 < 2 <color=#12> <b></color>", "a box that is wide enough for all of that",
       U"1 < 2 <color=#12> <b></color>"},
      {"", "a", U""},
  };
  for (const auto& test : cases) {
    layout.Build(test.text, {.wrap = true}, {WidthOf(test.asWideAs), 0});
    EXPECT_EQ(Shown(), test.shown) << test.text;
  }
}

TEST_F(TextLayoutTest, ColourTagsNest) {
  // A closing tag returns to the colour around it, and tags make no glyphs: five letters, five
  // colours.
  layout.Build("a<color=#EC37C3>b<color=\"green\">c</color>d</color>e", {}, {0, 0});
  std::vector<std::optional<Color>> colors;
  for (const TextLayout::Glyph& glyph : layout.glyphs()) colors.push_back(glyph.color);
  const Color pink = Color::Hex(0xec37c3);
  EXPECT_THAT(colors, ElementsAre(std::nullopt, pink, Color{0, 1, 0}, pink, std::nullopt));
}

TEST_F(TextLayoutTest, ShrinksNoFurtherThanItMustOrMay) {
  const float widthAt40 = WidthOf("9999999");
  const TextStyle style{.size = 60, .minSize = 34};
  layout.Build("9999999", style, {widthAt40, 100});
  EXPECT_EQ(layout.size(), 40);
  EXPECT_TRUE(layout.fits());

  // Half the width would take a size of about 20, below the minimum of 34, so shrinking stops
  // there and the text does not fit.
  layout.Build("9999999", style, {widthAt40 / 2, 100});
  EXPECT_EQ(layout.size(), 34);
  EXPECT_FALSE(layout.fits());
}

TEST_F(TextLayoutTest, ALabelSizedToItsTextShowsItWhole) {
  Object& object = canvas.AddChild("Price").SetSize({10, 10});
  const TextStyle style{.size = 50, .minSize = 20, .outline = 6};
  auto& label = object.Add<Label>("0", style);
  const float oneDigit = label.PreferredSize().x;
  label.Format("{}/{}", 1250, 30);
  object.SetSize(label.PreferredSize());
  EXPECT_GT(object.size().x, 3 * oneDigit) << "a new text is measured afresh";
  layout.Build(label.text(), style, object.size());
  EXPECT_EQ(layout.size(), 50);
  EXPECT_EQ(layout.glyphs().size(), 7);
}

TEST_F(TextLayoutTest, LettersThatTheTypefaceLacksComeFromTheFallback) {
  // A private-use code point, drawn as the mark for a missing letter; a letter that looked the
  // same would have been found nowhere.
  const GlyphBitmap missing = Fonts::Rasterize(U'\U0010fffd', 40);
  for (const char32_t letter : {U'登', U'Я', U'새', U'ア'}) {
    const GlyphBitmap bitmap = Fonts::Rasterize(letter, 40);
    EXPECT_THAT(bitmap.coverage, testing::Contains(255));
    EXPECT_NE(bitmap.coverage, missing.coverage);
  }
}

TEST_F(TextLayoutTest, AFirstDigitIsMeasuredWithTheOtherNine) {
  const size_t before = Fonts::measured();
  const float seven = Fonts::Advance(U'7');
  EXPECT_GT(seven, 0);
  // The ten digits are measured together on the first request; after that only x adds one, for 11
  // in all.
  EXPECT_EQ(Fonts::measured(), before + 10);
  for (char32_t digit = U'0'; digit <= U'9'; ++digit) Fonts::Advance(digit);
  EXPECT_EQ(Fonts::measured(), before + 10);
  EXPECT_EQ(Fonts::Advance(U'7'), seven);
  Fonts::Advance(U'x');
  EXPECT_EQ(Fonts::measured(), before + 11);
}

}  // namespace
}  // namespace engine
