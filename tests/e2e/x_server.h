#pragma once
// A private X server for one test: Xvfb on a display number it picks itself,
// and a connection to it through which the test takes screenshots and sends
// real input through XTEST, as a player's mouse and keyboard would.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Xlib's own header stays out of this one: its macros (None, KeyPress,
// Status) clash with other headers.
struct _XDisplay;

namespace kirrik::e2e {

using XWindow = unsigned long;  // an X window id

// Polls `ready` every 50 ms until it holds or `limit` has passed; true when
// it held. Every wait of the tests is a wait for something on the screen or
// in a process, with a limit generous enough for a slow, loaded machine.
bool waitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit);

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A screenshot: 0xRRGGBB pixels, row after row, no padding.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
  // The part `area` of this shot (which must lie inside it).
  Shot part(Rect area) const;
  // Writes a PNG; false when it cannot.
  bool savePng(const std::filesystem::path& file) const;
};

class XServer {
 public:
  // Starts Xvfb with one screen of width x height at 24 bits and connects to
  // it; throws std::runtime_error when either fails.
  XServer(int width = 1024, int height = 768);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& displayName() const { return name_; }

  // Ends the X server at once (SIGKILL), as a crash of the display would,
  // after closing the test's own connection; nothing of this object may be
  // used afterwards but its destructor.
  void kill();
  _XDisplay* display() const { return display_; }
  int width() const { return width_; }
  int height() const { return height_; }

  Shot screenshot() const { return screenshot({0, 0, width_, height_}); }
  Shot screenshot(Rect area) const;

  // The viewable top-level windows that process `pid` shows, by its
  // _NET_WM_PID, with their places on the screen.
  struct ShownWindow {
    XWindow id;
    Rect place;
  };
  std::vector<ShownWindow> windowsOf(pid_t pid) const;
  // Plays a window manager's part for the one request a program may make
  // without one: windows that asked to be iconified (WM_CHANGE_STATE, as a
  // minimise sends) since the last call are marked hidden (WM_STATE and
  // _NET_WM_STATE, which SDL reads) and unmapped, as a window manager does;
  // returns them. `restore` undoes it, as a click on the task bar would.
  // Each waits for the program to answer a ping (_NET_WM_PING) sent after
  // the change: the program reads its events in order, so it has then seen
  // the change too, and never sees a hide and a show as one.
  std::vector<XWindow> iconifyAsked();
  void restore(XWindow window);
  void focus(XWindow window) const;

  // Whether the pointer shows where it stands: false when the window under
  // it has hidden it (its picture then has no pixel that shows).
  bool pointerShown() const;

  // Input in screen pixels. Buttons: 1 left, 2 middle, 3 right.
  void moveTo(int x, int y) const;
  void buttonDown(int button) const;
  void buttonUp(int button) const;
  void click(int x, int y, int button = 1) const;
  // Presses and releases the key that gives `keysym`, with Shift when the
  // keymap needs it. A keysym missing from the keymap is first bound to a
  // spare key code (as xdotool does): bind it before the program starts with
  // bindKeysym, so that the program reads the changed keymap.
  void key(unsigned long keysym) const;
  void keyDown(unsigned long keysym) const;
  void keyUp(unsigned long keysym) const;
  void bindKeysym(unsigned long keysym) const;
  // Types UTF-8 text, one key a character.
  void type(const std::string& text) const;

 private:
  struct KeyStroke {
    unsigned code;
    bool shift;
  };
  KeyStroke keyFor(unsigned long keysym) const;
  void flush() const;
  // Reads every event that has come: iconify requests are kept, answers to
  // pings counted.
  void readEvents();
  // Pings the window and waits for its answer; false after the limit.
  bool ping(XWindow window);

  std::vector<XWindow> iconifyRequests_;
  long pingsSent_ = 0;
  long pingsAnswered_ = 0;

  int width_;
  int height_;
  pid_t pid_ = -1;
  std::string name_;
  _XDisplay* display_ = nullptr;
};

// The keysym of a Unicode code point: Latin-1 as itself, the rest in the
// 0x01000000 range.
unsigned long keysymOf(char32_t codePoint);

}  // namespace kirrik::e2e
