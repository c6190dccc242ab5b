#pragma once

#include "engine/scene/component.h"

namespace game {

/// Base of the menu's pages. Pages stay active while hidden (their canvas group fades them out), so
/// a page passes its own showing and hiding on to the advertisement buttons on it, which then
/// report themselves as seen again at each showing.
class Page : public engine::Component {
 public:
  virtual void OnShow();
  virtual void OnHide();
};

/// The events tab: there are no events, and the page says so.
class EventPage : public Page {};

}  // namespace game
