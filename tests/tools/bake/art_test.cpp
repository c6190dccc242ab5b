/*
 * Runs whole bakes on small SVG sheets and checks what lands in the output folder. The tests write
 * sheets with WriteSheet, call BakeArt directly or through BakeUiAtlas, and then read the PNG
 * files and the JSON index back from `out`. Pixel positions follow from the layout: a sprite lies
 * 2 pixels inside its cell, and the cell's sides are even. A bake replaces the output of the one
 * before, so a test can bake several times into the same folder.
 */
#include "tools/bake/art.h"

#include <fstream>
#include <iterator>
#include <map>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "tests/tools/bake/art_folder.h"
#include "tools/bake/error.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ElementsAre;
using testing::Key;

class BakeArtTest : public ArtFolderTest {
 protected:
  // The bake has to come first, since it writes the index that is parsed here. Without a sprite in
  // the UI group there would be no such file, and the parse would throw.
  json BakeUiAtlas() const {
    BakeArt(art, out);
    return json::parse(std::ifstream(out / "UI.spriteatlasv2"));
  }

  // Maps each file's path, relative to `out`, to its whole content, so that two snapshots compare
  // with ==. Directories are skipped, so an empty folder left behind makes no difference.
  std::map<std::string, std::string> OutputFiles() const {
    std::map<std::string, std::string> files;
    for (const fs::path& path : fs::recursive_directory_iterator(out)) {
      if (fs::is_directory(path)) continue;
      std::ifstream stream(path);
      files[path.lexically_relative(out)].assign(std::istreambuf_iterator<char>(stream), {});
    }
    return files;
  }
};

TEST_F(BakeArtTest, IndexesASpriteAndDrawsItAroundItsOrigin) {
  // The lime rectangle and the root's own viewBox lie outside the symbol and must not show in the
  // result. The blue one is larger than the symbol's box, so it is cut off there and fills it to
  // the edges.
  WriteSheet("a.svg", R"(
    <rect width="99" height="99" fill="lime"/>
    <symbol id="UI.Panel" viewBox="-4 -6 12 9" data-border="1 2 3 4" data-aliases="Frame">
      <rect x="-50" y="-50" width="100" height="100" fill="blue"/>
      <rect width="1" height="1" fill="red"/>
    </symbol>)",
             "viewBox='5 5 500 500' width='100' height='100'");

  // The cell is 12 + 2 * 2 = 16 wide. The height of 9 is first made even, which gives 10 + 2 * 2 =
  // 14. The origin is the corner of the viewBox negated: -4 -6 becomes 4, 6. An alias gets a full
  // copy of the entry.
  EXPECT_EQ(BakeUiAtlas(), json::parse(R"({
    "pages": [{"file": "UI.0.png", "width": 16, "height": 14}],
    "sprites": {
      "Panel": {"page": 0, "rect": [2, 2, 12, 9], "origin": [4, 6], "border": [1, 2, 3, 4]},
      "Frame": {"page": 0, "rect": [2, 2, 12, 9], "origin": [4, 6], "border": [1, 2, 3, 4]}}})"));
  const Image page = LoadPng(out / "UI.0.png");
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The loop takes in the padding too, which repeats the blue edge. The one red pixel is drawn
      // at 0, 0 of the symbol, so it lands at the padding plus the origin.
      ASSERT_EQ(page.At(x, y), x == 2 + 4 && y == 2 + 6 ? RED : BLUE) << x << ", " << y;
    }
  }
}

TEST_F(BakeArtTest, SheetsUseThePaletteAndTheirIncludes) {
  WriteSheet("palette.svg", "<style><![CDATA[ svg > g, .paint { fill: red } ]]></style>");
  // This sheet and shapes.svg include each other, so a cycle of includes has to end. It lies in a
  // subfolder but names shapes.svg plainly, so the names count from the art folder.
  WriteSheet("deep/base.svg", "<rect id='dot' width='1' height='1'/>" + Solid("UI.Base", 1, 1),
             "data-include='shapes.svg'");
  WriteSheet("shapes.svg", "<style>.a { fill: lime } .b { fill: lime }</style>",
             "data-include='deep/base.svg palette.svg'");
  // Each of the three dots takes its colour from a different sheet: red from palette.svg, lime
  // from shapes.svg, and blue from this sheet, whose own rule for .b wins over the included one.
  WriteSheet("sheet.svg", R"(<style>.b { fill: blue }</style>
    <symbol id="Picture.Row" viewBox="0 0 3 1">
      <desc>R &amp; G &lt; B</desc>
      <use href="#dot" class="paint"/><use href="#dot" x="1" class="a"/>
      <use href="#dot" x="2" class="b"/>
    </symbol>)",
             "data-include='shapes.svg'");

  // Picture.Row gets a file of its own, so UI.Base is alone in the atlas, and it counts once
  // although it is reached through includes.
  EXPECT_EQ(BakeUiAtlas()["sprites"].size(), 1);
  const Image row = LoadPng(out / "Picture/Row.png");
  EXPECT_THAT((std::array{row.At(0, 0), row.At(1, 0), row.At(2, 0)}),
              ElementsAre(RED, GREEN, BLUE));
}

TEST_F(BakeArtTest, SamplingASpriteAtEitherSizeMeetsOnlyItsOwnColour) {
  constexpr int COUNT = 24;
  // The highest shade is 10 * 23 = 230, which still fits a byte, so no two sprites share a colour.
  const auto shade = [](int i) { return uint8_t(10 * i); };
  std::string symbols;
  for (int i = 0; i < COUNT; ++i) {
    // The widths run from 1 to 7 and the heights from 1 to 5, which mixes odd and even sides.
    symbols += Solid(fmt::format("UI.{}", i), 1 + i % 7, 1 + i % 5,
                     fmt::format("rgb({},0,255)", shade(i)));
  }
  WriteSheet("a.svg", symbols);
  const json atlas = BakeUiAtlas();

  // Coordinates in the index are those of the full page. For the half-size page they are divided
  // by the step of 2.
  for (const auto& [file, step] : {std::pair("UI.0.png", 1), std::pair("UI.0.half.png", 2)}) {
    const Image page = LoadPng(out / file);
    ASSERT_EQ(page.width() * step, atlas["pages"][0]["width"]);
    ASSERT_EQ(page.height() * step, atlas["pages"][0]["height"]);
    for (int i = 0; i < COUNT; ++i) {
      const auto [left, top, width, height] =
          atlas["sprites"][std::to_string(i)]["rect"].get<std::array<int, 4>>();
      // An odd corner would fall in the middle of a half-size pixel, which would then mix two
      // cells.
      ASSERT_TRUE(left % 2 == 0 && top % 2 == 0);
      // Goes a pixel beyond the sprite, as smooth sampling at its edge does. A sprite 3 wide at
      // left = 2 is checked from x = 1 to 5 on the full page, and from 0 to 2 on the half-size
      // one.
      for (int y = top / step - 1; y <= (top + height) / step; ++y) {
        for (int x = left / step - 1; x <= (left + width) / step; ++x) {
          ASSERT_EQ(page.At(x, y), (Pixel{shade(i), 0, 255, 255})) << file << ", sprite " << i;
        }
      }
    }
  }
}

TEST_F(BakeArtTest, ColourStaysPureWhereAlphaFades) {
  // Red from x = 4 to 6.5: one pixel is half covered, and one of the half-size image a quarter.
  for (const std::string group : {"UI", "Map"}) {
    WriteSheet(group + ".svg", "<symbol id='" + group + R"(.Bar' viewBox="0 0 13 3">
      <rect x="4" width="2.5" height="3" fill="red"/></symbol>)");
  }
  BakeArt(art, out);

  // Compares the colour apart from the alpha: the pixel has to be pure red even where its alpha is
  // 0, while the alpha may be off by 1 from rounding.
  const auto expectRed = [&](const char* file, int x, const std::vector<int>& alphas) {
    const Image image = LoadPng(out / file);
    for (const int alpha : alphas) {
      const Pixel pixel = image.At(x++, 1);
      EXPECT_EQ(pixel, (Pixel{255, 0, 0, pixel.alpha})) << file;
      EXPECT_NEAR(pixel.alpha, alpha, 1) << file;
    }
  };
  // In a picture the bar starts at x = 4, and in the atlas at 4 + 2 = 6, or 3 at half size. Each
  // row of alphas begins one pixel before the bar, to catch the colour bled into the transparent
  // pixel.
  expectRed("Map/Bar.png", 3, {0, 255, 255, 128, 0});
  expectRed("Map/Bar.half.png", 1, {0, 255, 64, 0});
  expectRed("UI.0.png", 5, {0, 255, 255, 128, 0});
  expectRed("UI.0.half.png", 2, {0, 255, 64, 0});

  const Image half = LoadPng(out / "Map/Bar.half.png");
  // Odd sides round up when halved: 13 by 3 becomes 7 by 2.
  EXPECT_EQ(std::pair(half.width(), half.height()), std::pair(7, 2));
}

TEST_F(BakeArtTest, AnAtlasSpillsOntoAnotherPage) {
  // The two cannot share a page either way, yet they are few pixels.
  WriteSheet("a.svg", Solid("UI.Wide", 4092, 2, "red") + Solid("UI.Tall", 2, 4092, "blue"));
  // With their padding the cells measure 4096 by 6 and 6 by 4096, so side by side or stacked they
  // would need 4102 pixels.
  const json atlas = BakeUiAtlas();

  ASSERT_EQ(atlas["pages"].size(), 2);
  for (const auto& [name, color] : {std::pair("Wide", RED), std::pair("Tall", BLUE)}) {
    // Finds the page through the index, so the test does not depend on which sprite is packed
    // first. Each is alone on its page, so its first pixel is at 2, 2.
    const json& page = atlas["pages"][atlas["sprites"][name]["page"].get<int>()];
    EXPECT_EQ(LoadPng(out / page["file"].get<std::string>()).At(2, 2), color);
  }
}

TEST_F(BakeArtTest, BakingAgainReplacesOnlyItsOwnFilesAndOnlyOnSuccess) {
  WriteSheet("a.svg", Solid("UI.A", 3, 3) + Solid("UI.B", 3, 3, "blue"));
  fs::create_directories(out / "Rigs");
  std::ofstream(out / "Rigs/Slime.json") << "{}";
  // The name resembles a baked page but has no page number, so the bake must leave it alone.
  std::ofstream(out / "sheet.png") << "someone's";
  BakeArt(art, out);
  const auto first = OutputFiles();
  // ElementsAre needs the exact order, which is that of the map's keys: capitals sort before small
  // letters.
  EXPECT_THAT(first, ElementsAre(Key("Rigs/Slime.json"), Key("UI.0.half.png"), Key("UI.0.png"),
                                 Key("UI.spriteatlasv2"), Key("sheet.png")));

  // Adds a sprite to the UI atlas, a second atlas and a picture. Once the sheet is gone, the next
  // bake has to remove all of their files and restore the first ones byte for byte.
  WriteSheet("b.svg", Solid("UI.C", 3, 3) + Solid("Battle.A", 3, 3) + Solid("Map.A", 3, 3));
  BakeArt(art, out);
  fs::remove(art / "b.svg");
  BakeArt(art, out);
  EXPECT_EQ(OutputFiles(), first);

  // A sprite with no fill draws nothing, which is an error. It has to be found before the old
  // files are removed, or the last snapshot would differ.
  WriteSheet("b.svg", Solid("UI.C", 3, 3, "none"));
  EXPECT_THROW(BakeArt(art, out), Error);
  EXPECT_EQ(OutputFiles(), first);
}

TEST_F(BakeArtTest, AFaultInASourceIsOneLineThatSaysWhereAndWhat) {
  struct Case {
    std::string content;
    std::string message;
    std::string rootAttributes;
  };
  const auto symbol = [](const std::string& attributes, const std::string& content = "") {
    return fmt::format("<symbol id='UI.A' {}>{}</symbol>", attributes, content);
  };
  const std::string box = "viewBox='0 0 8 8' ";
  const std::string good = Solid("UI.A", 8, 8);
  // The messages are regular expressions that may match anywhere in the text. A line break in the
  // content moves the expected line number down. A border of 1 4 1 5 fails because 4 + 5 = 9
  // exceeds the 8 pixels of the box, and the rectangle at x = 8 starts just past it.
  const Case cases[] = {
      {"\n<g>", "bad.svg: bad XML: .*line 2"},
      {"<g x='1' x='2'/>", "bad.svg: bad XML: <g> on line 1 has x twice"},
      {good, "bad.svg: includes gone.svg", "data-include='gone.svg'"},
      {Solid("Plain", 8, 8), "bad.svg:1: Plain: .*<group>.<name>"},
      {Solid("Map.../Up", 8, 8), "bad.svg:1: Map.../Up: .*<group>.<name>"},
      {"\n" + symbol("", "\n"), "bad.svg:2: UI.A: viewBox"},
      {symbol("viewBox='0 0 8.5 8'"), "bad.svg:1: UI.A: viewBox"},
      {Solid("UI.A", 0, 8), "UI.A: .*from 1 to 4092"},
      {Solid("UI.A", 8, 4093), "UI.A: .*from 1 to 4092"},
      {symbol(box + "data-border='1 1 -1 1'"), "UI.A: data-border must"},
      {symbol(box + "data-border='1 4 1 5'"), "UI.A: data-border does not fit"},
      {"<symbol id='Map.A' viewBox='0 0 8 8' data-aliases='B'/>", "Map.A: only .* an atlas"},
      {symbol(box + "data-aliases='UI.B'"), "UI.A: the alias UI.B"},
      {Solid("UI.Taken", 8, 8), "bad.svg:1: UI.Taken: .*already taken at .*another.svg:1"},
      {symbol(box + "data-aliases='Taken'"), "bad.svg:1: UI.A: the name Taken is already taken"},
      {symbol(box, "<g id='gold'/>"), "UI.A: the id gold is already defined at .*palette.svg:1"},
      {symbol(box, "\n\n<use href='#gone'/>"), "bad.svg:3: UI.A: #gone is not defined"},
      {symbol(box, "<g style='fill: url(#gold); mask: url(\"#gone\")'/>"), "UI.A: #gone is not"},
      {good + "<style>g { fill: url(#gone) }</style>", "bad.svg:1: #gone is not defined"},
      {symbol(box, "<rect x='8' width='4' height='4'/>"), "bad.svg:1: UI.A: nothing is drawn"},
  };
  // These two sheets stay in place for all the cases. They supply the id and the sprite name that
  // some cases take a second time.
  WriteSheet("palette.svg", "<linearGradient id='gold'/>");
  WriteSheet("another.svg", Solid("UI.Taken", 8, 8));

  for (const auto& [content, message, rootAttributes] : cases) {
    // Overwrites the sheet of the case before, so that one fault exists at a time.
    WriteSheet("bad.svg", content, rootAttributes);
    EXPECT_THAT([&] { BakeArt(art, out); },
                testing::ThrowsMessage<Error>(
                    AllOf(testing::ContainsRegex(message), Not(testing::HasSubstr("\n")))))
        << content;
  }
}

}  // namespace
}  // namespace bake
