#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "game/menu/shop/shop_page.h"
#include "tests/game/core/sdk/profile_fixture.h"

namespace game {

class MainScene;

/// The menu scene on a new profile, with the shop page open.
class ShopTest : public ProfileTest {
 protected:
  ShopTest();

  /// The profile as it stands, to set up a case; call `Reopen` for the cards to read it.
  static UserData& user();
  /// Builds the menu again, so that every card starts from the profile.
  void Reopen();

  MainScene& scene() const;
  ShopPage& shop() const;
  /// The object at a path below the shop's scroll content.
  engine::Object& Card(const std::string& path) const;
  std::string Text(const std::string& path) const;
  /// Taps an object, scrolling the shop first so that it lies on screen.
  void Tap(const engine::Object& object);
  void Tap(const std::string& path) { Tap(Card(path)); }
  /// The texts of the toasts on screen; they are cleared.
  std::vector<std::string> TakeToasts();
  /// The names of the events sent since the last call.
  std::vector<std::string> TakeEventNames();
  bool RewardsShown() const;
};

}  // namespace game
