#include "engine/desktop/desktop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ranges>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The rest of the desktop's height is for the title bar and a little air.
constexpr float HEIGHT_SHARE = 0.9f;
constexpr int MIN_WIDTH = 180;
constexpr int MINIMIZED_POLL_MS = 100;

std::atomic<bool> askedToEnd = false;

/// Whether a program of that name can be started from a folder of PATH.
bool ProgramOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  for (const std::string_view folders = path; const auto folder : std::views::split(folders, ':')) {
    const std::filesystem::path file =
        std::filesystem::path(std::string_view(folder.begin(), folder.end())) / name;
    if (::access(file.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(file)) return true;
  }
  return false;
}

bool HasVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

SdlPtr<SDL_Window> OpenWindow(const std::string& title) {
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) ThrowSdlError("cannot measure the display");
  const Vec2 room = Vec2(desktop.w, desktop.h) * HEIGHT_SHARE;
  const int width = static_cast<int>(Screen::SIZE.x * Screen::FitInto(room).x.x);
  auto window = OwnOrThrow(
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                       2 * width,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
      "cannot open a window");
  SDL_SetWindowMinimumSize(window.get(), MIN_WIDTH, 2 * MIN_WIDTH);
  return window;
}

}  // namespace

Desktop::Library::Library() {
  // The graphics driver and the phone's services allocate on threads of their own. By default each
  // such thread gets an arena of its own, which keeps what it freed and grows a little from battle
  // to battle; one arena for all keeps the memory of a long run flat.
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
  // SDL would leave a signal alone that the shell set to be ignored.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  askedToEnd = false;
  for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { askedToEnd = true; });
  std::signal(SIGPIPE, SIG_IGN);

  // Left to itself, SDL falls back on a driver that shows nothing.
  if (!HasVariable("SDL_VIDEODRIVER")) {
    const bool wayland = HasVariable("WAYLAND_DISPLAY");
    if (!wayland && !HasVariable("DISPLAY")) {
      throw std::runtime_error("there is no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    // Wayland goes first, since X11 windows are blurred on its high-density displays.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "wayland,x11" : "x11");
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) ThrowSdlError("cannot open the display");
}

Desktop::Library::~Library() { SDL_Quit(); }

Desktop::Desktop(const std::string& title, const std::filesystem::path& icon)
    : window_(OpenWindow(title)), renderer_(window_.get()) {
  if (const SdlPtr<SDL_Surface> pixels{IMG_Load(icon.c_str())}) {
    SDL_SetWindowIcon(window_.get(), pixels.get());
  }
}

void Desktop::ShowError(const std::string& title, const std::string& message) {
  // The frame loop that heard a signal has ended: a signal ends the box and the program. SDL
  // forgot its hints when it ended, and the box may start it again.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, SIG_DFL);
  // SDL allows this before it has started, and ends what it started for it.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

std::filesystem::path Desktop::ProgramDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

EngineSetup Desktop::Setup(std::filesystem::path assetRoot, std::filesystem::path dataDir) {
  return {std::move(assetRoot), std::move(dataDir), *this, *this, mixer_};
}

void Desktop::Run(Engine& engine) {
  SDL_ShowWindow(window_.get());
  Clock::time_point lastFrame = Clock::now();
  Clock::time_point nextFrame = lastFrame;
  while (!closed_ && !askedToEnd) {
    SDL_Event event;
    if (minimized_) {
      if (SDL_WaitEventTimeout(&event, MINIMIZED_POLL_MS)) Handle(event, engine);
      continue;
    }
    while (SDL_PollEvent(&event)) Handle(event, engine);

    const Clock::time_point now = Clock::now();
    engine.Step(std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count());
    engine.Draw(renderer_);
    renderer_.Present();

    // The display may be faster than the target, or not pace us at all. Frames that came late are
    // not made up for.
    const auto period = Clock::duration(std::chrono::seconds(1)) / Application::targetFrameRate();
    nextFrame = std::max(nextFrame + period, Clock::now() - period);
    std::this_thread::sleep_until(nextFrame);
  }
}

void Desktop::SetClipboard(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) Log::Error("Cannot copy: {}", SDL_GetError());
}

bool Desktop::OpenUrl(const std::string& url) {
#if defined(__linux__)
  // SDL hands the address to xdg-open and answers success even when there is none to start.
  if (!ProgramOnPath("xdg-open")) {
    Log::Error("Cannot open {}: there is no xdg-open to start a browser", url);
    return false;
  }
#endif
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("Cannot open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

int64_t Desktop::UnixSeconds() const { return std::time(nullptr); }

int Desktop::UtcOffset(int64_t unixSeconds) const {
  const std::time_t instant = unixSeconds;
  std::tm local{};
  return localtime_r(&instant, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

void Desktop::Handle(const SDL_Event& event, Engine& engine) {
  if (const std::optional<PointerInput> input = ToPointerInput(event)) engine.QueueInput(*input);
  closed_ |= event.type == SDL_QUIT;
  if (event.type != SDL_WINDOWEVENT) return;

  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      engine.SetMinimized(minimized_ = true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      engine.SetMinimized(minimized_ = false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      engine.SetFocused(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
      break;
  }
}

std::optional<PointerInput> Desktop::ToPointerInput(const SDL_Event& event) const {
  using Kind = PointerInput::Kind;
  glm::ivec2 windowSize;
  SDL_GetWindowSize(window_.get(), &windowSize.x, &windowSize.y);
  const Affine toScreen = Screen::FitInto(windowSize).Inverse();

  const auto mouse = [&](Kind kind, int x, int y, float notches = 0) {
    return PointerInput{kind, 0, toScreen * (Vec2(x, y) + 0.5f), notches};
  };
  const auto finger = [&](Kind kind) {
    return PointerInput{kind, 1 + static_cast<int>(event.tfinger.fingerId & 0xffffff),
                        toScreen * (Vec2(event.tfinger.x, event.tfinger.y) * Vec2(windowSize))};
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return {};
      return mouse(event.button.state == SDL_PRESSED ? Kind::Down : Kind::Up, event.button.x,
                   event.button.y);
    case SDL_MOUSEMOTION:
      return mouse(Kind::Move, event.motion.x, event.motion.y);
    case SDL_MOUSEWHEEL:
      return mouse(Kind::Wheel, event.wheel.mouseX, event.wheel.mouseY, event.wheel.preciseY);
    case SDL_FINGERDOWN:
      return finger(Kind::Down);
    case SDL_FINGERMOTION:
      return finger(Kind::Move);
    case SDL_FINGERUP:
      return finger(Kind::Up);
    default:
      return {};
  }
}

}  // namespace engine
