#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "game/core/config/records.h"
#include "game/core/profile/user_data.h"

namespace game {

class Timer;

/// The profile service: the one object through which the game reads and changes the player's
/// progress. Every change is an operation that checks, changes the tree, raises its game events,
/// reports, saves the whole profile and returns 0 or an error code; a refusal has already shown its
/// text. Operations call one another through the virtual slots, so `CPlayer`'s overrides apply
/// everywhere.
class Player {
 public:
  static constexpr int MAX_ENERGY = 30;
  /// Seconds of play per regenerated energy point.
  static constexpr int ENERGY_INTERVAL = 1200;
  static constexpr int CHAPTER_ENERGY = 5;

  // Error codes; ErrText holds the texts of those that have one.
  static constexpr int ERR_GOLD = 1001;
  static constexpr int ERR_GEM = 1002;
  static constexpr int ERR_MEAT = 1003;
  static constexpr int ERR_ENERGY = 1004;
  static constexpr int ERR_EQUIP_FRAGMENTS = 1005;
  static constexpr int ERR_HERO_FRAGMENTS = 1006;
  static constexpr int ERR_HERO_LEVEL_LIMIT = 1101;
  static constexpr int ERR_HERO_STAR_LIMIT = 1102;
  static constexpr int ERR_LOCKED = 1202;
  static constexpr int ERR_EQUIP_LEVEL_LIMIT = 1203;
  static constexpr int ERR_SOLD_OUT = 1301;
  static constexpr int ERR_REFRESH_EXHAUSTED = 1302;
  static constexpr int ERR_BAG_NOT_FULL = 1401;
  static constexpr int ERR_CHAPTER_LOCKED = 1402;
  static constexpr int ERR_CHAPTER_NOT_PASSED = 1403;
  static constexpr int ERR_WAVE_NOT_REACHED = 1404;
  static constexpr int ERR_CHEST_TAKEN = 1405;
  static constexpr int ERR_DOUBLE_CLAIM_LIMIT = 1406;

  /// The profile's own draws, for the daily offers and the spreading of fragments.
  class Random {
   public:
    explicit Random(int seed) : generator_(seed) {}
    /// Uniform in [0, n); 0 when n is 0 or less.
    int Next(int n) { return generator_.Range(0, n); }

   private:
    engine::RandomGenerator generator_;
  };

  explicit Player(std::string userId);
  virtual ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  /// Makes the service of `userId` the one of the run, loading or creating its profile. A service
  /// it replaces stops regenerating and saving.
  static void Init(const std::string& userId);
  /// The service of the run; throws `std::logic_error` before `Init`.
  static Player& inst();
  static bool initialized();

  // The general profile.
  const std::string& userId() const { return userId_; }
  const UserData& user() const { return user_; }
  int gold() const { return user_.gold; }
  int gem() const { return user_.gem; }
  int meat() const { return user_.meat; }
  bool removeAd() const { return user_.removeAD > 0; }
  int energy() const { return user_.energy; }
  bool energyFull() const { return user_.energy >= MAX_ENERGY; }
  /// Seconds until the next regenerated point as the player sees it, by the wall clock.
  int energyCountdown() const;
  int64_t loginTime() const { return user_.loginTime; }
  const ShopData& shop() const { return user_.shop; }
  const std::vector<EquipData>& equips() const { return user_.equips; }
  /// Whether a regeneration timer runs.
  bool regenerating() const { return energyTimer_ != nullptr; }
  /// Whether the profile as it stands is on the disk: false from a save that failed to the next one
  /// that lands. Paid goods are confirmed to the SDK only once they are.
  bool onDisk() const { return onDisk_; }
  /// Raised by every save that brings the profile to the disk.
  engine::Signal<> saved;

  /// The chapter being played or about to be; not saved.
  int currentChapter = 0;

  // Energy. Neither saves.
  void AddEnergy(int amount);
  /// 1004 when there is not enough.
  int SubEnergy(int amount);

  // The virtual slots, in order.
  virtual void Save();
  virtual void RemoveAD();
  virtual int CheckError(int err);
  /// Resolves fragments without an equipment id in place, then grants every entry. Does not save.
  virtual void GetRewards(std::vector<RewardItem>& rewards);

  virtual int StartChapter(int id);
  virtual int ChapterChestReward(int chapterId, int index, int wave,
                                 std::vector<RewardItem>& rewards);
  virtual int DoubleClaim(int chapterId, std::vector<RewardItem> rewards, bool succ);
  virtual int FinishChapter(int id, int wave, bool complete, std::vector<RewardItem>& rewards);
  virtual int SweepChapter(int id, int ad, std::vector<RewardItem>& rewards);
  virtual int BuyEnergy(int index);
  virtual void RemoveFromBag(int sid);
  virtual int PutInBag(int sid);
  virtual int LevelUpEquip(int sid);
  virtual std::vector<RewardItem> FillEquipFragRewards(int fragType, int amount);
  virtual int HeroLevelUp(int id, bool ad);
  virtual int HeroStarUp(int id);
  virtual int GetHeroFrgWithAD(int id);
  /// Leaves `rewards` empty when refused.
  virtual int BuyStarterPack(int index, std::vector<RewardItem>& rewards);
  virtual int OpenSuperChest(int index, std::vector<std::vector<RewardItem>>& rewards);
  virtual int BuyGold(int index);
  virtual int BuyGem();
  virtual int BuyGemPack(int index, std::string key);
  virtual int BuyBlueprints(int index);
  virtual int RefreshShop();
  virtual int BuyChest(int type, int ad, std::vector<RewardItem>& rewards);

  // Chapters.
  int maxPassedChapter() const;
  int maxUnlockChapter() const;
  int maxVisibleChapter() const;
  int sweepAmount() const;
  int doubleClaim() const;
  int speedUpCount() const;
  /// The saved item of the chapter, or a new empty one that is not stored.
  ChapterData::Item GetChapter(int id) const;
  /// Computes and grants a chapter's rewards; wave -1 is the whole chapter.
  std::vector<RewardItem> GetChapterRewards(int id, int wave);
  void SpeedUpBattle();

  // Equipment and heroes. Callers pass 101 to 116, and hero 1; an id the profile does not hold
  // throws std::out_of_range.
  /// Whether the profile holds that equipment kind.
  bool HasEquip(int sid) const;
  EquipData& GetEquip(int sid);
  const EquipData& GetEquip(int sid) const;
  std::vector<int> GetEquipsIdInBag() const;
  std::map<int, EquipData> GetEquipsInBag() const;
  std::vector<int> GetEquipsByQuality(cfg::EQuality quality) const;
  std::map<cfg::EQuality, std::vector<int>> UnlockedEquips() const;
  /// (unlocked, saved).
  std::pair<int, int> UnlockEquipAmount() const;
  /// (equipments in the bag, open slots).
  std::pair<int, int> GetBagCapacity() const;
  bool BagIsFull() const;
  HeroData::Item& GetHero(int id);
  const HeroData::Item& GetHero(int id) const;
  bool heroUnlock() const;
  int HeroLevelUpAD() const;
  int HeroFragAD() const;
  /// (HP fraction, ATK fraction), the star bonus included.
  std::pair<float, float> GetHeroAdds(int id, int lv, int star) const;

  // Paid orders.
  /// Whether the goods of that paid order are in this profile, saved or about to be.
  bool HasGrantedOrder(const std::string& orderId) const;
  /// Runs `grant`, which grants the goods of a paid order and says whether it did, with the order
  /// noted in the profile's record of granted orders, so that the goods and the note reach the
  /// disk in the same save; a refusal leaves the record as it was. False for an order granted
  /// before, which is never granted again, and for a refusal.
  bool GrantOrder(const std::string& orderId, const std::function<bool()>& grant);

  // The shop.
  const ShopData::Blueprint& GetShopBlueprint(int index) const;
  /// Draws five daily offers; the flag is not read.
  std::vector<ShopData::Blueprint> RefreshShopBlueprints(bool refresh = false);
  /// Whether the daily shop's table could have drawn the offer's amount, discount and prices.
  static bool IsDrawableOffer(const ShopData::Blueprint& offer);

 protected:
  /// The new profile: currencies 0, energy 30, the sixteen kinds, hero 1 and fresh daily offers.
  void NewProfile();
  /// After a successful read: the offline energy catch-up, then the daily reset.
  void LoginUpdate();
  /// Completes a profile that was read: what a file lacks is made as in a new profile. Throws
  /// `std::invalid_argument` for a value that the rules could not use.
  void CompleteProfile();
  void StartEnergyTimer();
  /// Ends a running regeneration.
  void StopRegeneration();
  /// Ends regeneration and saving for good: this service was replaced.
  void Retire();

  UserData user_;
  std::string userId_;
  Random rand_;
  std::shared_ptr<Timer> energyTimer_;
  bool retired_ = false;
  bool onDisk_ = true;

 private:
  /// Where the service of the run is kept.
  static std::unique_ptr<Player>& Service();
  /// The timer's call: one point. False ends the timer.
  bool RegenerateEnergy();
  /// Replaces the fragments without an equipment id by those of drawn equipments, last entry first.
  void FillRewards(std::vector<RewardItem>& rewards);
  void GetReward(const RewardItem& reward);
};

}  // namespace game
