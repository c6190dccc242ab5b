#include "game/battle/scene/battle_field.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "engine/flow/invoke.h"
#include "engine/flow/sequence.h"
#include "engine/scene/camera.h"
#include "game/battle/buffs/buff.h"
#include "game/battle/bullets/bullet.h"
#include "game/battle/enemies/enemy.h"
#include "game/battle/equipment/equip.h"
#include "game/battle/world/world.h"

namespace game {

using namespace engine;

namespace {

/// The colour that a hit fills the hero with. The renderer multiplies colours, so the fill is
/// drawn as a tint that goes this far towards it.
constexpr Color HIT_FILL_COLOR = Color::Hex(0xff2020);
constexpr float FIELD_ALPHA = 0.5f;
constexpr float FIELD_PULSE_SECONDS = 0.5f;

/// Where a shielded figure's shield sits: the middle of its body, from the feet, in world units,
/// and the shield's scale.
struct ShieldPlace {
  const char* rig;
  float y;
  float scale;
};
constexpr ShieldPlace SHIELDS[] = {{"SandSlime", 0.66f, 1}, {"SandKing", 1.45f, 2.2f}};

Color FillTint(float phase) {
  return {1 + (HIT_FILL_COLOR.r - 1) * phase, 1 + (HIT_FILL_COLOR.g - 1) * phase,
          1 + (HIT_FILL_COLOR.b - 1) * phase, 1};
}

/// Status signs are drawn for a figure this tall, in canvas units.
constexpr float SIGN_HEIGHT = 170;
/// A sign fades in from white at alpha 0 as its effect comes on.
constexpr float SIGN_FADE_SECONDS = 0.1f;
/// One sign for each effect, shown while an effect of its kind is on the enemy.
struct Sign {
  const char* sprite;
  BuffType effect;
};
constexpr Sign SIGNS[] = {{"Buff_Freeze", BuffType::Freeze}, {"Buff_Slow", BuffType::Slow},
                          {"Buff_Stun", BuffType::Stun},     {"Buff_Electric", BuffType::Electric},
                          {"Buff_Weak", BuffType::Weak},     {"Buff_Poison", BuffType::Poison}};

}  // namespace

void BattleField::OnCreated() {
  // The scene may have placed the actors' layer among its other layers already.
  actors_ = object().Find("Actors");
  if (!actors_) actors_ = object().AddChild("Actors").SetLocalPosition({0, 0});
  actors_->SetSortsChildren(true);
  Object& hero = actors_->AddChild("Hero").SetScale(HERO_SCALE * FIGURE_SCALE);
  Skeleton& figure = hero.Add<Skeleton>(BattleSetup::RigOf("Hero"));
  hero_ = figure;
  figure.Play("idle", true);
  // A throw ends in the standing loop.
  figure.onComplete.Add(figure, [&figure](std::string_view clip) {
    if (clip != "idle") figure.Play("idle", true);
  });
}

void BattleField::PlayHero(std::string_view clip, bool loop) {
  if (!hero_ || !hero_->HasClip(clip)) return;
  hero_->Play(clip, loop);
}

void BattleField::SetHeroAnimating(bool running) {
  if (hero_) hero_->SetPaused(!running);
}

void BattleField::HeroHitFlash() {
  if (!hero_) return;
  // A flash plays to its end: the hits that land meanwhile start none.
  if (IsTweening(hero_->object())) return;
  Sequence(hero_->object())
      .Animate(HIT_FILL_SECONDS, [this](float done) { SetHeroFill(HIT_FILL * done); })
      .Animate(HIT_FILL_SECONDS, [this](float done) { SetHeroFill(HIT_FILL * (1 - done)); });
}

void BattleField::SetHeroFill(float phase) {
  if (hero_) hero_->SetColor(FillTint(phase));
}

BattleField::EnemyPicture& BattleField::PictureFor(const Enemy& enemy) {
  EnemyPicture& picture = enemies_[&enemy];
  const std::string& rig = enemy.enemyTemplate().name;
  if (picture.skeleton && picture.rig == rig) return picture;
  if (picture.skeleton) picture.skeleton->object().parent()->Destroy();
  Object& figure = actors_->AddChild(rig);
  const Atlas& atlas = Assets::GetAtlas(BATTLE_ATLAS);
  picture.shield = nullptr;
  if (enemy.enemyTemplate().kind == EnemyKind::XianRenZhang) {
    // Behind the figure, at its feet, pulsing for as long as the picture lasts.
    SpriteRenderer& field =
        figure.AddChild("Field").Add<SpriteRenderer>(atlas.Find("Cactus_Field"));
    Sequence(field.object())
        .FadeTo(field, FIELD_ALPHA, FIELD_PULSE_SECONDS)
        .FadeTo(field, 1, FIELD_PULSE_SECONDS)
        .Loop();
  }
  Object& body = figure.AddChild("Body");
  picture.skeleton = body.Add<Skeleton>(BattleSetup::RigOf(rig));
  picture.skeleton->SetTimeScale(static_cast<float>(timeScale_));
  picture.rig = rig;
  picture.signs.clear();
  if (enemy.enemyTemplate().kind == EnemyKind::ShaMoShiLaiMu) {
    const auto place =
        std::ranges::find_if(SHIELDS, [&rig](const ShieldPlace& p) { return rig == p.rig; });
    Object& shield = figure.AddChild("Shield");
    shield.Add<SpriteRenderer>(atlas.Find("SandSlime_Shield"));
    if (place != std::end(SHIELDS)) shield.SetLocalPosition({0, place->y}).SetScale(place->scale);
    picture.shield = shield;
  }
  for (const Sign& each : SIGNS) {
    Object& sign = figure.AddChild(each.sprite);
    sign.Add<SpriteRenderer>(atlas.Find(each.sprite));
    sign.SetActive(false);
    picture.signs.emplace_back(sign);
  }
  // A clip that does not loop returns to walking, or to standing in range.
  Skeleton& skeleton = *picture.skeleton;
  const Enemy* shown = &enemy;
  skeleton.onComplete.Add(skeleton, [&skeleton, shown](std::string_view clip) {
    if (clip == "run" || clip == "idle") return;
    const char* next = shown->inrange ? "idle" : "run";
    if (skeleton.HasClip(next)) skeleton.Play(next, true);
  });
  PlayEnemy(enemy, enemy.animation, true);
  return picture;
}

Object* BattleField::PictureOf(const Enemy& enemy) const {
  const auto found = enemies_.find(&enemy);
  if (found == enemies_.end() || !found->second.skeleton) return nullptr;
  return found->second.skeleton->object().parent();
}

void BattleField::PlayEnemy(const Enemy& enemy, std::string_view clip, bool loop) {
  const auto found = enemies_.find(&enemy);
  if (found == enemies_.end() || !found->second.skeleton) return;
  Skeleton& skeleton = *found->second.skeleton;
  if (skeleton.HasClip(clip)) skeleton.Play(clip, loop);
}

void BattleField::BobEnemy(const Enemy& enemy, float seconds) {
  const auto found = enemies_.find(&enemy);
  if (found == enemies_.end() || !found->second.skeleton) return;
  Skeleton& skeleton = *found->second.skeleton;
  Sequence(skeleton.object())
      .MoveYTo(-BOB_DEPTH, seconds)
      .MoveYTo(0, seconds)
      .Call([&skeleton, &enemy] {
        // A knock-back, or a new life of the pooled enemy, has set it walking meanwhile.
        if (enemy.inrange && skeleton.HasClip("idle")) skeleton.Play("idle", true);
      });
}

SpriteRenderer& BattleField::Projectile() {
  for (const Ref<SpriteRenderer>& shot : projectiles_) {
    if (shot && !shot->object().active()) {
      shot->object().SetActive(true);
      return *shot;
    }
  }
  SpriteRenderer& shot =
      object().AddChild("Projectile").SetScale(FIGURE_SCALE).Add<SpriteRenderer>();
  projectiles_.emplace_back(shot);
  return shot;
}

BattleField::PendingShot& BattleField::FreePendingShot() {
  for (const std::unique_ptr<PendingShot>& pending : pendingShots_) {
    if (!pending->thrower) return *pending;
  }
  return *pendingShots_.emplace_back(std::make_unique<PendingShot>());
}

const Sprite* BattleField::ShotSprite(const std::string& enemyName) {
  const auto cached = shotSprites_.find(enemyName);
  if (cached != shotSprites_.end()) return cached->second;
  const Sprite* sprite = Assets::GetAtlas(BATTLE_ATLAS).Find("Shot_" + enemyName);
  shotSprites_.emplace(enemyName, sprite);
  return sprite;
}

void BattleField::LaunchProjectile(const Enemy& enemy, Vec2 target, float delay, float flight) {
  PendingShot* pending = &FreePendingShot();
  *pending = {&enemy, target, flight};
  Invoke(*this, delay, [this, pending] {
    const PendingShot launch = std::exchange(*pending, {});
    const Enemy* thrower = launch.thrower;
    if (!thrower->active()) return;
    const auto* remote = dynamic_cast<const RemoteAtkEnemy*>(thrower);
    // A thrower's hand is as far from its feet as its figure is drawn larger.
    const Vec2 from = remote ? thrower->position() +
                                   (remote->GetBulletInitPos() - thrower->position()) * FIGURE_SCALE
                             : thrower->pos();
    SpriteRenderer& shot = Projectile();
    shot.SetSprite(ShotSprite(thrower->enemyTemplate().name));
    Object& flying = shot.object();
    // Its picture points up, so it is turned to point where it flies.
    flying.SetLocalPosition(from).SetRotation(AngleFromUp(launch.target - from));
    Sequence(flying).MoveTo(launch.target, launch.flight).WithEase(Ease::Linear).Call([&flying] {
      flying.SetActive(false);
    });
  });
}

void BattleField::SetTimeScale(int scale) {
  timeScale_ = scale;
  if (hero_) hero_->SetTimeScale(static_cast<float>(scale));
  for (auto& [enemy, picture] : enemies_) {
    if (picture.skeleton) picture.skeleton->SetTimeScale(static_cast<float>(scale));
  }
}

const Sprite* BattleField::BulletSprite(const std::string& picture, int sid, int lv) {
  const auto cached = bulletSprites_.find(picture);
  if (cached != bulletSprites_.end()) return cached->second;
  const Atlas& atlas = Assets::GetAtlas(BATTLE_ATLAS);
  const Sprite* sprite = atlas.Find("Bullet_" + picture);
  if (!sprite && sid > 0) {
    const std::string& res = world->tables().equip->Get(sid).Res;
    sprite = atlas.Find(fmt::format("Bullet_{}{}", res, lv));
    if (!sprite) sprite = atlas.Find("Bullet_" + res);
  }
  bulletSprites_.emplace(picture, sprite);
  return sprite;
}

void BattleField::Sync() {
  if (!world) return;
  if (hero_) hero_->object().SetLocalPosition(world->heroPos() - Vec2(0, HERO_FEET_BELOW));

  for (auto& [enemy, picture] : enemies_) picture.seen = false;
  effects_.clear();
  for (const auto& effect : world->buffs()) {
    if (effect->valid && effect->target) effects_.emplace_back(effect->target, effect->type());
  }
  for (const std::vector<Enemy*>* list : {&world->enemies(), &world->childEnemies()}) {
    for (const Enemy* enemy : *list) {
      if (!enemy->active()) continue;
      EnemyPicture& picture = PictureFor(*enemy);
      picture.seen = true;
      Object& figure = *picture.skeleton->object().parent();
      figure.SetActive(true);
      figure.SetLocalPosition(enemy->position()).SetScale(enemy->collider().scale * FIGURE_SCALE);
      picture.skeleton->SetPaused(!enemy->animating);
      // Signs at the feet are drawn for a figure of a standard height; the others sit on the body
      // or over the head. Heights are world units, sprites canvas units.
      const float height = enemy->height();
      for (size_t i = 0; i < picture.signs.size(); ++i) {
        Object& sign = *picture.signs[i];
        const std::pair<const Enemy*, BuffType> effect{enemy, SIGNS[i].effect};
        const bool on = std::ranges::find(effects_, effect) != effects_.end();
        if (on != sign.active()) {
          sign.SetActive(on);
          if (on) {
            // Each time its effect comes on, the sign fades in from white at alpha 0.
            SpriteRenderer& renderer = sign.Get<SpriteRenderer>();
            renderer.SetColor(Color{}.WithAlpha(0));
            KillTweens(sign);
            Sequence(sign).FadeTo(renderer, 1, SIGN_FADE_SECONDS);
          }
        }
        if (!on) continue;
        if (i < 4) sign.SetScale(height * Camera::CANVAS_UNITS_PER_WORLD_UNIT / SIGN_HEIGHT);
        if (i == 4) sign.SetLocalPosition({0, height / 2});
        if (i == 5) sign.SetLocalPosition({0, height});
      }
      if (picture.shield) {
        const auto* shielded = dynamic_cast<const ShaMoShiLaiMu*>(enemy);
        picture.shield->SetActive(shielded && shielded->shieldShown);
      }
    }
  }
  for (auto& [enemy, picture] : enemies_) {
    if (!picture.seen && picture.skeleton) picture.skeleton->object().parent()->SetActive(false);
  }

  const std::vector<Bullet*>& bullets = world->bullets();
  int shown = 0;
  for (const Bullet* bullet : bullets) {
    if (!bullet->active()) continue;
    if (static_cast<size_t>(shown) == bullets_.size())
      bullets_.emplace_back(object().AddChild("Bullet").Add<SpriteRenderer>());
    SpriteRenderer& renderer = *bullets_[static_cast<size_t>(shown++)];
    const Equip* equip = bullet->equip;
    renderer.SetSprite(
        BulletSprite(bullet->config().picture, equip ? equip->sid : 0, equip ? equip->lv : 1));
    renderer.object().SetActive(true);
    renderer.object()
        .SetLocalPosition(bullet->position())
        .SetRotation(bullet->rotation() + bullet->bodyRotation())
        .SetScale(bullet->scale() * FIGURE_SCALE);
  }
  for (size_t i = static_cast<size_t>(shown); i < bullets_.size(); ++i)
    bullets_[i]->object().SetActive(false);
  shownBullets_ = shown;
}

}  // namespace game
