// Times a program from exec to its first frame on an X server: the clock
// starts just before the fork, and the screen is read back without pause at
// one point of the 640 x 480 window that the program centres, until it is
// neither black (the screen, and the title window before its frame; the screen
// must be black there before the program starts) nor white
// (a window not yet drawn). Then the program is ended with SIGTERM.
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
  const int x = (DisplayWidth(display, 0) - 640) / 2 + std::atoi(argv[1]);
  const int y = (DisplayHeight(display, 0) - 480) / 2 + std::atoi(argv[2]);

  // The window of the program measured before must be gone from the screen.
  const auto pixelAt = [&] {
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = image != nullptr ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
    if (image != nullptr) XDestroyImage(image);
    return pixel;
  };
  const double waitStart = nowMs();
  while (pixelAt() != 0 && nowMs() - waitStart < 5000) usleep(1000);

  const double start = nowMs();
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[3], argv + 3);
    _exit(127);
  }
  double shown = -1;
  while (nowMs() - start < 20000) {
    const unsigned long pixel = pixelAt();
    if (pixel != 0 && pixel != 0xFFFFFF) {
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
