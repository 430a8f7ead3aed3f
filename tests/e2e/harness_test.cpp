// The end-to-end harness checked on a window of its own, before it is trusted
// with the program: a board drawn with the game's pictures is read back
// exactly, and XTEST input arrives where and as it was aimed.
#include <gtest/gtest.h>
#include <unistd.h>
// Xlib after gtest: its macros (None, Status) would break gtest's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "tests/e2e/artefacts.h"
#include "tests/e2e/screen_reader.h"
#include "tests/e2e/x_server.h"

namespace kirrik::e2e {
namespace {

using namespace std::chrono_literals;

const std::filesystem::path kSource = KIRRIK_SOURCE_DIR;

// A window of the test's own, on a connection of its own as a program has.
class PlainWindow {
 public:
  explicit PlainWindow(const XServer& server)
      : display_(XOpenDisplay(server.displayName().c_str())) {
    window_ =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), 100, 60, 640, 480, 0, 0, 0);
    const long pid = getpid();
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XSelectInput(display_, window_, ButtonPressMask | KeyPressMask);
    XMapWindow(display_, window_);
    XSync(display_, False);
  }
  ~PlainWindow() { XCloseDisplay(display_); }

  // Draws 640 x 480 pixels of 0xRRGGBB.
  void draw(const std::vector<std::uint32_t>& pixels) {
    auto* copy = static_cast<char*>(std::malloc(pixels.size() * 4));
    std::memcpy(copy, pixels.data(), pixels.size() * 4);
    XImage* image =
        XCreateImage(display_, DefaultVisual(display_, 0), 24, ZPixmap, 0, copy, 640, 480, 32, 0);
    XPutImage(display_, window_, DefaultGC(display_, 0), image, 0, 0, 0, 0, 640, 480);
    XDestroyImage(image);
    XSync(display_, False);
  }

  // The next event of the given type, waiting up to a limit.
  std::optional<XEvent> next(int type) {
    XEvent event;
    if (!waitFor([&] { return XCheckTypedWindowEvent(display_, window_, type, &event); }, 20s)) {
      return std::nullopt;
    }
    return event;
  }

 private:
  Display* display_;
  Window window_;
};

TEST(Harness, ReadsABoardDrawnWithTheGamePicturesAndAimsInputRight) {
  Artefacts artefacts;
  XServer server;
  const BoardReader reader(kSource / "window/sprites", kSource / "data/media/main.jpg");

  // Every code, empty cells among them; one cell in its hover picture and one
  // in its shine picture, as the pointer and the twinkle leave them; the
  // keyboard cursor's ring around a bubble, over the edges of its cell and
  // of the cells above and below.
  Board board{};
  for (int i = 0; i < cellCount; ++i) board[i / 16][i % 16] = int16_t((i * 7 + i / 16) % 6);
  board[0][0] = 2;
  board[0][1] = 3;
  const PictureRef background = loadOrThrow(kSource / "data/media/main.jpg");
  std::vector<std::uint32_t> pixels(640 * 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = background->at(x, y) & 0xFFFFFF;
  }
  for (int i = 0; i < cellCount; ++i) {
    const int16_t code = board[i / 16][i % 16];
    if (code == 0) continue;
    const char* kind = i == 0 ? "image3_" : i == 1 ? "image14_" : "image1_";
    const PictureRef cell =
        loadOrThrow(kSource / "window/sprites" / (kind + std::to_string(code) + ".gif"));
    const Rect place = BoardReader::cellPlace(i);
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 25; ++x) {
        pixels[(place.y + y) * 640 + place.x + x] = cell->at(x, y) & 0xFFFFFF;
      }
    }
  }

  const int ringed = 41;
  const PictureRef ring = loadOrThrow(kSource / "window/sprites/cursor_ring.gif");
  const int ringLeft = BoardReader::cellPlace(ringed).x - (ring->width() - 25) / 2;
  const int ringTop = BoardReader::cellPlace(ringed).y - (ring->height() - 25) / 2;
  for (int y = 0; y < ring->height(); ++y) {
    for (int x = 0; x < ring->width(); ++x) {
      if ((ring->at(x, y) >> 24) != 0) {
        pixels[(ringTop + y) * 640 + ringLeft + x] = ring->at(x, y) & 0xFFFFFF;
      }
    }
  }

  PlainWindow window(server);
  std::optional<Board> read;
  BoardReader::CellPictures pictures{};
  std::string why;
  std::optional<int> ringFound;
  Rect place;
  const bool seen = waitFor(
      [&] {
        window.draw(pixels);
        const auto shown = server.windowsOf(getpid());
        if (shown.size() != 1) return false;
        place = shown[0].place;
        const Shot shot = server.screenshot(place);
        artefacts.remember(shot, "board");
        read = reader.read(shot, &why, &pictures);
        ringFound = reader.ringAround(shot);
        return read && *read == board;
      },
      30s);
  ASSERT_TRUE(seen) << (read ? "read:\n" + boardText(*read) + "drawn:\n" + boardText(board) : why);
  EXPECT_EQ(ringFound, ringed);
  EXPECT_EQ(pictures[0], CellPicture::kHover);
  EXPECT_EQ(pictures[1], CellPicture::kShine);
  EXPECT_EQ(pictures[2], CellPicture::kNormal);
  EXPECT_EQ(place.x, 100);
  EXPECT_EQ(place.y, 60);

  // A click in the middle of cell 37 arrives there, with its button.
  const Rect cell = BoardReader::cellPlace(37);
  server.click(place.x + cell.x + 12, place.y + cell.y + 12, 3);
  const auto press = window.next(ButtonPress);
  ASSERT_TRUE(press);
  EXPECT_EQ(press->xbutton.x, cell.x + 12);
  EXPECT_EQ(press->xbutton.y, cell.y + 12);
  EXPECT_EQ(press->xbutton.button, 3u);

  // A letter that the keymap lacks is bound to a spare key and typed, and one
  // that needs Shift gets it.
  server.focus(DefaultRootWindow(server.display()));
  for (const auto& [text, keysym] : {std::pair{"\u00e9", XK_eacute}, {"Q", XK_Q}}) {
    server.type(text);
    KeySym typed = NoSymbol;
    while (typed == NoSymbol || IsModifierKey(typed)) {
      auto key = window.next(KeyPress);
      ASSERT_TRUE(key) << text;
      char buffer[8];
      XLookupString(&key->xkey, buffer, sizeof buffer, &typed, nullptr);
    }
    EXPECT_EQ(typed, keysym) << text;
  }
}

}  // namespace
}  // namespace kirrik::e2e
