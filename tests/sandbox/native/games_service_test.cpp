/*
 * Checks how the games service answers silent and manual sign-in requests on a simulated phone.
 * SignIn makes an owner object, sends the request, taps the sheet if asked to, and steps the
 * harness so that the answer can arrive. The answer is decided by the player's tap or by a fixed
 * setting, and is delivered only while its owner exists.
 */
#include "sandbox/sign_in/games_service.h"

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "tests/sandbox/native/phone_fixture.h"

namespace sandbox {
namespace {

using namespace engine;
using platform::SignInStatus;

class GamesServiceTest : public testing::Test {
 protected:
  GamesService& games() { return fixture.phone().gamesService(); }
  /// Signs in one way or the other and returns the answer, once it has arrived.
  std::optional<SignInStatus> SignIn(bool manually, std::string_view tap = {}) {
    // Stays empty when no answer arrives within the steps below, so a comparison with any status
    // then fails.
    std::optional<SignInStatus> answer;
    auto done = [&answer](SignInStatus status) { answer = status; };
    Object& owner = Scenes::AddRoot("Asker");
    if (manually) {
      games().ManuallyAuthenticate(owner, done);
    } else {
      games().Authenticate(owner, done);
    }
    if (!tap.empty()) fixture.TapButton(tap);
    fixture.harness().Step(2);
    return answer;
  }

  test::PhoneFixture fixture;
};

TEST_F(GamesServiceTest, ThePlayerSignsInOnTheSheetOnceAndSilentlyFromThenOn) {
  EXPECT_EQ(SignIn(false), SignInStatus::Canceled) << "nobody has signed in on this phone yet";
  EXPECT_EQ(SignIn(true, "Cancel"), SignInStatus::Canceled);
  EXPECT_EQ(games().PlayerId(), "");
  EXPECT_EQ(SignIn(true, "Continue as Sandbox Player"), SignInStatus::Success);
  const std::string player = games().PlayerId();
  EXPECT_THAT(player, testing::StartsWith("g"));
  EXPECT_EQ(games().DisplayName(), "Sandbox Player");

  // The launch builds a new phone, so games() now reaches a new service; player is a copied string
  // and can be compared across the two.
  fixture.harness().Launch();
  EXPECT_EQ(SignIn(false), SignInStatus::Success);
  EXPECT_EQ(games().PlayerId(), player);
}

TEST_F(GamesServiceTest, TheSettingsFixTheAnswer) {
  const struct {
    SignInAnswer answer;
    SignInStatus status;
  } CASES[] = {
      {SignInAnswer::Accept, SignInStatus::Success},
      {SignInAnswer::Cancel, SignInStatus::Canceled},
      {SignInAnswer::Fail, SignInStatus::InternalError},
  };
  for (const auto& expected : CASES) {
    games().SetAnswer(expected.answer);
    // No button is named, as a fixed answer needs no tap. It also rules the silent request: after
    // Accept succeeded, Cancel still yields Canceled for both.
    EXPECT_EQ(SignIn(true), expected.status);
    EXPECT_EQ(SignIn(false), expected.status);
  }
}

TEST_F(GamesServiceTest, AnAnswerForAnOwnerThatIsGoneIsDropped) {
  games().SetAnswer(SignInAnswer::Accept);
  bool answered = false;
  Object& owner = Scenes::AddRoot("Asker");
  games().ManuallyAuthenticate(owner, [&](SignInStatus) { answered = true; });
  // The owner goes before the first step, while the answer is still on its way.
  owner.Destroy();
  fixture.harness().Step(2);
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace sandbox
