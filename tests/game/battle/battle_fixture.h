#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/battle/world/world.h"

// Small tables and a recording view, so that each test states the numbers it depends on.

namespace test {

using Json = nlohmann::ordered_json;

/// Equipment kinds of the fixture: id, type, target, cooldown, range. Every kind's merge row at
/// level 1 holds the given values at each merge level (damage grows by 10 a level).
struct FixtureEquip {
  int id;
  int type;
  int target;
  float cooldown;
  float range;
  float damage;
  float health = 0;
  float armor = 0;
  float heal = 0;
};

/// The tables: every equipment kind 100 to 116, enemies 1 (melee), 2 (ranged), the four split
/// pairs, waves of chapter 1, skills 1001 to 1017 and every equipment skill.
struct FixtureTables {
  /// Enemy records by id: health, atk, arm, range, cd, speed, res.
  std::map<int, Json> enemies;
  std::map<int, std::string> waves;
  std::vector<FixtureEquip> equips;
  std::map<int, int> skillWeight;
  std::map<int, int> skillRepeat;

  FixtureTables();
  std::unique_ptr<cfg::Tables> Build() const;
};

/// Remembers what the world shows; levels up on every `levelEvery`-th kill.
class RecordingView : public game::BattleView {
 public:
  void PlayAudio(game::GameAudioType type) override { audio.push_back(type); }
  void PlayBossWave() override { bossBanners++; }
  void OnDefeat(bool revive) override { defeats.push_back(revive); }
  void AddCoin(int amount) override { coins += amount; }
  void LevelUpBagEquip(int id) override { bagLevelUps.push_back(id); }
  void SetHealth(int current, int max) override {
    health = current;
    maxHealth = max;
  }
  void SetShield(int value) override { shield = value; }
  void SetHeroAnimating(bool running) override { heroAnimating = running; }
  bool AddExp(int exp, float add) override {
    kills++;
    expGained += static_cast<int>((1 + add) * exp);
    return levelEvery > 0 && kills % levelEvery == 0;
  }
  void PlayVfx(game::VFXType type, game::Vec2) override { vfx.push_back(type); }
  void PlayEnemyAnimation(const game::Enemy&, std::string_view clip, bool) override {
    enemyClips.emplace_back(clip);
  }
  void PlayHeroAnimation(std::string_view clip, bool) override { heroClips.emplace_back(clip); }
  void ShowSkillLayer(const std::vector<int>& options, const game::SkillChoice& choice) override {
    shown.push_back(options);
    this->choice = &choice;
  }
  void AddSkillIcon(int skill, cfg::EQuality, float cell, game::Vec2) override {
    icons.push_back(skill);
    cellSize = cell;
  }
  void ReportSkillShow() override {}
  void ReportSkillClick(int skill, cfg::EQuality, int, int) override { clicks.push_back(skill); }

  int Count(game::GameAudioType type) const;

  std::vector<game::GameAudioType> audio;
  int bossBanners = 0;
  std::vector<bool> defeats;
  int coins = 0;
  std::vector<int> bagLevelUps;
  int health = 0, maxHealth = 0, shield = 0;
  bool heroAnimating = true;
  int levelEvery = 0;
  int kills = 0;
  int expGained = 0;
  std::vector<game::VFXType> vfx;
  std::vector<std::string> enemyClips;
  std::vector<std::string> heroClips;
  std::vector<std::vector<int>> shown;
  const game::SkillChoice* choice = nullptr;
  std::vector<int> icons;
  float cellSize = 0;
  std::vector<int> clicks;
};

/// A world on the fixture tables, with a chapter begun.
struct Battle {
  /// The hero's throws last as long as the shipped rig's.
  static constexpr float HERO_THROW = 0.9f;

  explicit Battle(FixtureTables tables = {}, std::map<int, int> bagKinds = {}, int seed = 7);

  /// The wave's bag; every item at merge level 1 unless given.
  void Start(std::vector<game::BagEquipEntry> bag, std::vector<int> nearGlove = {},
             std::vector<int> nearHat = {});
  /// Frames of 1/60 s.
  void Run(int frames);
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60 + 0.5f)); }
  /// Puts an enemy of that kind on the field at a place.
  game::Enemy& Place(int sid, game::Vec2 at);

  std::unique_ptr<cfg::Tables> tables;
  RecordingView view;
  std::unique_ptr<game::World> world;
  std::vector<bool> waveEnds;
  int64_t frame = 0;
};

}  // namespace test
