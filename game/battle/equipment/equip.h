#pragma once

#include <memory>

#include "game/battle/world/battle_types.h"
#include "game/core/config/records.h"

namespace game {

class Bullet;
class RandomSource;

/// Equipment kind ids.
enum class EEquip {
  Pouch = 100,
  Sword = 101,
  Knife = 102,
  Bow = 103,
  Shuriken = 104,
  Glove = 105,
  Hat = 106,
  Wand = 107,
  Poison = 108,
  Axe = 109,
  Boomerang = 110,
  Shield = 111,
  Crossbow = 112,
  Book = 113,
  Hammer = 114,
  Cane = 115,
  Belt = 116,
};

/// One bag item as it fights for one wave: it waits its cooldown, then shoots, shields or heals.
/// Kinds add their own values, which their skills raise.
class Equip {
 public:
  virtual ~Equip() = default;

  /// One item at a merge level, with the values of that level.
  static std::unique_ptr<Equip> Create(int id, int sid, int mlv, const cfg::MergeLevel& merge,
                                       const cfg::Equip& config);
  /// A new item of the kind's class with the kind's defaults; a plain item for any other id.
  static std::unique_ptr<Equip> Create(int sid);

  int id = 0;
  int sid = 0;
  int lv = 1;
  int hp = 0;
  int arm = 0;
  int atk = 0;
  int heal = 0;
  float armratio = 0;
  float healratio = 0;
  int cross = 1;
  int bulletCount = 1;
  int scatter = 1;
  /// 0 or less: no range limit.
  float range = 0;
  float maxdistance = LARGEST_FLOAT;
  float crit_odds = 0;
  float crit_ratio = 0.5f;
  float cd = 1;
  float elapsed = 0;

  const cfg::Equip& config() const { return *config_; }
  float progress() const { return cd > 0 ? elapsed / cd : 0; }

  /// Adds world time; true when a cooldown completes.
  bool Step(float dt);

  /// The equipment skill `skill` (this kind's id x 100 + 1 to 4); others do nothing.
  virtual void SetSkill(int skill) { (void)skill; }
  /// Prepares one of its bullets for launch.
  virtual void SetBullet(Bullet& bullet);
  /// The damage of one hit on enemy `id`, with the critical roll.
  virtual int Hit(int id, bool& crit, RandomSource& random);

 protected:
  /// The plain critical roll.
  int RollHit(bool& crit, RandomSource& random) const;

 private:
  const cfg::Equip* config_ = nullptr;
};

class Sword : public Equip {
 public:
  int crit_elapsed = 0;
  int crit_interval = 0;
  int crit_interval_sub = 0;
  void SetSkill(int skill) override;
  int Hit(int id, bool& crit, RandomSource& random) override;
};

class Knife : public Equip {
 public:
  int hitTarget = -1;
  int hitCount = 0;
  void SetSkill(int skill) override;
  int Hit(int id, bool& crit, RandomSource& random) override;
};

class Bow : public Equip {
 public:
  void SetSkill(int skill) override;
};

class Shuriken : public Equip {
 public:
  Shuriken() { crit_odds = 0.25f; }
  bool bounce = false;
  void SetSkill(int skill) override;
};

class Glove : public Equip {
 public:
  float nearspeedup = 0;
  void SetSkill(int skill) override;
};

class Hat : public Equip {
 public:
  float nearatkup = 0;
  void SetSkill(int skill) override;
};

class Wand : public Equip {
 public:
  float freezeratio = 0;
  int fragment = 0;
  void SetSkill(int skill) override;
};

class Poison : public Equip {
 public:
  float buff_time = 3;
  float buff_damage_add = 0;
  float range_damage_size = 0;
  float range_damage_ratio = 0.3f;
  /// One tick of its poison, before the hero's attack bonus.
  int buff_damage() const;
  void SetSkill(int skill) override;
};

class Axe : public Equip {
 public:
  Axe() {
    maxdistance = 11;
    cross = LARGEST_INT;
  }
  float scale = 1;
  bool buffEnable = false;
  float buff_percent = 0.5f;
  float buff_value = 0.2f;
  float buff_crit_odds = 0;
  void SetSkill(int skill) override;
  void SetBullet(Bullet& bullet) override;
};

class Boomerange : public Equip {
 public:
  Boomerange() {
    maxdistance = 11;
    cross = LARGEST_INT;
  }
  int back_elapsed = 0;
  int back_interval = LARGEST_INT;
  void SetSkill(int skill) override;
  void SetBullet(Bullet& bullet) override;
};

class Shield : public Equip {
 public:
  void SetSkill(int skill) override;
};

class Crossbow : public Equip {
 public:
  bool hitback = false;
  void SetSkill(int skill) override;
};

class Book : public Equip {
 public:
  float range_atk_size = 1.5f;
  float range_atk_ratio = 0;
  void SetSkill(int skill) override;
};

class Hammer : public Equip {
 public:
  bool rangeEnable = false;
  bool buffEnable = false;
  float range_atk_size = 1.5f;
  float range_atk_ratio = 0.25f;
  void SetSkill(int skill) override;
};

class Cane : public Equip {
 public:
  float range_atk_size = 1.2f;
  float range_atk_ratio = 0.3f;
  float buff_percent = 0.5f;
  int atk_count = 1;
  bool rangeEnable = false;
  bool buffEnable = false;
  void SetSkill(int skill) override;
};

class Belt : public Equip {
 public:
  void SetSkill(int skill) override;
};

/// Fixed numbers of the equipment.
struct Constant {
  /// The pouch's coins per wave at a merge level.
  static int PouchCoin(int lv);
};

}  // namespace game
