#pragma once
// What Kirrik asks of the X display itself, where SDL does not: its density
// (the desktop's chosen font density, Xft.dpi in the X resources, which
// desktops and xrdb set and GTK and Qt read, and the screen's size in
// millimetres), and a fullscreen window's size where no window manager
// carries out the request. Xlib's own header stays in the .cpp: its macros
// clash with other headers.
#include <optional>
#include <string_view>

struct SDL_Window;

namespace kirrik {

// Xft.dpi from the text of the X resources (the RESOURCE_MANAGER property
// of the root window: lines of "name:<tabs or spaces>value"), when it is a
// number from 24 to 1200; the last line of that name counts, as in xrdb.
std::optional<double> xftDpiFromResources(std::string_view resources);

struct DisplayDensity {
  std::optional<double> xftDpi;    // the desktop's choice
  std::optional<double> screenDpi;  // the width in pixels over the width in inches
};

// Asks the X display named by DISPLAY; nothing when there is none to ask.
DisplayDensity readDisplayDensity();

// Makes an SDL window on X11 cover `x`, `y`, `width` x `height` of the
// screen when its X window does not (no window manager answered its
// fullscreen request); true when it had to. Nothing on other systems.
bool coverWithoutManager(SDL_Window* window, int x, int y, int width, int height);

}  // namespace kirrik
