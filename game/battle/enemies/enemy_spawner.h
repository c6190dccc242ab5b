#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/enemies/enemy.h"
#include "game/core/config/tables.h"

namespace game {

/// Turns a wave record into enemies released one by one, and pools them by kind.
class EnemySpawner {
 public:
  EnemySpawner();

  int enemy_exp = 3;
  float interval = 0.5f;
  float elapsed = 0;
  int enemyIndex = -1;
  int nextId = 0;
  float healthRatio = 1;
  float atkRatio = 1;
  float armRatio = 1;

  void SetTemplates(std::vector<EnemyTemplate> templates);
  void Bind(const cfg::TbEnemy& enemies, BattleView& view, RandomSource& random);

  void SetWave(int chapterId, const cfg::Wave& config);
  /// True with the enemy that is due now.
  bool Step(float dt, Enemy*& enemy);
  Enemy& SpawnEnemy(int sid);

  bool waveOver() const { return enemyIndex >= static_cast<int>(wave_.size()); }
  const std::vector<int>& wave() const { return wave_; }
  const std::vector<std::unique_ptr<Enemy>>& enemies() const { return enemies_; }

 private:
  std::map<std::string, EnemyTemplate, std::less<>> templatesMap_;
  std::vector<int> wave_;
  std::vector<std::unique_ptr<Enemy>> enemies_;
  const cfg::TbEnemy* table_ = nullptr;
  BattleView* view_ = nullptr;
  RandomSource* random_ = nullptr;
};

}  // namespace game
