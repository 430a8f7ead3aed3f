// The yardstick of the title loop's cost: a bare SDL2 program that fills its
// 640 x 480 window surface (no acceleration) and shows it 24 times a second,
// until the seconds given have passed (none: until the process is ended).
// bench/scripts/title-loop-cost.sh runs it beside the title loop.
#include <SDL.h>

#include <csignal>
#include <cstdlib>

namespace {
volatile std::sig_atomic_t ended = 0;
}

int main(int argc, char** argv) {
  std::signal(SIGTERM, [](int) { ended = 1; });
  std::signal(SIGINT, [](int) { ended = 1; });
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SDL_Log("%s", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare SDL2 window", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 640, 480, 0);
  if (window == nullptr) {
    SDL_Log("%s", SDL_GetError());
    return 1;
  }
  const Uint64 start = SDL_GetTicks64();
  for (Uint32 frame = 0; !ended; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) ended = 1;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, Uint8(frame), 0x40, 0x80));
    SDL_UpdateWindowSurface(window);
    const Uint64 next = start + Uint64(frame + 1) * 1000 / 24;
    const Uint64 now = SDL_GetTicks64();
    if (seconds > 0 && double(now - start) >= seconds * 1000) break;
    if (next > now) SDL_Delay(Uint32(next - now));
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
