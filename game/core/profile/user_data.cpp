/*
 * Turns the profile into JSON text and back. Saving builds the whole tree with one Write function
 * per record and dumps it; loading parses the text, starts from a new `UserData` and lets the Read
 * functions overwrite the fields that the text has. The two sides meet only in their key strings,
 * so a field added to one must be added to the other: a missing key raises no error. A value of
 * the wrong kind throws, which abandons the half-filled local record, so a caller gets a complete
 * profile or none.
 */
#include "game/core/profile/user_data.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// The message names only the innermost key, as in `"lv" is not a whole number in range`, and not
// which entry of a list held it.
[[noreturn]] void Unusable(const char* key, const char* wanted) {
  throw std::invalid_argument(fmt::format("\"{}\" is not {}", key, wanted));
}

/// The member, or null when the object lacks it and the field keeps its value.
const Json* Find(const Json& object, const char* key) {
  const auto found = object.find(key);
  // A member that is present but null is found, and so goes on to the type checks. The pointer
  // leads into `object` and lasts no longer than it.
  return found == object.end() ? nullptr : &*found;
}

// `bool` has its own overload below, which wins as a non-template and is needed because
// `std::in_range` doesn't accept `bool`.
template <class Integer>
void Read(const Json& object, const char* key, Integer& field) {
  const Json* value = Find(object, key);
  if (!value) return;
  const std::optional<int64_t> number = engine::Int64Of(*value);
  // The number is taken as 64 bits first and then measured against the field: 3000000000 suits an
  // `int64_t` stamp but throws for an `int`, where the cast below would change it.
  if (!number || !std::in_range<Integer>(*number)) Unusable(key, "a whole number in range");
  field = static_cast<Integer>(*number);
}

void Read(const Json& object, const char* key, bool& field) {
  const Json* value = Find(object, key);
  if (!value) return;
  if (!value->is_boolean()) Unusable(key, "true or false");
  field = value->get<bool>();
}

/// Reads the member's object into `field` with `read`.
template <class Record>
void ReadObject(const Json& object, const char* key, Record& field,
                void (*read)(const Json&, Record&)) {
  const Json* value = Find(object, key);
  if (!value) return;
  if (!value->is_object()) Unusable(key, "an object");
  read(*value, field);
}

/// Reads each element of the member's array with `read`, which throws for one it can't use.
template <class Element, class ReadElement>
void ReadArray(const Json& object, const char* key, std::vector<Element>& field,
               const ReadElement& read) {
  const Json* value = Find(object, key);
  if (!value) return;
  if (!value->is_array()) Unusable(key, "an array");
  // The array replaces the list rather than adding to it, and an empty array leaves it empty; only
  // a missing key keeps what was there.
  field.clear();
  for (const Json& element : *value) field.push_back(read(element));
}

// Each element starts from a fresh `Record`, so a key that one entry lacks gets the default and
// not the value of the entry before. The order of the array is kept, and lookups by position such
// as `equips[id - 101]` rest on it.
template <class Record>
void ReadList(const Json& object, const char* key, std::vector<Record>& field,
              void (*read)(const Json&, Record&)) {
  ReadArray(object, key, field, [key, read](const Json& element) {
    if (!element.is_object()) Unusable(key, "an array of objects");
    Record record;
    read(element, record);
    return record;
  });
}

void ReadTexts(const Json& object, const char* key, std::vector<std::string>& field) {
  ReadArray(object, key, field, [key](const Json& element) {
    if (!element.is_string()) Unusable(key, "an array of texts");
    return element.get<std::string>();
  });
}

template <class Record>
Json WriteList(const std::vector<Record>& records, Json (*write)(const Record&)) {
  // Starts as an array and not as the default null: an empty list must be written as `[]`, because
  // `ReadArray` refuses null when the profile is loaded again.
  Json list = Json::array();
  for (const Record& record : records) list.push_back(write(record));
  return list;
}

void ReadEquip(const Json& json, EquipData& equip) {
  Read(json, "id", equip.id);
  Read(json, "lv", equip.lv);
  Read(json, "frg", equip.frg);
  Read(json, "inbag", equip.inbag);
}

Json WriteEquip(const EquipData& equip) {
  // A braced list in which every entry is a pair headed by a string becomes a JSON object; other
  // lists become arrays.
  return {{"id", equip.id}, {"lv", equip.lv}, {"frg", equip.frg}, {"inbag", equip.inbag}};
}

void ReadHeroItem(const Json& json, HeroData::Item& item) {
  Read(json, "id", item.id);
  Read(json, "lv", item.lv);
  Read(json, "frg", item.frg);
  Read(json, "star", item.star);
}

Json WriteHeroItem(const HeroData::Item& item) {
  return {{"id", item.id}, {"lv", item.lv}, {"frg", item.frg}, {"star", item.star}};
}

void ReadHero(const Json& json, HeroData& hero) {
  Read(json, "levelup_ad", hero.levelup_ad);
  Read(json, "freefrg_ad", hero.freefrg_ad);
  ReadList(json, "items", hero.items, ReadHeroItem);
}

Json WriteHero(const HeroData& hero) {
  return {{"levelup_ad", hero.levelup_ad},
          {"freefrg_ad", hero.freefrg_ad},
          {"items", WriteList(hero.items, WriteHeroItem)}};
}

void ReadChapterItem(const Json& json, ChapterData::Item& item) {
  Read(json, "id", item.id);
  Read(json, "wave", item.wave);
  // A bit set carried as a plain number: 5 means that chests 0 and 2 were claimed.
  Read(json, "reward", item.reward);
  Read(json, "sweep", item.sweep);
  Read(json, "passed", item.passed);
}

Json WriteChapterItem(const ChapterData::Item& item) {
  return {{"id", item.id},
          {"wave", item.wave},
          {"reward", item.reward},
          {"sweep", item.sweep},
          {"passed", item.passed}};
}

void ReadChapter(const Json& json, ChapterData& chapter) {
  Read(json, "sweep", chapter.sweep);
  Read(json, "double_claim", chapter.double_claim);
  Read(json, "speed_up_count", chapter.speed_up_count);
  ReadList(json, "items", chapter.items, ReadChapterItem);
}

Json WriteChapter(const ChapterData& chapter) {
  return {{"sweep", chapter.sweep},
          {"double_claim", chapter.double_claim},
          {"speed_up_count", chapter.speed_up_count},
          {"items", WriteList(chapter.items, WriteChapterItem)}};
}

void ReadBlueprint(const Json& json, ShopData::Blueprint& offer) {
  Read(json, "id", offer.id);
  Read(json, "amount", offer.amount);
  Read(json, "discount", offer.discount);
  Read(json, "gold", offer.gold);
  Read(json, "gem", offer.gem);
  Read(json, "sold", offer.sold);
}

Json WriteBlueprint(const ShopData::Blueprint& offer) {
  return {{"id", offer.id},     {"amount", offer.amount}, {"discount", offer.discount},
          {"gold", offer.gold}, {"gem", offer.gem},       {"sold", offer.sold}};
}

void ReadShop(const Json& json, ShopData& shop) {
  Read(json, "starter_basic_sold", shop.starter_basic_sold);
  Read(json, "starter_best_sold", shop.starter_best_sold);
  Read(json, "energy_buywithad", shop.energy_buywithad);
  Read(json, "energy_buywithgem", shop.energy_buywithgem);
  Read(json, "freegem_buycount", shop.freegem_buycount);
  Read(json, "freegold_buycount", shop.freegold_buycount);
  // A new record starts at level 1, so a save without this key gives 1, not 0.
  Read(json, "chest_level", shop.chest_level);
  Read(json, "chest_exp", shop.chest_exp);
  Read(json, "chest_common_free", shop.chest_common_free);
  Read(json, "chest_exquisite_free", shop.chest_exquisite_free);
  Read(json, "refresh_count", shop.refresh_count);
  Read(json, "all_chest_open_count", shop.all_chest_open_count);
  ReadList(json, "blueprints", shop.blueprints, ReadBlueprint);
}

Json WriteShop(const ShopData& shop) {
  return {{"starter_basic_sold", shop.starter_basic_sold},
          {"starter_best_sold", shop.starter_best_sold},
          {"energy_buywithad", shop.energy_buywithad},
          {"energy_buywithgem", shop.energy_buywithgem},
          {"freegem_buycount", shop.freegem_buycount},
          {"freegold_buycount", shop.freegold_buycount},
          {"chest_level", shop.chest_level},
          {"chest_exp", shop.chest_exp},
          {"chest_common_free", shop.chest_common_free},
          {"chest_exquisite_free", shop.chest_exquisite_free},
          {"refresh_count", shop.refresh_count},
          {"all_chest_open_count", shop.all_chest_open_count},
          {"blueprints", WriteList(shop.blueprints, WriteBlueprint)}};
}

}  // namespace

std::string UserData::ToJson() const {
  // `Json` is an ordered type, so the members come out in the order listed here; the plain
  // `nlohmann::json` would sort them by key.
  const Json json = {{"gold", gold},
                     {"gem", gem},
                     {"meat", meat},
                     {"energy", energy},
                     {"removeAD", removeAD},
                     {"energyTime", energyTime},
                     {"loginTime", loginTime},
                     {"hero", WriteHero(hero)},
                     {"chapter", WriteChapter(chapter)},
                     {"shop", WriteShop(shop)},
                     {"equips", WriteList(equips, WriteEquip)},
                     {"orders", orders}};
  // `dump` throws if a text isn't valid UTF-8, which only the `orders` could cause.
  return json.dump();
}

UserData UserData::FromJson(std::string_view text) {
  Json json;
  try {
    json = engine::ParseJson(text);
  } catch (const Json::parse_error& error) {
    // Said as the loader says the rest; the error goes to the log.
    throw std::invalid_argument(fmt::format("the profile is not JSON (byte {})", error.byte));
  }
  // Needed because `find` on a JSON value that isn't an object reports every key as missing: a
  // text of `5` or `[]` would otherwise load as a new profile.
  if (!json.is_object()) throw std::invalid_argument("the profile is not a JSON object");
  UserData user;
  Read(json, "gold", user.gold);
  Read(json, "gem", user.gem);
  Read(json, "meat", user.meat);
  Read(json, "energy", user.energy);
  Read(json, "removeAD", user.removeAD);
  Read(json, "energyTime", user.energyTime);
  Read(json, "loginTime", user.loginTime);
  ReadObject(json, "hero", user.hero, ReadHero);
  ReadObject(json, "chapter", user.chapter, ReadChapter);
  ReadObject(json, "shop", user.shop, ReadShop);
  ReadList(json, "equips", user.equips, ReadEquip);
  ReadTexts(json, "orders", user.orders);
  return user;
}

}  // namespace game
