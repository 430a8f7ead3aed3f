// Times a program from exec to its first frame on an X server: the clock
// starts just before the fork, and the screen is read back without pause at
// a point of the 640 x 480 window that the program centres (or, written
// "@x" and "@y", of the screen), until one pixel of the 8 x 8 square there
// has a colour: neither black (the screen, and the title window before its
// frame; the screen must be black there before the program starts) nor
// white nor grey (a window not yet drawn, a toolkit's bare background).
// Then the program is ended with SIGTERM.
//
//   first_frame <x> <y> <program> [arguments...]    (prints milliseconds)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: first_frame <x> <y> <program> [arguments...]\n");
    return 2;
  }
  // A busy server may refuse a connection for a moment.
  Display* display = nullptr;
  for (int attempt = 0; attempt < 100 && display == nullptr; ++attempt) {
    display = XOpenDisplay(nullptr);
    if (display == nullptr) usleep(20000);
  }
  if (display == nullptr) return 2;
  const Window root = DefaultRootWindow(display);
  // A coordinate of the centred 640 x 480 window, or of the screen after "@".
  const auto place = [](const char* arg, int screenSize, int windowSize) {
    return arg[0] == '@' ? std::atoi(arg + 1) : (screenSize - windowSize) / 2 + std::atoi(arg);
  };
  const int x = place(argv[1], DisplayWidth(display, 0), 640);
  const int y = place(argv[2], DisplayHeight(display, 0), 480);

  // What the square shows: all black, or somewhere a colour.
  struct Square {
    bool black = true;
    bool coloured = false;
  };
  const auto squareAt = [&] {
    Square square;
    XImage* image = XGetImage(display, root, x, y, 8, 8, AllPlanes, ZPixmap);
    for (int j = 0; image != nullptr && j < 8; ++j) {
      for (int i = 0; i < 8; ++i) {
        const unsigned long p = XGetPixel(image, i, j) & 0xFFFFFF;
        const unsigned long r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (p != 0) square.black = false;
        if (r != g || g != b) square.coloured = true;
      }
    }
    if (image != nullptr) XDestroyImage(image);
    return square;
  };
  // The window of the program measured before must be gone from the screen.
  const double waitStart = nowMs();
  while (!squareAt().black && nowMs() - waitStart < 5000) usleep(1000);

  const double start = nowMs();
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[3], argv + 3);
    _exit(127);
  }
  double shown = -1;
  while (nowMs() - start < 20000) {
    if (squareAt().coloured) {
      shown = nowMs() - start;
      break;
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "first_frame: %s ended without a frame (status %d)\n", argv[3], status);
      XCloseDisplay(display);
      return 1;
    }
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  if (shown < 0) return 1;
  std::printf("%.1f\n", shown);
  return 0;
}
