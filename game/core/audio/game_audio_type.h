/*
 * Ties each sound id to its text name by position alone.
 */
#pragma once

#include <array>
#include <string_view>

namespace game {

/// The battle's sound ids.
enum class GameAudioType {
  bag_pickup,
  bag_merge,
  bag_placement,
  bag_refresh,
  coin,
  heal,
  armor,
  enemy_atk_near,
  enemy_atk_remote,
  atk_big,
  atk_small,
  atk_arrow,
  atk_poison,
  atk_fire,
  atk_ice,
  atk_light,
  fail,
  win,
  boss,
};

// The order must match the enumerators: coin is 4 in both. A new id needs its name at the same
// place and a larger array size.
inline constexpr std::array<std::string_view, 19> GAME_AUDIO_NAMES = {
    "bag_pickup", "bag_merge",      "bag_placement",    "bag_refresh", "coin",      "heal",
    "armor",      "enemy_atk_near", "enemy_atk_remote", "atk_big",     "atk_small", "atk_arrow",
    "atk_poison", "atk_fire",       "atk_ice",          "atk_light",   "fail",      "win",
    "boss"};

// A value past the last id throws std::out_of_range.
constexpr std::string_view Name(GameAudioType type) {
  return GAME_AUDIO_NAMES.at(static_cast<size_t>(type));
}

}  // namespace game
