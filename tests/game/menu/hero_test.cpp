/*
 * Tests the hero page: its level and star panels, the figure above them and the layout around it.
 * Open writes level, stars, meat and fragments into the profile, enters the menu and goes to the
 * hero tab; after that the tests tap buttons and read the panel and Player. Some cases check pure
 * geometry by comparing boxes in one common space, and one draws the figure for real and finds the
 * pixels it touches. The rest follow the random idle actions over time and the life of the meat
 * listener. A later change to the profile reaches the panel through Init, an event or a new
 * showing.
 */
#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/core/screen.h"
#include "engine/draw/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event.h"
#include "game/core/profile/player.h"
#include "game/menu/hero/hero_page.h"
#include "game/menu/shell/main_scene.h"
#include "game/widgets/reward_layer.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

using namespace engine;

constexpr const char* PANEL = "Pages/HeroPage/HeroDetail/";

class HeroPageTest : public MenuTest {
 protected:
  /// Opens the hero tab with the hero at that level and stars.
  void Open(int lv, int star, int meat = 0, int frg = 0) {
    EditProfile([=](UserData& user) {
      for (int id = 1; id <= 4; ++id)
        user.chapter.items.push_back(
            {.id = id, .wave = 10, .reward = 7, .sweep = 0, .passed = true});
      // Replaces the whole record of the first hero, so nothing from the default profile remains
      // in it.
      user.hero.items[0] = {.id = 1, .lv = lv, .frg = frg, .star = star};
      user.meat = meat;
    });
    EnterMenu();
    TapAt("BottomMenu/Tab_Hero");
  }
  HeroDetail& detail() { return At("Pages/HeroPage/HeroDetail").Get<HeroDetail>(); }
  std::string Text(const std::string& path) { return At(PANEL + path).Get<Label>().text(); }
  bool Active(const std::string& path) { return At(PANEL + path).activeInHierarchy(); }
  // Goes by way of world space into the canvas's own space, so objects with different parents can
  // be compared in canvas units.
  static Rect CanvasRect(const Object& object) {
    return Scenes::Find("Canvas")->LocalToWorld().Inverse().Bounds(
        object.LocalToWorld().Bounds(object.rect()));
  }
  /// The heights of the canvas that the figure is drawn over, from its idle pose through the
  /// whole of its action: what is drawn with the figure and not without it, everything around it
  /// hidden.
  Rect DrawnReach(Object& figure) {
    // Climbs from the figure to the root and hides the siblings at each step, leaving just the
    // figure and its ancestors. Nothing is shown again afterwards, so boxes of other objects
    // should be read before the call.
    for (Object* below = &figure; below->parent(); below = below->parent()) {
      Object& parent = *below->parent();
      for (int i = 0; i < parent.childCount(); ++i)
        if (&parent.child(i) != below) parent.child(i).SetActive(false);
    }
    // The empty picture is taken first and serves as the background for every comparison below.
    figure.SetActive(false);
    harness.Step(2);
    const glm::ivec2 size{270, 540};
    const Picture without = harness.Screenshot(size);
    figure.SetActive(true);
    figure.Get<Skeleton>().Play("activel", false);
    // Starts inside out, so the first pixel found sets both ends. The x values are not used and
    // stay as they are.
    Rect reach{Vec2(1e9f), Vec2(-1e9f)};
    // One pixel row stands for this many canvas units. The small picture keeps the nineteen shots
    // and their comparison cheap.
    const float unitsPerPixel = Screen::SIZE.y / static_cast<float>(size.y);
    // Nineteen shots, 0.1 seconds apart, cover the action from 0 to 1.8 seconds with both ends
    // included.
    for (int frame = 0; frame <= 18; ++frame) {  // The action lasts 1.8 s.
      const Picture with = harness.Screenshot(size);
      for (size_t i = 0; i < with.pixels.size(); ++i) {
        int difference = 0;
        for (size_t channel = 0; channel < 3; ++channel)
          difference += std::abs(with.pixels[i][channel] - without.pixels[i][channel]);
        // The differences of red, green and blue are added up, and a total under 12 is taken as
        // noise rather than as part of the figure.
        if (difference < 12) continue;
        // Pixels are stored row by row, so dividing by the width gives the row: index 600 in a
        // width of 270 lies in row 2.
        const int y = static_cast<int>(i) / size.x;
        // Rows count down from the top while canvas heights count up from the middle, hence the
        // subtraction. The half takes the centre of the pixel.
        const float canvasY = Screen::SIZE.y / 2 - (static_cast<float>(y) + 0.5f) * unitsPerPixel;
        reach.min.y = std::min(reach.min.y, canvasY);
        reach.max.y = std::max(reach.max.y, canvasY);
      }
      harness.Run(0.1);
    }
    return reach;
  }
};

TEST_F(HeroPageTest, StagesOpenWithTheLevelAndReadTenToFiftyPercent) {
  // Without stars the level limit is 20, which is the second number of the label.
  Open(10, 0);
  EXPECT_EQ(Text("Text_Level"), "LV 10/20");
  for (int s = 0; s < HeroDetail::STAGES; ++s) {
    // Stages start at 10 percent and rise by 5, so stage 2 reads 20 percent.
    EXPECT_EQ(detail().HPItems[s]->desc->text(), fmt::format("HP +{}%", 10 + 5 * s));
    EXPECT_EQ(detail().ATKItems[s]->desc->text(), fmt::format("ATK +{}%", 10 + 5 * s));
  }
  // Level 10 reaches the first HP stage; the first ATK stage waits for level 20.
  EXPECT_FALSE(detail().HPItems[0]->object().At("IconLock").active());
  EXPECT_TRUE(detail().HPItems[1]->object().At("IconLock").active());
  EXPECT_TRUE(detail().ATKItems[0]->object().At("IconLock").active());
  // Open stages are written at full colour and waiting ones are dimmed, so text and lock must
  // agree.
  EXPECT_EQ(detail().HPItems[0]->desc->color().r, 1);
  EXPECT_NE(detail().ATKItems[0]->desc->color().r, 1);
}

TEST_F(HeroPageTest, MeatLevelsTheHeroUpAndTheLimitEndsIt) {
  // One level below the limit, with the price of 200 and 5 to spare. A single press thus tests the
  // payment and the limit at once.
  Open(19, 0, 200 + 5);
  EXPECT_EQ(Text("LevelUpButton/Button/Meat/Text"), "205/200");
  EXPECT_TRUE(Active("LevelUpButton/Button/WithMeat"));
  TapAt(std::string(PANEL) + "LevelUpButton/Button");
  EXPECT_EQ(Player::inst().GetHero(1).lv, 20);
  EXPECT_EQ(Player::inst().meat(), 5);
  EXPECT_EQ(Text("Text_Level"), "LV 20/20");
  EXPECT_TRUE(Active("LevelUpButton/FullLv"));
  EXPECT_FALSE(Active("LevelUpButton/Button"));
  // The same press reaches level 20, where the first ATK stage opens, so the row must refresh
  // along with the level.
  EXPECT_FALSE(detail().ATKItems[0]->object().At("IconLock").active());
  EXPECT_EQ(Text("Bonus/Text_Atk"), "+30%");
}

TEST_F(HeroPageTest, ShortOfMeatTheButtonOffersAdvertisementsWhileAnyAreLeft) {
  Open(2, 0, 25);
  EditProfile([](UserData& user) { user.hero.levelup_ad = 0; });
  // The profile was changed behind the panel's back, so Init is called to read it again.
  detail().Init(1);
  EXPECT_TRUE(Active("LevelUpButton/Button/WithAD"));
  EXPECT_FALSE(Active("LevelUpButton/Button/WithMeat"));
  EXPECT_EQ(Text("LevelUpButton/Button/WithAD/Row/Text"), "Level Up (0)");
  // With neither enough meat nor an advertisement left, the button stays visible but cannot be
  // pressed.
  EXPECT_FALSE(detail().levelUpButton->button->interactable());

  EditProfile([](UserData& user) { user.hero.levelup_ad = 3; });
  RemoveAds();
  detail().Init(1);
  TapAt(std::string(PANEL) + "LevelUpButton/Button");
  EXPECT_EQ(Player::inst().GetHero(1).lv, 3);
  // The level came from the advertisement, so the meat must be untouched.
  EXPECT_EQ(Player::inst().meat(), 25);
}

TEST_F(HeroPageTest, StarsRiseWithFragmentsAndAdvertisementsEarnTwo) {
  // Three of the five fragments for the first star. The shortfall of two is exactly what one
  // advertisement brings: 3 + 2 = 5.
  Open(0, 0, 0, 3);
  RemoveAds();
  TapAt(std::string(PANEL) + "Tab_Star");
  EXPECT_TRUE(Active("StarSkillList"));
  EXPECT_FALSE(Active("LevelSkillList"));
  EXPECT_EQ(Text("StarUpButton/Button/Frags/Text"), "3/5");
  EXPECT_TRUE(Active("StarUpButton/Button/MoreFrg"));

  TapAt(std::string(PANEL) + "StarUpButton/Button");
  EXPECT_EQ(Player::inst().GetHero(1).frg, 5);
  ASSERT_TRUE(scene().rewardLayer->object().active());
  // The reward layer has to be out of the way before the star button is tapped again.
  scene().rewardLayer->Hide();
  harness.Step();
  EXPECT_EQ(Text("StarUpButton/Button/Frags/Text"), "5/5");

  TapAt(std::string(PANEL) + "StarUpButton/Button");
  EXPECT_EQ(Player::inst().GetHero(1).star, 1);
  // The first star lifts the level limit from 20 to 40, and the label must follow even though the
  // level itself is still 0.
  EXPECT_EQ(Text("Text_Level"), "LV 0/40");
  EXPECT_FALSE(detail().starItems[0]->object().At("StarTitle/IconLock").active());
  EXPECT_TRUE(detail().starItems[1]->object().At("StarTitle/IconLock").active());
  EXPECT_TRUE(detail().stars[0]->active());
  EXPECT_FALSE(detail().stars[1]->active());
}

TEST_F(HeroPageTest, EightStarsEndTheStarsAndOpenEveryStarRow) {
  // Level 180 is the limit at eight stars, so both buttons give way to their end marks.
  Open(180, 8);
  EXPECT_TRUE(Active("LevelUpButton/FullLv"));
  TapAt(std::string(PANEL) + "Tab_Star");
  EXPECT_TRUE(Active("StarUpButton/FullStar"));
  EXPECT_FALSE(Active("StarUpButton/Button"));
  for (const Ref<HeroStarSkill>& row : detail().starItems)
    EXPECT_FALSE(row->object().At("StarTitle/IconLock").active());
  EXPECT_EQ(Text("Bonus/Text_Hp"), "+525%");
}

TEST_F(HeroPageTest, EachStarRowSaysWhatThatStarAddsToTheOneBefore) {
  Open(0, 0);
  // The number after "HP +" or "ATK +" in a row, or 0 when the row names none.
  const auto named = [](const std::string& text, const std::string& what) {
    const size_t at = text.find(what + " +");
    return at == std::string::npos ? 0 : std::stoi(text.substr(at + what.size() + 2));
  };
  // Rounds to the nearest whole number because a float fraction times 100 can fall just under it,
  // and a plain cast would lose one.
  const auto percent = [](float fraction) { return static_cast<int>(std::lround(fraction * 100)); };
  for (int star = 1; star <= HeroDetail::STARS; ++star) {
    const std::string text = detail()
                                 .starItems[static_cast<size_t>(star - 1)]
                                 ->object()
                                 .At("Text_Desc")
                                 .Get<Label>()
                                 .text();
    // Level 0 keeps the level bonuses the same on both sides, so the difference between the two
    // calls is what this star alone adds.
    const auto [hp, atk] = Player::inst().GetHeroAdds(1, 0, star);
    const auto [hpBefore, atkBefore] = Player::inst().GetHeroAdds(1, 0, star - 1);
    EXPECT_EQ(named(text, "HP"), percent(hp - hpBefore)) << text;
    EXPECT_EQ(named(text, "ATK"), percent(atk - atkBefore)) << text;
    // A row whose star brings the bonus of all the stars to something else says that too.
    if (hpBefore > 0 && hp > hpBefore) {
      EXPECT_THAT(text, testing::HasSubstr(fmt::format("+{}% in all", percent(hp))));
    }
    if (atkBefore > 0 && atk > atkBefore) {
      EXPECT_THAT(text, testing::HasSubstr(fmt::format("+{}% in all", percent(atk))));
    }
    EXPECT_THAT(text, testing::EndsWith(fmt::format("Level limit {}", HeroData::MaxLv(star))));
  }
}

TEST_F(HeroPageTest, TheFigureIdlesAndShowsOffNoSoonerThanEveryFiveSeconds) {
  Open(1, 0);
  const Skeleton& body = At("Pages/HeroPage/Avatar").Get<Skeleton>();
  EXPECT_EQ(body.clipName(), "idle");
  // Just short of the five seconds that must pass at least before the first action.
  harness.Run(4.9);
  EXPECT_EQ(body.clipName(), "idle");
  int actions = 0;
  // This is a view, not a copy, so the name it refers to has to outlive the following step.
  std::string_view last = body.clipName();
  // Two minutes at 60 frames a second, long enough for a random choice to show up in the count.
  for (int frame = 0; frame < 60 * 120; ++frame) {
    harness.Step();
    // Counts the change into the action. Counting frames would add one for every frame that the
    // action lasts.
    if (body.clipName() == "activel" && last != "activel") ++actions;
    last = body.clipName();
  }
  // Two minutes hold 12 to 24 waits, each ending in the action half the time.
  EXPECT_GE(actions, 3);
  // Waits of at least 5 seconds fit 120 / 5 = 24 times, so more actions than that would mean a
  // wait was cut short.
  EXPECT_LE(actions, 24);
  EXPECT_TRUE(body.clipName() == "idle" || body.clipName() == "activel");
}

TEST_F(HeroPageTest, TheLockOfAStarRowStandsClearOfItsStars) {
  Open(0, 0);
  TapAt(std::string(PANEL) + "Tab_Star");
  for (const Ref<HeroStarSkill>& row : detail().starItems) {
    const Rect lock = CanvasRect(row->object().At("StarTitle/IconLock"));
    const Object& stars = row->object().At("StarTitle/Stars");
    for (int i = 0; i < stars.childCount(); ++i) {
      // Measures the empty star, which marks the place of the star whether it is earned or not.
      const Rect star = CanvasRect(stars.child(i).At("Off"));
      EXPECT_GE(star.min.x, lock.max.x) << row->object().name() << " star " << i;
      // The stars must also end before the description starts, so they are held between lock and
      // text.
      EXPECT_LE(star.max.x, CanvasRect(row->object().At("Text_Desc")).min.x)
          << row->object().name() << " star " << i;
    }
  }
}

TEST_F(HeroPageTest, TheFigureActsBetweenWhatStandsAboveAndBelowIt) {
  struct Case {
    const char* tab;
    const char* figure;
    const char* above;
    const char* below;
  };
  for (const Case& c :
       {Case{"BottomMenu/Tab_Hero", "Pages/HeroPage/Avatar", "Pages/HeroPage/HeroDetail/Text_Level",
             "Pages/HeroPage/HeroDetail/Stars"},
        Case{"BottomMenu/Tab_Equip", "Pages/EquipPage/Scroll/Content/Bag/Hero",
             "Pages/EquipPage/Scroll/Content/Bag/Header",
             "Pages/EquipPage/Scroll/Content/Bag/Slots"}}) {
    // The menu is entered again for each figure, because measuring the one before left most of the
    // screen hidden.
    Open(100, 4);
    TapAt(c.tab);
    // Both boxes are read before the drawing, which hides the objects they belong to.
    const Rect above = CanvasRect(At(c.above));
    const Rect below = CanvasRect(At(c.below));
    const Rect reach = DrawnReach(At(c.figure));
    // Heights grow upward: the highest pixel must stay under the lower edge of what is above, and
    // the lowest over the upper edge of what is below.
    EXPECT_LT(reach.max.y, above.min.y) << c.figure;
    EXPECT_GT(reach.min.y, below.max.y) << c.figure;
  }
}

TEST_F(HeroPageTest, TheMeatListenerIsBoundOnceAndEndsWithTheFirstHiding) {
  Open(1, 0, 5);
  const std::string meat = "LevelUpButton/Button/Meat/Text";
  EXPECT_EQ(Text(meat), "5/20");
  // Changing the profile alone tells nobody. The event is what makes a listening panel read the
  // meat again.
  auto giveMeat = [this](int amount) {
    EditProfile([amount](UserData& user) { user.meat = amount; });
    GameEvent::Dispatch(GameEvent::MEAT);
  };
  giveMeat(25);
  EXPECT_EQ(Text(meat), "25/20") << "bound when the panel was made";

  Object& panel = At("Pages/HeroPage/HeroDetail");
  // Shown and hidden twice, so a listener bound again by either showing would be found below. The
  // steps give each change a frame of its own.
  for (int showing = 0; showing < 2; ++showing) {
    panel.SetActive(false);
    harness.Step();
    panel.SetActive(true);
    harness.Step();
  }
  // The first hiding removed the listener and no later showing brought it back.
  EXPECT_FALSE(GameEvent::HasListeners(GameEvent::MEAT));
  giveMeat(7);
  // The event now reaches nobody, so the label still holds the number from the last showing
  // although the profile says 7.
  EXPECT_EQ(Text(meat), "25/20");
  // Each showing reads the meat afresh.
  panel.SetActive(false);
  harness.Step();
  panel.SetActive(true);
  harness.Step();
  EXPECT_EQ(Text(meat), "7/20");
}

TEST_F(HeroPageTest, ThreeDigitStageLevelsStayInsideTheirBadge) {
  Open(1, 0);
  // The ATK rows wait for the higher levels, so they hold the widest numbers.
  for (const Ref<HeroLevelSkill>& row : detail().ATKItems) {
    const Object& label = row->object().At("Text_Level");
    const Object& badge = row->object().At("Level_Bg");
    const Object& lock = row->object().At("IconLock");
    const Rect text = label.LocalToWorld().Bounds(label.rect());
    const Rect back = badge.LocalToWorld().Bounds(badge.rect());
    EXPECT_LE(text.max.x, back.max.x) << label.Get<Label>().text();
    // On the left the lock is the limit, on the right the edge of the badge, and the text has to
    // fit between the two.
    EXPECT_GE(text.min.x, lock.LocalToWorld().Bounds(lock.rect()).max.x)
        << label.Get<Label>().text();
  }
}

}  // namespace
}  // namespace game
