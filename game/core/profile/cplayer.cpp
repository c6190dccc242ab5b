#include "game/core/profile/cplayer.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/storage/files.h"
#include "game/core/frame/global.h"
#include "game/core/profile/crypto.h"

namespace game {

using engine::Log;

namespace {

/// Far more than a profile with every chapter, equipment and offer takes, enciphered.
constexpr size_t MAX_SAVE_SIZE = 1 << 20;

/// Longer ids are named by their digest, so that a name stays well inside the file system's limit.
constexpr size_t MAX_PLAIN_ID = 128;

/// Letters, digits, "-" and "_": such an id is a file name as it stands. It holds no dot, so it
/// never takes the name of a save that was kept aside ("data_<id>.damaged-1").
bool IsPlainId(const std::string& userId) {
  return userId.size() <= MAX_PLAIN_ID && std::all_of(userId.begin(), userId.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

}  // namespace

CPlayer::CPlayer(std::string userId) : Player(std::move(userId)) {}

std::filesystem::path CPlayer::SavePathOf(const std::string& userId) {
  // The id comes from the server. Any other id is named by its digest, after a "~" that no plain id
  // holds, so it can't reach outside the folder nor take another player's file.
  const std::string name =
      IsPlainId(userId) ? "data_" + userId : "data_~" + engine::ToHex(engine::Sha1(userId));
  return engine::Application::dataDir() / name;
}

std::filesystem::path CPlayer::GetSavePath() const { return SavePathOf(userId()); }

std::unique_ptr<CPlayer> CPlayer::Load(const std::string& userId) {
  auto player = std::make_unique<CPlayer>(userId);
  const std::filesystem::path path = player->GetSavePath();
  try {
    Crypto::CheckSettings();
  } catch (const std::exception& error) {
    // The save itself may be sound: it is neither read, nor kept aside, nor written over.
    Log::Error("The save settings can't be used, so {} is left as it is: {}", path.string(),
               error.what());
    player->saveBlocked_ = true;
    player->NewProfile();
    return player;
  }
  // A link in the save's place, dangling or not, is a damaged save: it is kept aside below.
  if (!engine::FileExists(path)) {
    Log::Info("NewPlayerData");
    player->NewProfile();
  } else {
    try {
      player->user_ =
          UserData::FromJson(Crypto::DecryptString(engine::ReadFile(path, MAX_SAVE_SIZE)));
      player->CompleteProfile();
      player->LoginUpdate();
      Log::Info("Load Data Success ({})", path.string());
    } catch (const std::exception& error) {
      Log::Error("Read data exception (path:{0}, err:{1})", path.string(), error.what());
      player->StopRegeneration();
      try {
        const std::filesystem::path aside = engine::KeepAside(path);
        Log::Warning("The unreadable save is kept as {}", aside.string());
      } catch (const std::exception& keepError) {
        // Writing the new profile over the only copy would lose it for good.
        Log::Error("Cannot keep the unreadable save aside, so it is not written over: {}",
                   keepError.what());
        player->saveBlocked_ = true;
      }
      player->NewProfile();
    }
  }
  player->Save();
  return player;
}

void CPlayer::Save() {
  // A replaced service would write a stale profile over the one in use.
  if (retired_) return;
  const std::filesystem::path path = GetSavePath();
  try {
    if (saveBlocked_) throw std::runtime_error("the save there is kept as it is");
    engine::ReplaceFile(path, Crypto::EncryptString(user_.ToJson()));
  } catch (const std::exception& error) {
    Log::Error("Save data error (path:{0} err:{1})", path.string(), error.what());
    Global::ProgressNotSaved();
    onDisk_ = false;
    return;
  }
  onDisk_ = true;
  saved.Emit();
}

int CPlayer::CheckError(int err) {
  Global::PromptError(err);
  return err;
}

}  // namespace game
