#include "tests/bots/playthrough_bot.h"

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "app/boot.h"
#include "app/settings.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "game/core/profile/player.h"
#include "game/menu/shell/main_scene.h"

namespace bots {

using namespace engine;

namespace {

/// The phone signs in at once and fills no advertisement, so that nothing is watched by chance.
constexpr const char* PHONE = R"({"sandbox": {"sign_in": "accept", "ads": {"load": "no_fill"}}})";
constexpr int64_t FIRST_DAY = 1'749'988'800;  // the harness's own start, a day at noon
constexpr int DAY = 86'400;
constexpr double NEW_SESSION_SECONDS = 60;

}  // namespace

PlaythroughBot::PlaythroughBot(uint32_t seed, PlayStyle style,
                               std::optional<std::filesystem::path> screenshots)
    : seed_(seed), style_(style), screenshots_(std::move(screenshots)) {
  if (screenshots_) std::filesystem::create_directories(*screenshots_);
}

void PlaythroughBot::Boot() {
  const test::TempDir folder;
  engine::ReplaceFile(folder / "own.json", PHONE);
  const app::Settings settings = app::Settings::Load(test::BuildFolder(), folder / "own.json");
  harness_.emplace(test::BuildFolder(), [settings] { app::Boot(settings); });
  // The start-up seeds the game's draws with the clock, so each seed is a day of its own.
  harness_->clock.now = static_cast<double>(FIRST_DAY + static_cast<int64_t>(seed_) * DAY);
}

void PlaythroughBot::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    harness_->Step();
    ++frames_;
    const std::vector<std::string> thrown = harness_->log.Take(LogLevel::Exception);
    if (!thrown.empty()) throw BotFault("an exception was logged: " + thrown.front());
    if (frames_ % 30 == 0) DismissPhoneSheets();
  }
}

void PlaythroughBot::DismissPhoneSheets() {
  if (dismissing_) return;
  Object* overlay = Scenes::Find("PhoneOverlay");
  if (!overlay) return;
  for (const char* sheet : {"Review", "Notifications"}) {
    Object* cover = overlay->Find(sheet);
    if (!cover || !cover->activeInHierarchy()) continue;
    // The last choice is the one that declines.
    std::vector<Object*> buttons;
    const std::function<void(Object&)> collect = [&](Object& object) {
      if (object.name().starts_with("Button_")) buttons.push_back(&object);
      for (int i = 0; i < object.childCount(); ++i) collect(object.child(i));
    };
    collect(*cover);
    if (buttons.empty()) continue;
    dismissing_ = true;
    Run(0.3);  // the sheet slides up first
    Tap(*buttons.back());
    dismissing_ = false;
  }
}

void PlaythroughBot::WaitFor(const std::function<bool()>& done, double seconds,
                             const std::string& what) {
  const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int left = static_cast<int>(seconds * 60); !done(); --left) {
    if (left <= 0 || std::chrono::steady_clock::now() > wallEnd) {
      throw BotFault(
          fmt::format("stuck waiting for {} on the scene \"{}\"", what, Scenes::currentName()));
    }
    Step();
    // The phone answers sign-ins from threads of its own.
    if (Scenes::currentName() != "War" && Scenes::currentName() != "Main")
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void PlaythroughBot::Tap(const Object& object) {
  Tap(object.LocalToWorld() * object.rect().center());
}

void PlaythroughBot::Tap(Vec2 point) {
  harness_->Press(point);
  harness_->Release(point);
  frames_ += 2;
  Step();
}

void PlaythroughBot::Shot(const std::string& name) {
  if (!screenshots_) return;
  harness_->Screenshot().SavePng(*screenshots_ / fmt::format("{:04d}_{}.png", shots_++, name));
}

void PlaythroughBot::ComeBackLater(double seconds) {
  harness_->clock.now = harness_->clock.now + seconds;
  harness_->Launch();
}

game::MainScene& PlaythroughBot::menu() const {
  game::MainScene* scene = game::MainScene::Find();
  if (!scene) throw BotFault("the menu is not on the screen");
  return *scene;
}

std::vector<ChapterRow> PlaythroughBot::Play(int chapters, int attempts,
                                             const std::function<void(const ChapterRow&)>& onRow) {
  Boot();
  std::vector<ChapterRow> rows;
  // A new installation goes straight into the first chapter's battle.
  bool inBattle = true;
  for (int chapter = 1; chapter <= chapters; ++chapter) {
    ChapterRow row{.chapter = chapter};
    while (!row.passed) {
      if (row.attempts >= attempts) {
        onRow(row);
        throw BotFault(fmt::format("chapter {} was not passed in {} battles", chapter, attempts));
      }
      if (!inBattle) {
        // A player comes back to each new chapter later, in a new launch.
        if (row.attempts == 0) ComeBackLater(NEW_SESSION_SECONDS);
        WaitForMenu();
        PlayMenu();
        if (!StartChapter(chapter)) {
          // Out of energy: come back when five points have grown again.
          const int missing = game::Player::CHAPTER_ENERGY - game::Player::inst().energy();
          ComeBackLater(missing * game::Player::ENERGY_INTERVAL + 60.0);
          continue;
        }
      }
      inBattle = false;
      ++row.attempts;
      double lowest = 1;
      // Minutes of play are the battles' own, from the bag to the result.
      const double start = seconds();
      row.passed = PlayBattle(chapter, lowest, row.wave);
      row.minutes += (seconds() - start) / 60;
      row.lowestHealth = lowest;
    }
    const game::Player& player = game::Player::inst();
    row.gold = player.gold();
    for (int sid : player.GetEquipsIdInBag()) row.equipLevels += player.GetEquip(sid).lv;
    row.heroLevel = player.GetHero(1).lv;
    rows.push_back(row);
    onRow(row);
  }
  return rows;
}

}  // namespace bots
