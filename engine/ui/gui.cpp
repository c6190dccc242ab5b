/*
 * Serves immediate-mode calls from retained scene objects: a call takes the next window of a list
 * under one canvas, and the list grows when it runs out. BeginFrame rewinds the list, and EndFrame
 * hides the windows not taken and clears the input of them all. What the pointer does after that
 * is read by whichever call takes the same place in the next frame, so input follows the order of
 * calls.
 */
#include "engine/ui/gui.h"

#include <algorithm>
#include <limits>

#include "engine/input/pointer_handler.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/mask.h"

namespace engine {
namespace {

constexpr float UNITS_PER_NOTCH = 240;

// Callers count y down from the top and the scene counts it up, so the two edges swap. On a screen
// 1000 high, 100 to 300 becomes 700 to 900.
Rect ToScreen(const Rect& rect) {
  return {{rect.min.x, Screen::SIZE.y - rect.max.y}, {rect.max.x, Screen::SIZE.y - rect.min.y}};
}

void Cover(Object& object, const Rect& screenRect) {
  object.SetSize(screenRect.size()).SetWorldPosition(screenRect.center());
}

}  // namespace

/// A plain rectangle with a text, which remembers what the pointer did to it.
class Gui::Widget : public PointerHandler {
 public:
  Widget() : PointerHandler(Takes::PressesAndDrags) {}

  void OnClick(const PointerEvent&) override { clicked = true; }
  void OnDrag(const PointerEvent& event) override { scrolled += event.delta.y; }
  void OnWheel(float notches) override { scrolled -= notches * UNITS_PER_NOTCH; }

  Ref<Image> image;
  Ref<Label> label;
  bool clicked = false;
  float scrolled = 0;

 protected:
  void OnAttached() override {
    image = object().Add<Image>(Color{}).SetCatchesPointer(false);
    label = object().Add<Label>();
  }
};

void Gui::Box(const Rect& rect, Color color) { NextWidget(rect).image->SetColor(color); }

void Gui::Text(const Rect& rect, std::string_view text, const TextStyle& style) {
  Widget& widget = NextWidget(rect);
  widget.SetEnabled(false);  // A drag that starts on a text scrolls the page behind it.
  widget.label->SetStyle(style);
  widget.label->SetText(text);
}

bool Gui::Button(const Rect& rect, std::string_view caption, const TextStyle& style,
                 Color background) {
  Widget& widget = NextWidget(rect);
  widget.image->SetColor(background);
  widget.label->SetStyle(style);
  widget.label->SetText(caption);
  return widget.clicked;
}

float Gui::BeginScroll(const Rect& rect, float scrolled, float pageHeight) {
  // A page of 900 in a window of 600 scrolls by 300 at most, and one that fits stays at 0.
  const float limit = std::max(pageHeight - rect.size().y, 0.0f);
  // NextWidget runs before page_ is assigned, so the window is not shifted by the page that it
  // opens.
  page_ = Page{rect, std::clamp(scrolled + NextWidget(rect).scrolled, 0.0f, limit)};
  return page_->scrolled;
}

void Gui::BeginFrame() {
  used_ = 0;
  page_.reset();
}

void Gui::EndFrame() {
  for (int i = 0; canvas_ && i < canvas_->childCount(); ++i) {
    Object& window = canvas_->child(i);
    window.SetActive(i < used_);
    Widget& widget = window.child(0).Get<Widget>();
    widget.clicked = false;
    widget.scrolled = 0;
  }
}

Gui::Widget& Gui::NextWidget(Rect rect) {
  if (!canvas_) {
    canvas_ = Scenes::AddRoot("Gui");
    canvas_->Add<Canvas>(std::numeric_limits<int>::max());
    canvas_->KeepAcrossScenes();
  }
  if (used_ == canvas_->childCount()) {
    Object& window = canvas_->AddChild("Window");
    window.Add<Mask>();
    window.AddChild("Widget").Add<Widget>();
  }
  if (page_) {
    // With a window at (100, 200) scrolled by 30, (10, 50) in the page lands at (110, 220).
    rect = Rect::FromSize(rect.min + page_->window.min - Vec2(0, page_->scrolled), rect.size());
  }

  Object& window = canvas_->child(used_++);
  // The parent is placed first, because moving it afterwards would carry the widget along.
  Cover(window, page_ ? ToScreen(page_->window) : Screen::AREA);
  Cover(window.child(0), ToScreen(rect));
  Widget& widget = window.child(0).Get<Widget>();
  // Undoes what an earlier call left here: Text disables the widget, and Box sets no caption of
  // its own.
  widget.SetEnabled(true);
  widget.image->SetAlpha(0);
  widget.label->SetText({});
  return widget;
}

}  // namespace engine
