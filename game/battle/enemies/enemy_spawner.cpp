/*
 * Turns a wave record into a queue of enemy kinds and releases them one at a time on a timer,
 * reusing idle enemies where it can. `SetWave` fills the queue and the chapter's strength ratios;
 * `Step` then walks the queue with `enemyIndex` and hands each due kind to `SpawnEnemy`. `Bind`
 * and `SetTemplates` must run before the first enemy is due, and `SetWave` before the first
 * `Step`, because `enemyIndex` starts at -1, which `waveOver` does not take for a finished wave.
 */
#include "game/battle/enemies/enemy_spawner.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"
#include "game/battle/world/random_source.h"

namespace game {

namespace {

// The whole text must be one number: `from_chars` skips no spaces and takes no plus sign, and a
// rest such as the "x" in "12x" throws as well.
int ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    throw std::invalid_argument("not a number: \"" + std::string(text) + "\"");
  }
  return value;
}

}  // namespace

EnemySpawner::EnemySpawner() { enemies_.reserve(64); }

void EnemySpawner::SetTemplates(std::vector<EnemyTemplate> templates) {
  // Enemies made so far point at the old templates.
  enemies_.clear();
  templatesMap_.clear();
  for (EnemyTemplate& config : templates) {
    // Copied, not moved, so the stored template keeps its own name. Of two templates with one name
    // the later wins.
    std::string name = config.name;
    templatesMap_.insert_or_assign(std::move(name), std::move(config));
  }
}

void EnemySpawner::Bind(const cfg::TbEnemy& enemies, BattleView& view, RandomSource& random) {
  table_ = &enemies;
  view_ = &view;
  random_ = &random;
}

void EnemySpawner::SetWave(int chapterId, const cfg::Wave& config) {
  enemyIndex = 0;
  elapsed = 0;
  healthRatio = config.HealthRatio;
  atkRatio = config.AtkRatio;
  armRatio = config.ArmRatio;
  // From chapter 13 the chapter itself adds strength. Chapter 20 adds 4 + 1.301 * 10, about 17.01,
  // to the health ratio and 2 * 0.5 = 1 to the attack ratio. The integer division makes attack
  // rise only every ten chapters; armour keeps the record's ratio.
  if (chapterId > 12) {
    const float c = static_cast<float>(chapterId);
    healthRatio = 0.2f * c + std::log10(c) * (c - 10) + config.HealthRatio;
    atkRatio = static_cast<float>(chapterId / 10) * 0.5f + config.AtkRatio;
  }
  wave_.clear();
  std::string_view text = config.Enemy;
  // "5=2&7=1" queues 5, 5, 7. A part that fails to parse is logged and skipped, and the other
  // parts still count.
  while (true) {
    const size_t amp = text.find('&');
    const std::string_view part = text.substr(0, amp);
    try {
      const size_t eq = part.find('=');
      if (eq == std::string_view::npos)
        throw std::invalid_argument("no \"=\" in \"" + std::string(part) + "\"");
      const int id = ParseInt(part.substr(0, eq));
      const int count = ParseInt(part.substr(eq + 1));
      for (int i = 0; i < count; ++i) wave_.push_back(id);
    } catch (const std::exception& error) {
      engine::Log::Error("wave enemy param error({0})", error.what());
    }
    if (amp == std::string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
}

bool EnemySpawner::Step(float dt, Enemy*& enemy) {
  enemy = nullptr;
  if (waveOver()) return false;
  elapsed += dt;
  if (elapsed <= interval) return false;
  // The surplus time carries over to the next enemy. One call releases at most one enemy, however
  // large `dt` is.
  elapsed -= interval;
  interval = random_->Value() * 0.5f + 0.3f;
  enemy = &SpawnEnemy(wave_[static_cast<size_t>(enemyIndex)]);
  enemyIndex += 1;
  return true;
}

Enemy& EnemySpawner::SpawnEnemy(int sid) {
  Enemy* found = nullptr;
  for (const auto& enemy : enemies_) {
    if (enemy->sid == sid && !enemy->active()) {
      enemy->SetActive(true);
      found = enemy.get();
      break;
    }
  }
  const cfg::Enemy& config = table_->Get(sid);
  if (!found) {
    auto named = templatesMap_.find(config.Res);
    if (named == templatesMap_.end()) {
      throw std::out_of_range("no enemy template named \"" + config.Res + "\"");
    }
    enemies_.push_back(Enemy::Create(named->second));
    found = enemies_.back().get();
    found->SetView(*view_);
  }
  // `Init` takes additions, not factors: a ratio of 1.5 goes in as 0.5 and a ratio of 1 as 0.
  found->Init(nextId, enemy_exp, config, healthRatio - 1, atkRatio - 1, armRatio - 1, *random_);
  // A reused enemy's picture still holds the clip of its last life.
  found->Play("run", true, *view_);
  nextId += 1;
  return *found;
}

}  // namespace game
