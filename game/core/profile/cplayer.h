#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/core/profile/player.h"

namespace game {

/// The profile service in use: it keeps the profile in an enciphered file per user id in the data
/// folder, and shows the player the text of a refusal.
class CPlayer : public Player {
 public:
  explicit CPlayer(std::string userId);

  /// Reads the user's save, or makes a new profile when there is none or it can't be read, and
  /// saves once. An unreadable save is first kept aside under a name of its own.
  static std::unique_ptr<CPlayer> Load(const std::string& userId);

  /// "data_" + the user id in the data folder. An id that could reach outside the folder, or is no
  /// plain file name, is replaced by its digest.
  std::filesystem::path GetSavePath() const;
  static std::filesystem::path SavePathOf(const std::string& userId);

  void Save() override;
  int CheckError(int err) override;

 private:
  /// Set when the save settings can't be used, or an unreadable save could not be kept aside: the
  /// file is not written over.
  bool saveBlocked_ = false;
};

}  // namespace game
