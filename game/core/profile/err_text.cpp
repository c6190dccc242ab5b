/*
 * Holds the player's text for each refusal code in one constant map, and looks codes up there
 * without adding entries.
 */
#include "game/core/profile/err_text.h"

namespace game {

const std::map<int, std::string> ErrText::texts = {
    {1001, "Need more gold"},
    {1002, "Need more gem"},
    {1003, "Need more meat"},
    {1004, "Need more energy"},
    {1005, "Need more blueprint"},
    {1006, "Need more blueprint"},
    {1202, "Don't unlock"},
    {1301, "Item sold out"},
    {1302, "Refresh times exhausted"},
    {1401, "Need full fill the backpack"},
};

// The pointer leads into the map itself, so it outlives the call.
const std::string* ErrText::Find(int code) {
  const auto found = texts.find(code);
  return found == texts.end() ? nullptr : &found->second;
}

}  // namespace game
