#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/games_sign_in.h"
#include "sandbox/sign_in/sign_in_answer.h"

namespace sandbox {

/// The phone's games service. The player signs in on a sheet, or the answer is fixed by the
/// settings; the player's id is made once and kept in the data folder, so that the same player
/// signs in at every launch. Once signed in, a silent sign-in works in later launches too.
class GamesService : public platform::GamesSignIn {
 public:
  GamesService(std::filesystem::path folder, SignInAnswer answer);

  void SetAnswer(SignInAnswer answer) { answer_ = answer; }

  void ManuallyAuthenticate(const engine::Tracked& owner,
                            std::function<void(platform::SignInStatus)> done) override;
  void Authenticate(const engine::Tracked& owner,
                    std::function<void(platform::SignInStatus)> done) override;

  std::string PlayerId() override { return signedIn_ ? playerId_ : ""; }
  std::string DisplayName() override { return signedIn_ ? displayName_ : ""; }
  std::string PictureUrl() override;

 private:
  void Answer(const engine::Tracked& owner, std::function<void(platform::SignInStatus)> done,
              platform::SignInStatus status);
  void Load();
  void Store() const;

  std::filesystem::path file_;
  SignInAnswer answer_;
  std::string playerId_;
  std::string displayName_;
  /// Whether the player has ever accepted on this phone.
  bool remembered_ = false;
  bool signedIn_ = false;
};

}  // namespace sandbox
