/*
 * Runs an Xvfb server as a child process and acts on the window in it as an X client. The
 * constructor waits for the server's display number and then connects. The other methods look the
 * shown window up afresh on each call, so they follow one that was closed and opened again.
 * `Resize` and `Close` throw while no window is shown.
 */
#include "tests/support/virtual_display.h"

#include <stdexcept>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fmt/core.h>

namespace test {

VirtualDisplay::VirtualDisplay(glm::ivec2 size)
    : server_({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
               fmt::format("{}x{}x24", size.x, size.y)}) {
  // The server picks a free display and prints its number. The line break shows that the number is
  // whole: a lone "1" could be the start of "12". From "12" the name becomes ":12".
  if (Eventually([&] { return server_.output().ends_with('\n'); })) {
    name_ = fmt::format(":{}", std::stoi(server_.output()));
    display_ = XOpenDisplay(name_.c_str());
  }
  if (!display_) throw std::runtime_error("Xvfb did not start: " + server_.errors());
  // A window may go between two calls, which Xlib would otherwise answer by ending the process.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

// The connection closes before `server_` is destroyed, which ends the server.
VirtualDisplay::~VirtualDisplay() { XCloseDisplay(display_); }

std::optional<engine::Picture> VirtualDisplay::Capture() const {
  const auto window = ShownWindow();
  XWindowAttributes attributes;
  if (!window || !XGetWindowAttributes(display_, *window, &attributes)) return {};
  XImage* image = XGetImage(display_, *window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return {};

  engine::Picture picture{.size = {image->width, image->height}};
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long rgb = XGetPixel(image, x, y);
      // Red is in the highest of the three bytes, and each cast keeps the low eight bits: 0xFF8000
      // becomes 255, 128, 0.
      picture.pixels.push_back({static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                static_cast<uint8_t>(rgb), 255});
    }
  }
  XDestroyImage(image);
  return picture;
}

void VirtualDisplay::Resize(glm::ivec2 size) const {
  XMoveResizeWindow(display_, ShownWindow().value(), 0, 0, static_cast<unsigned>(size.x),
                    static_cast<unsigned>(size.y));
  // Waits until the server has handled the request, not until the program has drawn itself at the
  // new size.
  XSync(display_, False);
}

void VirtualDisplay::Close() const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = ShownWindow().value();
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  // With an empty event mask the message goes to the client that made the window. The window stays
  // until that program acts on it.
  XSendEvent(display_, event.xclient.window, False, NoEventMask, &event);
  XSync(display_, False);
}

std::optional<unsigned long> VirtualDisplay::ShownWindow() const {
  Window unused = 0;
  Window* windows = nullptr;
  unsigned count = 0;
  XQueryTree(display_, DefaultRootWindow(display_), &unused, &unused, &windows, &count);
  std::optional<Window> shown;
  // Xlib lists the windows from bottom to top, so the last viewable one is the topmost.
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, windows[i], &attributes) &&
        attributes.map_state == IsViewable) {
      shown = windows[i];
    }
  }
  XFree(windows);
  return shown;
}

}  // namespace test
