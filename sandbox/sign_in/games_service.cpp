/*
 * Simulates a games sign-in whose player is kept in a JSON file. Both ways of signing in settle on
 * a status and pass it to `Answer`, which updates the signed-in state, stores a first acceptance
 * and posts the callback. `remembered_` survives in the file, while `signedIn_` starts false at
 * each launch.
 */
#include "sandbox/sign_in/games_service.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/flow/main_thread.h"
#include "engine/storage/files.h"
#include "engine/storage/kept_json.h"
#include "sandbox/native/native_views.h"
#include "sandbox/random_id.h"

namespace sandbox {

using platform::SignInStatus;
using Json = nlohmann::ordered_json;

GamesService::GamesService(std::filesystem::path folder, SignInAnswer answer)
    : file_(std::move(folder) / "games.json"), answer_(answer) {
  Load();
}

std::string GamesService::PictureUrl() {
  return signedIn_ ? "https://play.example.com/avatars/" + playerId_ + ".png" : "";
}

// Fixed answers skip the sheet. With `Ask`, the sheet appears only until the player has accepted
// once.
void GamesService::ManuallyAuthenticate(const engine::Tracked& owner,
                                        std::function<void(SignInStatus)> done) {
  switch (answer_) {
    case SignInAnswer::Accept:
      return Answer(owner, std::move(done), SignInStatus::Success);
    case SignInAnswer::Cancel:
      return Answer(owner, std::move(done), SignInStatus::Canceled);
    case SignInAnswer::Fail:
      return Answer(owner, std::move(done), SignInStatus::InternalError);
    case SignInAnswer::Ask:
      break;
  }
  // A phone that is signed in already answers without asking.
  if (remembered_) return Answer(owner, std::move(done), SignInStatus::Success);

  // The player may answer long after this call returns, so the owner is held by a `Ref` and looked
  // up again on the click. If it is gone, the click changes no state and `done` is not called.
  engine::Ref<const engine::Tracked> asker = owner;
  auto answer = [this, asker, done](SignInStatus status) {
    if (const engine::Tracked* still = asker.get()) Answer(*still, done, status);
  };
  views::ShowSheet(
      "GamesSignIn", "Sign in to Play Games",
      "Quillmoor would like to use your Play Games profile: " + displayName_ + ".",
      {{"Continue as " + displayName_, views::Look::Filled,
        [answer] { answer(SignInStatus::Success); }},
       {"Cancel", views::Look::Outlined, [answer] { answer(SignInStatus::Canceled); }}});
}

// Never shows a sheet: under `Ask`, a player who has not accepted before gets `Canceled`.
void GamesService::Authenticate(const engine::Tracked& owner,
                                std::function<void(SignInStatus)> done) {
  SignInStatus status = SignInStatus::Canceled;
  if (answer_ == SignInAnswer::Accept || (answer_ == SignInAnswer::Ask && remembered_)) {
    status = SignInStatus::Success;
  } else if (answer_ == SignInAnswer::Fail) {
    status = SignInStatus::InternalError;
  }
  Answer(owner, std::move(done), status);
}

void GamesService::Answer(const engine::Tracked& owner, std::function<void(SignInStatus)> done,
                          SignInStatus status) {
  // Set before the callback is posted, so `done` can already read the player's id and name. A
  // cancel or failure signs the player out but leaves `remembered_` alone.
  signedIn_ = status == SignInStatus::Success;
  // Only the first acceptance writes the file; later ones would store the same values.
  if (signedIn_ && !remembered_) {
    remembered_ = true;
    Store();
  }
  engine::MainThread::Post(owner, [done = std::move(done), status] { done(status); });
}

void GamesService::Load() {
  // `at` and `get` throw on a missing key or a wrong type, so a file must hold all three fields to
  // be read.
  const bool read = engine::ReadKeptJson(file_, [this](const Json& saved) {
    playerId_ = saved.at("player_id").get<std::string>();
    displayName_ = saved.at("display_name").get<std::string>();
    remembered_ = saved.at("remembered").get<bool>();
  });
  // Sets all three fields, so nothing from a half-read file remains, and stores them at once so
  // that the next launch finds the same id.
  if (!read) {
    // A new phone, or one whose file was damaged: this phone's player is made anew.
    playerId_ = "g" + RandomHex(20);
    displayName_ = "Sandbox Player";
    remembered_ = false;
    Store();
  }
}

// A failed write is logged and goes no further, so sign-in still works; the player then lasts in
// memory for this launch.
void GamesService::Store() const {
  const Json saved = {
      {"player_id", playerId_}, {"display_name", displayName_}, {"remembered", remembered_}};
  try {
    engine::ReplaceFile(file_, saved.dump(2));
  } catch (const std::exception& error) {
    engine::Log::Warning("The games service could not keep its player: {}", error.what());
  }
}

}  // namespace sandbox
