/*
 * Runs a private Xvfb server as a child process, connects to it with Xlib and plays the part of a
 * small window manager on it. It collects the program's requests to iconify, answers them by
 * unmapping and marking the window's state, and pings windows with _NET_WM_PING to learn when the
 * program has handled what was sent. screenshot reads the root window into Shots of 0xRRGGBB
 * pixels; pointer and keys are faked through XTEST, binding a spare keycode for a keysym the
 * keymap lacks. waitFor is the polling loop the other helpers wait with.
 */
#include "tests/e2e/x_server.h"

#include <SDL.h>
#include <SDL_image.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "text/utf8.h"

namespace kirrik::e2e {
namespace {

using namespace std::chrono_literals;

// A window may vanish between listing and asking about it; such errors are
// expected and must not end the test process, which is Xlib's default.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The atom is interned once and kept for later calls. Xlib hands format-32 property data back as
// longs, hence the unsigned long read; -1 when the window has no single 32-bit CARDINAL there.
pid_t pidOf(Display* display, Window window) {
  static Atom pidAtom = None;
  if (pidAtom == None) pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  pid_t pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && format == 32 && count == 1) {
    pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return pid;
}

std::vector<Window> topLevelWindows(Display* display) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> result;
  // The root's children, the top-level windows, listed bottom to top as XQueryTree stacks them.
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    result.assign(children, children + count);
  }
  if (children != nullptr) XFree(children);
  return result;
}

// What a window manager tells a window about its state: WM_STATE, and
// _NET_WM_STATE with or without _NET_WM_STATE_HIDDEN.
void markState(Display* display, Window window, long state) {
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  // WM_STATE holds two values: the state and an icon window, here None.
  const long wmStateValue[2] = {state, None};
  XChangeProperty(display, window, wmState, wmState, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(wmStateValue), 2);
  const Atom netState = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom hidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
  // A count of 1 stores the HIDDEN atom when iconic; a count of 0 leaves _NET_WM_STATE empty.
  XChangeProperty(display, window, netState, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&hidden), state == IconicState ? 1 : 0);
}

}  // namespace

bool waitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // The condition is tested before the clock, so one true at once returns true even with a limit
    // of 0; otherwise it is retried every 50 ms until the limit.
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(50ms);
  }
}

Shot Shot::part(Rect area) const {
  // Copies `area` row by row; the area must lie wholly inside the shot.
  Shot result{area.width, area.height, {}};
  result.pixels.reserve(std::size_t(area.width) * area.height);
  for (int y = 0; y < area.height; ++y) {
    const auto row = pixels.begin() + std::ptrdiff_t(area.y + y) * width + area.x;
    result.pixels.insert(result.pixels.end(), row, row + area.width);
  }
  return result;
}

bool Shot::savePng(const std::filesystem::path& file) const {
  // The surface wraps the shot's pixels in place with a pitch of width * 4; RGB888 reads each
  // 32-bit 0xRRGGBB pixel and ignores the top byte.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data()), width, height,
                                         32, width * 4, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) return false;
  const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

XServer::XServer(int width, int height) : width_(width), height_(height) {
  // Xvfb picks a free display number itself and writes it to the pipe once
  // it accepts connections, so no number is guessed and no time is waited.
  int ready[2];
  // Both ends are close-on-exec, so the only copy that reaches Xvfb is the descriptor 3 made
  // below.
  if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  pid_ = fork();
  if (pid_ == 0) {
    dup2(ready[1], 3);  // dup2 clears close-on-exec on the copy
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    // -displayfd 3 makes Xvfb write its display number there; -nolisten tcp keeps it local;
    // -noreset keeps it from resetting when its last client disconnects.
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's write end closed, read returns 0 (ending the loop) if Xvfb exits before
  // writing.
  close(ready[1]);
  std::string number;
  pollfd waiting{ready[0], POLLIN, 0};
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
    // Waits 200 ms at a time until a whole line has come or 60 s have passed.
    if (poll(&waiting, 1, 200) <= 0) continue;
    char buffer[32];
    const ssize_t got = read(ready[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, std::size_t(got));
  }
  close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    throw std::runtime_error("Xvfb did not start (is the package xvfb installed?)");
  }
  // e.g. "99\n" becomes the display name ":99".
  name_ = ":" + number.substr(0, number.find('\n'));
  // Set before connecting, so no error on this connection ends the process.
  XSetErrorHandler(ignoreXError);
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot connect to Xvfb on " + name_);
  // Requests to the window manager reach whoever listens on the root.
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    throw std::runtime_error("the X server has no XTEST");
  }
}

// Unlike the destructor this kills at once with SIGKILL and resets both fields, so the destructor
// afterwards does nothing.
void XServer::kill() {
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

XServer::~XServer() {
  if (display_ != nullptr) XCloseDisplay(display_);
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

Shot XServer::screenshot(Rect area) const {
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y,
                            unsigned(area.width), unsigned(area.height), AllPlanes, ZPixmap);
  Shot shot{area.width, area.height,
            std::vector<std::uint32_t>(std::size_t(area.width) * area.height)};
  // When the image cannot be read the shot is all zeros (black) at the size asked for.
  if (image == nullptr) return shot;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      shot.pixels[std::size_t(y) * area.width + x] =
          static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    }
  }
  XDestroyImage(image);
  return shot;
}

std::vector<XServer::ShownWindow> XServer::windowsOf(pid_t pid) const {
  std::vector<ShownWindow> result;
  for (Window window : topLevelWindows(display_)) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) continue;
    // Only windows that are viewable and whose _NET_WM_PID names `pid`.
    if (attributes.map_state != IsViewable || pidOf(display_, window) != pid) continue;
    int x = 0, y = 0;
    Window child = 0;
    // The window's top left corner in root coordinates.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    result.push_back({window, {x, y, attributes.width, attributes.height}});
  }
  return result;
}

void XServer::readEvents() {
  const Atom changeState = XInternAtom(display_, "WM_CHANGE_STATE", False);
  const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
  const Atom pingAtom = XInternAtom(display_, "_NET_WM_PING", False);
  // Drains what is queued without blocking; only client messages matter, which programs send to
  // the root window this connection listens on.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type != ClientMessage) continue;
    const XClientMessageEvent& message = event.xclient;
    if (message.message_type == changeState && message.data.l[0] == IconicState) {
      iconifyRequests_.push_back(message.window);
    } else if (message.message_type == protocols && Atom(message.data.l[0]) == pingAtom) {
      // The larger number is kept, so a late reply to an older ping never lowers the count.
      pingsAnswered_ = std::max(pingsAnswered_, long(message.data.l[1]));
    }
  }
}

bool XServer::ping(XWindow window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display_, "_NET_WM_PING", False));
  event.xclient.data.l[1] = ++pingsSent_;  // stands for the time stamp
  event.xclient.data.l[2] = long(window);
  XSendEvent(display_, window, False, NoEventMask, &event);
  flush();
  // A window that is gone (its program ended) never answers.
  return waitFor(
      [&] {
        readEvents();
        XWindowAttributes attributes;
        // The latest ping counts as answered once its number or a later one came back, or once the
        // window is gone.
        return pingsAnswered_ >= pingsSent_ || !XGetWindowAttributes(display_, window, &attributes);
      },
      60s);
}

std::vector<XWindow> XServer::iconifyAsked() {
  readEvents();
  std::vector<XWindow> asked;
  // Swapping empties the pending list, so each request is answered only once.
  asked.swap(iconifyRequests_);
  // Windows gone since asking are dropped.
  std::erase_if(asked, [this](XWindow window) {
    XWindowAttributes attributes;
    return !XGetWindowAttributes(display_, window, &attributes);
  });
  // As a window manager does: state marked iconic, window unmapped, then a ping so the program has
  // seen the change before this returns.
  for (XWindow window : asked) {
    markState(display_, window, IconicState);
    XUnmapWindow(display_, window);
    flush();
    ping(window);
  }
  return asked;
}

void XServer::restore(XWindow window) {
  // The reverse of iconifying: normal state, mapped on top, focused, then pinged.
  markState(display_, window, NormalState);
  XMapRaised(display_, window);
  flush();
  focus(window);
  ping(window);
}

bool XServer::pointerShown() const {
  XFixesCursorImage* image = XFixesGetCursorImage(display_);
  // When no cursor image can be had the pointer counts as shown.
  if (image == nullptr) return true;
  bool shown = false;
  for (int i = 0; i < int(image->width) * image->height; ++i) {
    // Shown when any cursor pixel has some opacity.
    shown = shown || (image->pixels[i] >> 24) != 0;
  }
  XFree(image);
  return shown;
}

void XServer::focus(XWindow window) const {
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  flush();
}

void XServer::flush() const { XSync(display_, False); }

void XServer::moveTo(int x, int y) const {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  flush();
}

void XServer::buttonDown(int button) const {
  XTestFakeButtonEvent(display_, unsigned(button), True, CurrentTime);
  flush();
}

void XServer::buttonUp(int button) const {
  XTestFakeButtonEvent(display_, unsigned(button), False, CurrentTime);
  flush();
}

void XServer::click(int x, int y, int button) const {
  moveTo(x, y);
  buttonDown(button);
  buttonUp(button);
}

XServer::KeyStroke XServer::keyFor(unsigned long keysym) const {
  const KeyCode code = XKeysymToKeycode(display_, keysym);
  if (code == 0) return {0, false};
  // Shift is needed when the keysym is not the keycode's first, unshifted one; e.g. 'A' on a
  // keymap whose key gives 'a' plain.
  const bool plain = XkbKeycodeToKeysym(display_, code, 0, 0) == keysym;
  return {code, !plain};
}

void XServer::bindKeysym(unsigned long keysym) const {
  // Nothing changes when a key already gives the keysym.
  if (keyFor(keysym).code != 0) return;
  int lowest = 0, highest = 0, perCode = 0;
  XDisplayKeycodes(display_, &lowest, &highest);
  KeySym* map = XGetKeyboardMapping(display_, KeyCode(lowest), highest - lowest + 1, &perCode);
  // Searches from the highest keycode down for one with no symbol at all and binds the keysym
  // there at both levels, so keyFor finds it plain; with no spare keycode nothing is bound and
  // keyDown sends nothing.
  for (int code = highest; code >= lowest; --code) {
    bool spare = true;
    for (int i = 0; i < perCode; ++i)
      spare = spare && map[(code - lowest) * perCode + i] == NoSymbol;
    if (!spare) continue;
    KeySym both[2] = {keysym, keysym};
    XChangeKeyboardMapping(display_, code, 2, both, 1);
    break;
  }
  XFree(map);
  flush();
}

void XServer::keyDown(unsigned long keysym) const {
  bindKeysym(keysym);
  const KeyStroke press = keyFor(keysym);
  if (press.code == 0) return;
  // Shift goes down before the key; keyUp releases them in the reverse order.
  if (press.shift) XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XK_Shift_L), True, 0);
  XTestFakeKeyEvent(display_, press.code, True, 0);
  flush();
}

void XServer::keyUp(unsigned long keysym) const {
  const KeyStroke press = keyFor(keysym);
  if (press.code == 0) return;
  XTestFakeKeyEvent(display_, press.code, False, 0);
  if (press.shift) XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XK_Shift_L), False, 0);
  flush();
}

void XServer::key(unsigned long keysym) const {
  keyDown(keysym);
  keyUp(keysym);
}

void XServer::type(const std::string& text) const {
  for (char32_t c : decodeUtf8(text)) key(keysymOf(c));
}

unsigned long keysymOf(char32_t codePoint) {
  // Printable ASCII and Latin-1 keysyms equal their code points; others take X11's Unicode
  // keysyms, 0x01000000 plus the code point, e.g. U+20AC gives 0x10020AC.
  if ((codePoint >= 0x20 && codePoint <= 0x7E) || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return codePoint;
  }
  return 0x01000000UL + codePoint;
}

}  // namespace kirrik::e2e
