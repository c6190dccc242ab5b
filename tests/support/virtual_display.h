#pragma once

#include <optional>
#include <string>

#include "engine/draw/renderer.h"
#include "tests/support/process.h"

struct _XDisplay;

namespace test {

/// An X server of its own, for a program with one window.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(glm::ivec2 size = {1920, 1200});
  ~VirtualDisplay();

  /// The value for DISPLAY.
  const std::string& name() const { return name_; }

  /// What the window shows; nothing while none is open.
  std::optional<engine::Picture> Capture() const;
  /// Puts the window in the top left corner, at a new size.
  void Resize(glm::ivec2 size) const;
  /// Does what a window manager's close button does.
  void Close() const;

 private:
  std::optional<unsigned long> ShownWindow() const;

  Process server_;
  std::string name_;
  _XDisplay* display_ = nullptr;
};

}  // namespace test
