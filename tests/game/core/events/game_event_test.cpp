/*
 * Checks which listeners run, and in what order, when an event number is dispatched through the
 * static GameEvent functions. Listeners write a word to the shared list calls, and Dispatched
 * turns one dispatch into the list of words it produced, so a test compares whole call sequences.
 * The later tests bind listeners to scene objects or components, and need the fixture's harness
 * for the app those objects live in.
 */
#include "game/core/events/game_event.h"

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "tests/support/harness.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int ID = 7;
constexpr int OTHER_ID = 8;

// Lives outside the fixture because Screen and Badge write to it without knowing the test. The
// fixture's constructor empties it, so entries of one test do not reach the next.
std::vector<std::string> calls;

struct Screen {
  std::string name;
  void Refresh() { calls.push_back(name); }
  // Takes the screen's own Refresh off while the dispatch that called Leave is still running.
  void Leave() {
    calls.push_back(name + " leaves");
    GameEvent::Off(ID, EventListener::Of<&Screen::Refresh>(*this));
  }
};

void Fail() { throw std::runtime_error("broken"); }

class Badge : public engine::Component {
 public:
  void Refresh() { calls.push_back("badge"); }
};

class GameEventTest : public testing::Test {
 protected:
  GameEventTest() { calls.clear(); }

  // Clearing first drops what an earlier direct dispatch may have left, and the exchange leaves
  // calls empty again.
  std::vector<std::string> Dispatched(int eventID) {
    calls.clear();
    GameEvent::Dispatch(eventID);
    return std::exchange(calls, {});
  }

  test::Harness harness;
  Screen a{"a"};
  Screen b{"b"};
};

TEST_F(GameEventTest, ListenersRunInOrderAndLeaveOneAtATime) {
  EXPECT_THAT(Dispatched(ID), IsEmpty());
  GameEvent::On(ID, EventListener::Of<&Screen::Refresh>(a));
  GameEvent::On(ID, EventListener::Of<&Screen::Refresh>(b));
  // The same listener added twice is kept as two entries, and one Off removes one of them.
  GameEvent::On(ID, EventListener::Of<&Screen::Refresh>(a));
  EXPECT_THAT(Dispatched(ID), ElementsAre("a", "b", "a"));

  // A listener made again from the same owner and operation is the one that was added.
  GameEvent::Off(ID, EventListener::Of<&Screen::Refresh>(a));
  // Of a, b, a the last entry went. Removing the first would have left b, a.
  EXPECT_THAT(Dispatched(ID), ElementsAre("a", "b"));
  GameEvent::Off(ID, EventListener::Of<&Screen::Leave>(a));  // never added
  GameEvent::Off(OTHER_ID, EventListener::Of<&Screen::Refresh>(a));
  EXPECT_THAT(Dispatched(ID), ElementsAre("a", "b"));

  GameEvent::Off(ID, EventListener::Of<&Screen::Refresh>(a));
  GameEvent::Off(ID, EventListener::Of<&Screen::Refresh>(b));
  EXPECT_FALSE(GameEvent::HasListeners(ID));
  EXPECT_THAT(Dispatched(ID), IsEmpty());
  GameEvent::On(ID, EventListener::Of<&Screen::Refresh>(b));
  EXPECT_THAT(Dispatched(ID), ElementsAre("b"));
}

TEST_F(GameEventTest, ChangesDuringADispatchTakeEffectWithTheNext) {
  GameEvent::On(ID, EventListener::Of<&Screen::Leave>(a));
  GameEvent::On(ID, EventListener::Of<&Screen::Refresh>(a));
  // Leave runs first and removes Refresh, yet "a" still follows: a running dispatch keeps to the
  // listeners it began with.
  EXPECT_THAT(Dispatched(ID), ElementsAre("a leaves", "a"));
  EXPECT_THAT(Dispatched(ID), ElementsAre("a leaves"));
}

TEST_F(GameEventTest, AFailingListenerEndsTheDispatchAndReachesTheCaller) {
  GameEvent::On(ID, &Fail);
  GameEvent::On(ID, EventListener::Of<&Screen::Refresh>(a));
  EXPECT_THROW(GameEvent::Dispatch(ID), std::runtime_error);
  // Fail was added first, so its exception keeps the listener of a from running at all.
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(GameEventTest, ListenersTiedToAnObjectLeaveWithIt) {
  engine::Object& panel = engine::Scenes::AddRoot("Panel");
  engine::Object& bare = engine::Scenes::AddRoot("Bare");
  Badge& badge = panel.Add<Badge>();
  GameEvent::On(ID, EventListener::Of<&Badge::Refresh>(badge), &panel);
  // The listener's owner need not belong to the object it is tied to: a is a plain struct outside
  // the scene.
  GameEvent::On(OTHER_ID, EventListener::Of<&Screen::Refresh>(a), &panel);
  GameEvent::On(ID, EventListener::Of<&Screen::Refresh>(b));
  harness.Step();

  // Releasing an object that has no listeners must not leave a handle component behind on it.
  GameEvent::Off(bare);
  EXPECT_EQ(bare.TryGet<GameEvent::GameEventHandle>(), nullptr);
  EXPECT_THAT(Dispatched(ID), ElementsAre("badge", "b"));

  // One call releases the object's listeners under both event numbers, while b, tied to nothing,
  // stays.
  GameEvent::Off(panel);
  EXPECT_THAT(Dispatched(ID), ElementsAre("b"));
  EXPECT_FALSE(GameEvent::HasListeners(OTHER_ID));

  GameEvent::On(ID, EventListener::Of<&Badge::Refresh>(badge), &panel);
  GameEvent::On(OTHER_ID, EventListener::Of<&Screen::Refresh>(a), &panel);
  harness.Step();
  // No Off call this time: destroying the object has to release its listeners by itself.
  panel.Destroy();
  EXPECT_THAT(Dispatched(ID), ElementsAre("b"));
  EXPECT_THAT(Dispatched(OTHER_ID), IsEmpty());
}

TEST_F(GameEventTest, ListenersOfAnInactiveObjectLeaveWhenReleased) {
  engine::Object& hidden = engine::Scenes::AddRoot("Hidden");
  hidden.SetActive(false);
  GameEvent::On(ID, EventListener::Of<&Screen::Refresh>(a), &hidden);
  // The object was inactive before the listener was added and no frame has run since, so the
  // release may depend on neither.
  GameEvent::Off(hidden);
  EXPECT_THAT(Dispatched(ID), IsEmpty());
}

TEST_F(GameEventTest, AComponentThatIsGoneIsNotCalled) {
  engine::Object& panel = engine::Scenes::AddRoot("Panel");
  Badge& badge = panel.Add<Badge>();
  // Not tied to panel and not taken off later, so the listener must be skipped just because its
  // component is gone.
  GameEvent::On(ID, EventListener::Of<&Badge::Refresh>(badge));
  harness.Step();
  panel.Destroy();
  EXPECT_THAT(Dispatched(ID), IsEmpty());
}

}  // namespace
}  // namespace game
