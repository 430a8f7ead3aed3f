// The title screen's blits and one whole title frame, each beside memcpy or
// memset of the same bytes and beside SDL2's SDL_BlitSurface doing the same
// work, so that the figures of one run can be read as ratios.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "tests/engine/title_scene.h"

namespace kirrik {
namespace {

using testing::TitleScene;

const TitleScene& scene() {
  static const TitleScene s = testing::makeTitleScene(20261213);
  return s;
}

CGDISurface makeBackBuffer() {
  CGDISurface b;
  b.Create(642, 482);
  return b;
}

// Bytes that one title frame writes into the back buffer: the clear, the
// background over all of it, then each picture's own area.
std::size_t titleFrameBytes() {
  const TitleScene& s = scene();
  auto area = [](const CGDISurface& p) { return std::size_t(p.Width()) * p.Height() * 2; };
  return 2 * 642 * 482 * 2 + area(s.top) + 90 * 90 * 2 + area(s.name) + 3 * area(s.button[0]) +
         area(s.bbrode) + area(s.ver);
}

void setBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

// ---- Whole frames ----

void BM_TitleFrame(benchmark::State& state) {
  CGDISurface back = makeBackBuffer();
  float t = 1000.0f;
  int alpha = 8;
  for (auto _ : state) {
    testing::drawTitleFrame(scene(), back, t, {alpha, 32, 40 - alpha});
    t += 0.042f;
    alpha = alpha >= 32 ? 8 : alpha + 2;
    benchmark::DoNotOptimize(back.ptr());
  }
  setBytes(state, titleFrameBytes());
}
BENCHMARK(BM_TitleFrame);

void BM_MemcpyTitleFrameBytes(benchmark::State& state) {
  const std::size_t n = titleFrameBytes();
  std::vector<char> from(n, 1), to(n);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), n);
    benchmark::ClobberMemory();
  }
  setBytes(state, n);
}
BENCHMARK(BM_MemcpyTitleFrameBytes);

// ---- SDL2 surfaces of the same pictures ----

SDL_Surface* sdl555(const CGDISurface& s) {
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, s.Width(), s.Height(), 16, SDL_PIXELFORMAT_RGB555);
  for (int y = 0; y < s.Height(); ++y) {
    std::memcpy(static_cast<char*>(out->pixels) + y * out->pitch, s.row(y), s.Width() * 2);
  }
  return out;
}

// The picture with its mask as per-pixel alpha, the way an SDL program holds
// a picture that fades at its edges.
SDL_Surface* sdlWithAlpha(const CGDISurface& s, const CGDISurface& mask) {
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, s.Width(), s.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s.Height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < s.Width(); ++x) {
      const std::uint32_t a = widen5(green5(mask.pixel(x, y)));
      row[x] = (xrgbFromPixel(s.pixel(x, y)) & 0xFFFFFF) | a << 24;
    }
  }
  SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
  return out;
}

SDL_Surface* sdlKeyed(const CGDISurface& s) {
  SDL_Surface* out = sdl555(s);
  SDL_SetColorKey(out, SDL_TRUE, kMagenta555);
  return out;
}

struct SdlScene {
  SdlScene() {
    const TitleScene& s = scene();
    back = SDL_CreateRGBSurfaceWithFormat(0, 642, 482, 16, SDL_PIXELFORMAT_RGB555);
    bk = sdl555(s.bk);
    top = sdlWithAlpha(s.top, s.topM);
    dunni = sdlWithAlpha(s.dunni, s.dunniM);
    name = sdlWithAlpha(s.name, s.nameM);
    for (int i = 0; i < 3; ++i) button[i] = sdlWithAlpha(s.button[i], s.buttonM[i]);
    bbrode = sdlKeyed(s.bbrode);
    ver = sdlKeyed(s.ver);
  }
  SDL_Surface *back, *bk, *top, *dunni, *name, *button[3], *bbrode, *ver;
};

SdlScene& sdlScene() {
  static SdlScene s;
  return s;
}

void blitAt(SDL_Surface* src, SDL_Rect part, SDL_Surface* dst, int x, int y) {
  SDL_Rect to{x, y, part.w, part.h};
  SDL_BlitSurface(src, &part, dst, &to);
}

void BM_SdlTitleFrame(benchmark::State& state) {
  SdlScene& s = sdlScene();
  int a = 0;
  for (auto _ : state) {
    SDL_FillRect(s.back, nullptr, 0);
    blitAt(s.bk, {a, a / 2, 853 - a, 660 - a / 2}, s.back, 0, 0);
    blitAt(s.top, {0, 0, 640, 110}, s.back, 0, 154);
    blitAt(s.dunni, {0, 90 * (a % 10), 90, 90}, s.back, 285, 229);
    blitAt(s.name, {0, 0, 400, 120}, s.back, 120 + a % 40, 70);
    for (int i = 0; i < 3; ++i) {
      SDL_SetSurfaceAlphaMod(s.button[i], Uint8(8 * (a % 32)));
      blitAt(s.button[i], {0, 0, 160, 48}, s.back, 240, 300 + 56 * i);
    }
    blitAt(s.bbrode, {0, 0, 640, 480}, s.back, 0, 0);
    blitAt(s.ver, {0, 0, 180, 20}, s.back, 455, 8);
    a = (a + 1) % 200;
    benchmark::DoNotOptimize(s.back->pixels);
  }
  setBytes(state, titleFrameBytes());
}
BENCHMARK(BM_SdlTitleFrame);

// ---- Single blits of the title screen ----

// Clear of the back buffer, and memset of its bytes.
void BM_Clear(benchmark::State& state) {
  CGDISurface back = makeBackBuffer();
  for (auto _ : state) {
    back.Clear();
    benchmark::DoNotOptimize(back.ptr());
  }
  setBytes(state, 642 * 482 * 2);
}
BENCHMARK(BM_Clear);

void BM_MemsetBackBuffer(benchmark::State& state) {
  std::vector<char> to(642 * 482 * 2);
  for (auto _ : state) {
    std::memset(to.data(), 0, to.size());
    benchmark::ClobberMemory();
  }
  setBytes(state, to.size());
}
BENCHMARK(BM_MemsetBackBuffer);

// Plain copy: the scrolled background over the whole back buffer.
void BM_FastBltClipBackground(benchmark::State& state) {
  CGDISurface back = makeBackBuffer();
  int a = 0;
  for (auto _ : state) {
    back.FastBltClip(scene().bk, -a, -a / 2, a / 2, a, 660, 853);
    a = (a + 1) % 200;
    benchmark::DoNotOptimize(back.ptr());
  }
  setBytes(state, 642 * 482 * 2);
}
BENCHMARK(BM_FastBltClipBackground);

void BM_MemcpyBackground(benchmark::State& state) {
  const std::size_t n = 642 * 482 * 2;
  std::vector<char> from(n, 1), to(n);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), n);
    benchmark::ClobberMemory();
  }
  setBytes(state, n);
}
BENCHMARK(BM_MemcpyBackground);

void BM_SdlCopyBackground(benchmark::State& state) {
  SdlScene& s = sdlScene();
  int a = 0;
  for (auto _ : state) {
    blitAt(s.bk, {a, a / 2, 853 - a, 660 - a / 2}, s.back, 0, 0);
    a = (a + 1) % 200;
    benchmark::DoNotOptimize(s.back->pixels);
  }
  setBytes(state, 642 * 482 * 2);
}
BENCHMARK(BM_SdlCopyBackground);

// Colour-keyed copy: the 640 x 480 frame overlay, magenta inside.
void BM_BltFrameOverlay(benchmark::State& state) {
  CGDISurface back = makeBackBuffer();
  for (auto _ : state) {
    back.Blt(scene().bbrode, 0, 0);
    benchmark::DoNotOptimize(back.ptr());
  }
  setBytes(state, 640 * 480 * 2);
}
BENCHMARK(BM_BltFrameOverlay);

void BM_MemcpyFrameOverlay(benchmark::State& state) {
  const std::size_t n = 640 * 480 * 2;
  std::vector<char> from(n, 1), to(n);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), n);
    benchmark::ClobberMemory();
  }
  setBytes(state, n);
}
BENCHMARK(BM_MemcpyFrameOverlay);

void BM_SdlKeyedFrameOverlay(benchmark::State& state) {
  SdlScene& s = sdlScene();
  for (auto _ : state) {
    blitAt(s.bbrode, {0, 0, 640, 480}, s.back, 0, 0);
    benchmark::DoNotOptimize(s.back->pixels);
  }
  setBytes(state, 640 * 480 * 2);
}
BENCHMARK(BM_SdlKeyedFrameOverlay);

// Mask blend: the 640 x 110 band at full level, and a button at a fading
// level.
void BM_EffectBltClipAlphaBand(benchmark::State& state) {
  CGDISurface back = makeBackBuffer();
  const TitleScene& s = scene();
  for (auto _ : state) {
    back.EffectBltClipAlpha(s.top, 0, 154, 0, 0, 110, 640, s.topM, 32);
    benchmark::DoNotOptimize(back.ptr());
  }
  setBytes(state, 640 * 110 * 2);
}
BENCHMARK(BM_EffectBltClipAlphaBand);

void BM_MemcpyBand(benchmark::State& state) {
  const std::size_t n = 640 * 110 * 2;
  std::vector<char> from(n, 1), to(n);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), n);
    benchmark::ClobberMemory();
  }
  setBytes(state, n);
}
BENCHMARK(BM_MemcpyBand);

void BM_SdlAlphaBand(benchmark::State& state) {
  SdlScene& s = sdlScene();
  for (auto _ : state) {
    blitAt(s.top, {0, 0, 640, 110}, s.back, 0, 154);
    benchmark::DoNotOptimize(s.back->pixels);
  }
  setBytes(state, 640 * 110 * 2);
}
BENCHMARK(BM_SdlAlphaBand);

void BM_EffectBltClipAlphaButton(benchmark::State& state) {
  CGDISurface back = makeBackBuffer();
  const TitleScene& s = scene();
  int level = 8;
  for (auto _ : state) {
    back.EffectBltClipAlpha(s.button[0], 240, 300, 0, 0, 48, 160, s.buttonM[0], level);
    level = level >= 33 ? 8 : level + 1;
    benchmark::DoNotOptimize(back.ptr());
  }
  setBytes(state, 160 * 48 * 2);
}
BENCHMARK(BM_EffectBltClipAlphaButton);

void BM_SdlAlphaButton(benchmark::State& state) {
  SdlScene& s = sdlScene();
  int level = 8;
  for (auto _ : state) {
    SDL_SetSurfaceAlphaMod(s.button[0], Uint8(level * 255 / 33));
    blitAt(s.button[0], {0, 0, 160, 48}, s.back, 240, 300);
    level = level >= 33 ? 8 : level + 1;
    benchmark::DoNotOptimize(s.back->pixels);
  }
  setBytes(state, 160 * 48 * 2);
}
BENCHMARK(BM_SdlAlphaButton);

}  // namespace
}  // namespace kirrik

BENCHMARK_MAIN();
