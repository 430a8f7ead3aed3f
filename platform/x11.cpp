/*
 * Reads how dense the X display is and resizes a window that no window manager sized.
 * readDisplayDensity opens a brief connection of its own and passes the resource text to
 * xftDpiFromResources. coverWithoutManager reaches the X window behind an SDL window through SDL's
 * window-manager info.
 */
#include "platform/x11.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <charconv>
#include <string>

namespace kirrik {

// Scans line by line; only a name exactly "Xft.dpi" before the colon counts, and each such line
// replaces the result: "Xft.dpi:\t96\r" trims to "96" and gives 96, while a later "Xft.dpi: 12"
// clears it.
std::optional<double> xftDpiFromResources(std::string_view resources) {
  std::optional<double> dpi;
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    std::string_view line = resources.substr(0, end);
    resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || line.substr(0, colon) != "Xft.dpi") continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) {
      value.remove_suffix(1);
    }
    double number = 0;
    const auto [past, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error == std::errc() && past == value.data() + value.size() && number >= 24 &&
        number <= 1200) {
      dpi = number;
    } else {
      dpi.reset();  // a later line that is no number leaves none, as for xrdb
    }
  }
  return dpi;
}

DisplayDensity readDisplayDensity() {
  // A connection of its own, for a moment: the window system's own is not
  // open yet when the scale of the first window is chosen.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return {};
  DisplayDensity density;
  if (const char* resources = XResourceManagerString(display)) {
    density.xftDpi = xftDpiFromResources(resources);
  }
  const int screen = DefaultScreen(display);
  const int widthMm = DisplayWidthMM(display, screen);
  // A screen reporting no width in millimetres gets no screenDpi; 1920 pixels over 508 mm gives
  // 1920 × 25.4 / 508 = 96.
  if (widthMm > 0) density.screenDpi = DisplayWidth(display, screen) * 25.4 / widthMm;
  XCloseDisplay(display);
  return density;
}

bool coverWithoutManager(SDL_Window* window, int x, int y, int width, int height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const ::Window xWindow = info.info.x11.window;
  // Waits until the server has handled every request sent so far, so the size read next is the
  // window's current one.
  XSync(display, False);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, xWindow, &attributes) == 0 ||
      (attributes.width == width && attributes.height == height)) {
    return false;
  }
  XMoveResizeWindow(display, xWindow, x, y, unsigned(width), unsigned(height));
  XRaiseWindow(display, xWindow);
  XSync(display, False);
  return true;
}

}  // namespace kirrik
