/*
 * Boots the app on the build folder with the shipped save settings and waits for the tables, so a
 * test starts with them in place. Saves are read and written directly on disk, through the
 * encryption that the boot step configured and without the profile service.
 */
#include "tests/game/core/profile/profile_fixture.h"

#include "engine/storage/files.h"
#include "game/core/profile/crypto.h"
#include "game/core/resources/res.h"
#include "tests/game/core/profile/save_settings.h"

namespace game::test {
namespace {

void Boot() {
  const SaveSettings settings = ShippedSaveSettings();
  Crypto::Configure(settings.key, settings.iv);
  Res::Load();
}

}  // namespace

ProfileTest::ProfileTest() : harness_(::test::BuildFolder(), Boot) {
  EXPECT_TRUE(harness_.RunUntil(Res::configLoaded, 5));
}

void ProfileTest::Relaunch() {
  // The launch is followed by a wait for the tables, and a wait that runs out marks the test
  // failed but lets it carry on.
  harness_.Launch();
  EXPECT_TRUE(harness_.RunUntil(Res::configLoaded, 5));
}

std::filesystem::path ProfileTest::SavePath(const std::string& userId) const {
  return harness_.dataDir / ("data_" + userId);
}

UserData ProfileTest::Saved(const std::string& userId) const {
  return UserData::FromJson(Crypto::DecryptString(engine::ReadFile(SavePath(userId))));
}

void ProfileTest::WriteSave(const UserData& user, const std::string& userId) const {
  engine::ReplaceFile(SavePath(userId), Crypto::EncryptString(user.ToJson()));
}

}  // namespace game::test
