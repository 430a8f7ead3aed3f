// Plays a player's part in the start-up measurement through the X server's
// test extension: moves the pointer and clicks at a point of the 640 x 480
// window that the program centres on the screen, or saves the screen.
//
//   x_input click <x> <y>      (moves there, waits for the hover, clicks)
//   x_input move <x> <y>
//   x_input shot <file.ppm>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 3 || (std::strcmp(argv[1], "shot") != 0 && argc < 4)) {
    std::fprintf(stderr, "usage: x_input click|move <x> <y> | shot <file.ppm>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  const int width = DisplayWidth(display, 0);
  const int height = DisplayHeight(display, 0);
  if (std::strcmp(argv[1], "shot") == 0) {
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                      static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
      }
    }
    std::fclose(out);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
  }
  const int x = (width - 640) / 2 + std::atoi(argv[2]);
  const int y = (height - 480) / 2 + std::atoi(argv[3]);
  XTestFakeMotionEvent(display, 0, x, y, CurrentTime);
  XFlush(display);
  if (std::strcmp(argv[1], "click") == 0) {
    // A push button takes a click only once it shows its hover picture.
    usleep(400000);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    usleep(50000);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
  }
  XFlush(display);
  XCloseDisplay(display);
  return 0;
}
