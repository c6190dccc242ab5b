#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace sandbox {

/// The native layer's account menu: it shows the signed-in user and lets the player bind the
/// account to Play Games, switch to another account or delete this one. Each choice goes to the
/// app as a reply, and the app's answer comes back through `On...`. Closing it tells the app what
/// has changed. The app is paused while it is open.
class AccountMenu : public engine::Component {
 public:
  using Reply = std::function<void(int code, std::string data)>;

  /// The user as the app describes it in the menu's opening call.
  struct User {
    int loginType = 0;
    std::string userId;
    std::string nickName;
    std::string email;
  };

  /// Opens the menu on the phone's overlay.
  static AccountMenu& Open(User user, Reply reply);

  /// The app's answers to a deletion ("1" or "-1"), a switch and a bind (their result's JSON).
  void OnDeleted(std::string_view data);
  void OnSwitched(std::string_view data);
  void OnBound(std::string_view data);

  const User& user() const { return user_; }

 private:
  void ShowAccount();
  void ShowChoices(std::string_view title, std::string_view message,
                   std::vector<std::pair<std::string, std::function<void()>>> choices);
  void Wait(std::string_view message);
  void Close();

  User user_;
  Reply reply_;
  bool switched_ = false;
  bool deleted_ = false;
  /// The Play Games bind whose conflict the player is to settle.
  int bindLoginType_ = 0;
};

/// The name that the menu shows for a login type.
std::string_view LoginTypeCaption(int loginType);

}  // namespace sandbox
