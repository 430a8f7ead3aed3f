// The title screen's blits and one whole title frame, each beside memcpy or
// memset of the same bytes and beside SDL2's SDL_BlitSurface doing the same
// work with its RLE acceleration off and on, so that the figures of one run
// can be read as ratios. Every benchmark runs on two scenes: 0 the
// synthetic pictures of tests/engine/title_scene.h, 1 the title's own
// pictures from the data folder.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/engine/real_title_scene.h"
#include "tests/engine/title_scene.h"

namespace kirrik {
namespace {

using testing::TitleScene;

// The scene of a benchmark's first argument, or null (and the benchmark
// skipped) when the real pictures cannot be read.
const TitleScene* sceneFor(benchmark::State& state) {
  static const TitleScene synthetic = testing::makeTitleScene(20261213);
  static const RealTitleScene real = loadRealTitleScene();
  if (state.range(0) == 0) return &synthetic;
  if (!real.scene) state.SkipWithError(real.error.c_str());
  return real.scene ? &*real.scene : nullptr;
}

CGDISurface makeBackBuffer() {
  CGDISurface b;
  b.Create(642, 482);
  return b;
}

std::size_t area(const CGDISurface& p) { return std::size_t(p.Width()) * p.Height(); }

// Pixels of `p` that are not its key, and of a mask that are not clear.
std::size_t notKey(const CGDISurface& p) {
  std::size_t n = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) n += p.pixel(x, y) != p.TranColor();
  return n;
}
std::size_t notClear(const CGDISurface& mask) {
  std::size_t n = 0;
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) n += green5(mask.pixel(x, y)) != 0;
  return n;
}

// Bytes that the blits of one title frame cover: the clear, the background
// over all of the back buffer, then each picture's own area.
std::size_t coveredBytes(const TitleScene& s) {
  return 2 * (2 * 642 * 482 + area(s.top) + area(s.dunni) / 10 + area(s.name) +
              3 * area(s.button[0]) + area(s.bbrode) + area(s.ver));
}

// Bytes that one title frame writes: the back buffer once (the background,
// and the clear where the background leaves a row), then only the pixels
// that the masks do not make clear and that are not the key.
std::size_t writtenBytes(const TitleScene& s) {
  std::size_t buttons = 0;
  for (const CGDISurface& m : s.buttonM) buttons += notClear(m);
  return 2 * (642 * 482 + notClear(s.topM) + notClear(s.dunniM) / 10 + notClear(s.nameM) + buttons +
              notKey(s.bbrode) + notKey(s.ver));
}

void setBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

void memcpyBytes(benchmark::State& state, std::size_t n) {
  std::vector<char> from(n, 1), to(n);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), n);
    benchmark::ClobberMemory();
  }
  setBytes(state, n);
}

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
SDL_Surface* sdlWithAlpha(const CGDISurface& s, const CGDISurface& mask, bool rle) {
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
  SDL_SetSurfaceRLE(out, rle ? 1 : 0);
  return out;
}

SDL_Surface* sdlKeyed(const CGDISurface& s, bool rle) {
  SDL_Surface* out = sdl555(s);
  SDL_SetColorKey(out, SDL_TRUE, std::uint32_t(s.TranColor()));
  SDL_SetSurfaceRLE(out, rle ? 1 : 0);
  return out;
}

struct SdlScene {
  SdlScene(const TitleScene& s, bool rle) {
    back = SDL_CreateRGBSurfaceWithFormat(0, 642, 482, 16, SDL_PIXELFORMAT_RGB555);
    bk = sdl555(s.bk);
    top = sdlWithAlpha(s.top, s.topM, rle);
    dunni = sdlWithAlpha(s.dunni, s.dunniM, rle);
    name = sdlWithAlpha(s.name, s.nameM, rle);
    // RLE leaves out surfaces whose alpha is also modulated, as the fading
    // buttons are; SDL2 then blits them the usual way.
    for (int i = 0; i < 3; ++i) button[i] = sdlWithAlpha(s.button[i], s.buttonM[i], rle);
    bbrode = sdlKeyed(s.bbrode, rle);
    ver = sdlKeyed(s.ver, rle);
  }
  SDL_Surface *back, *bk, *top, *dunni, *name, *button[3], *bbrode, *ver;
};

// The SDL2 scene of a benchmark's arguments: the scene, then RLE off (0) or
// on (1).
SdlScene* sdlSceneFor(benchmark::State& state) {
  static SdlScene* made[2][2] = {};
  const TitleScene* scene = sceneFor(state);
  if (!scene) return nullptr;
  SdlScene*& s = made[state.range(0)][state.range(1)];
  if (!s) s = new SdlScene(*scene, state.range(1) != 0);
  return s;
}

void blitAt(SDL_Surface* src, SDL_Rect part, SDL_Surface* dst, int x, int y) {
  SDL_Rect to{x, y, part.w, part.h};
  SDL_BlitSurface(src, &part, dst, &to);
}

void bothScenes(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(1); }
void bothScenesAndRle(benchmark::internal::Benchmark* b) {
  b->ArgNames({"scene", "rle"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});
}

// ---- Whole frames ----

void BM_TitleFrame(benchmark::State& state) {
  const TitleScene* s = sceneFor(state);
  if (!s) return;
  CGDISurface back = makeBackBuffer();
  float t = 1000.0f;
  int alpha = 8;
  for (auto _ : state) {
    testing::drawTitleFrame(*s, back, t, {alpha, 32, 40 - alpha});
    t += 0.042f;
    alpha = alpha >= 32 ? 8 : alpha + 2;
    benchmark::DoNotOptimize(back.ptr());
  }
  setBytes(state, writtenBytes(*s));
}
BENCHMARK(BM_TitleFrame)->Apply(bothScenes);

void BM_MemcpyTitleFrameWrittenBytes(benchmark::State& state) {
  if (const TitleScene* s = sceneFor(state)) memcpyBytes(state, writtenBytes(*s));
}
BENCHMARK(BM_MemcpyTitleFrameWrittenBytes)->Apply(bothScenes);

void BM_MemcpyTitleFrameCoveredBytes(benchmark::State& state) {
  if (const TitleScene* s = sceneFor(state)) memcpyBytes(state, coveredBytes(*s));
}
BENCHMARK(BM_MemcpyTitleFrameCoveredBytes)->Apply(bothScenes);

void BM_SdlTitleFrame(benchmark::State& state) {
  SdlScene* s = sdlSceneFor(state);
  if (!s) return;
  const auto size = [](SDL_Surface* p) { return SDL_Rect{0, 0, p->w, p->h}; };
  const int stripFrame = s->dunni->h / 10;
  int a = 0;
  for (auto _ : state) {
    SDL_FillRect(s->back, nullptr, 0);
    blitAt(s->bk, {a, a / 2, s->bk->w - a, s->bk->h - a / 2}, s->back, 0, 0);
    blitAt(s->top, size(s->top), s->back, 0, 154);
    blitAt(s->dunni, {0, stripFrame * (a % 10), s->dunni->w, stripFrame}, s->back, 285, 229);
    blitAt(s->name, size(s->name), s->back, 120 + a % 40, 70);
    for (int i = 0; i < 3; ++i) {
      SDL_SetSurfaceAlphaMod(s->button[i], Uint8(8 * (a % 32)));
      blitAt(s->button[i], size(s->button[i]), s->back, 240, 300 + 56 * i);
    }
    blitAt(s->bbrode, size(s->bbrode), s->back, 0, 0);
    blitAt(s->ver, size(s->ver), s->back, 455, 8);
    a = (a + 1) % 200;
    benchmark::DoNotOptimize(s->back->pixels);
  }
  setBytes(state, writtenBytes(*sceneFor(state)));
}
BENCHMARK(BM_SdlTitleFrame)->Apply(bothScenesAndRle);

// ---- Single blits of the title screen ----

void BM_MemsetBackBuffer(benchmark::State& state) {
  std::vector<char> to(642 * 482 * 2);
  for (auto _ : state) {
    std::memset(to.data(), 0, to.size());
    benchmark::ClobberMemory();
  }
  setBytes(state, to.size());
}
BENCHMARK(BM_MemsetBackBuffer);

// Plain copy: the scrolled background over the whole back buffer, alone and
// after a Clear, which the copy makes unneeded.
void backgroundCopy(benchmark::State& state, bool clearFirst) {
  const TitleScene* s = sceneFor(state);
  if (!s) return;
  CGDISurface back = makeBackBuffer();
  int a = 0;
  for (auto _ : state) {
    if (clearFirst) back.Clear();
    back.FastBltClip(s->bk, -a, -a / 2, a / 2, a, s->bk.Height(), s->bk.Width());
    a = (a + 1) % 200;
    benchmark::DoNotOptimize(back.ptr());
  }
  setBytes(state, 642 * 482 * 2);
}
void BM_FastBltClipBackground(benchmark::State& state) { backgroundCopy(state, false); }
BENCHMARK(BM_FastBltClipBackground)->Apply(bothScenes);
void BM_ClearThenFastBltClipBackground(benchmark::State& state) { backgroundCopy(state, true); }
BENCHMARK(BM_ClearThenFastBltClipBackground)->Apply(bothScenes);

void BM_MemcpyBackground(benchmark::State& state) { memcpyBytes(state, 642 * 482 * 2); }
BENCHMARK(BM_MemcpyBackground);

void BM_SdlCopyBackground(benchmark::State& state) {
  SdlScene* s = sdlSceneFor(state);
  if (!s) return;
  int a = 0;
  for (auto _ : state) {
    blitAt(s->bk, {a, a / 2, s->bk->w - a, s->bk->h - a / 2}, s->back, 0, 0);
    a = (a + 1) % 200;
    benchmark::DoNotOptimize(s->back->pixels);
  }
  setBytes(state, 642 * 482 * 2);
}
BENCHMARK(BM_SdlCopyBackground)->Args({0, 0})->Args({1, 0});

// Colour-keyed copy: the 640 x 480 frame overlay, transparent inside.
void BM_BltFrameOverlay(benchmark::State& state) {
  const TitleScene* s = sceneFor(state);
  if (!s) return;
  CGDISurface back = makeBackBuffer();
  for (auto _ : state) {
    back.Blt(s->bbrode, 0, 0);
    benchmark::DoNotOptimize(back.ptr());
  }
  setBytes(state, notKey(s->bbrode) * 2);
}
BENCHMARK(BM_BltFrameOverlay)->Apply(bothScenes);

void BM_MemcpyFrameOverlayWrittenBytes(benchmark::State& state) {
  if (const TitleScene* s = sceneFor(state)) memcpyBytes(state, notKey(s->bbrode) * 2);
}
BENCHMARK(BM_MemcpyFrameOverlayWrittenBytes)->Apply(bothScenes);

void BM_SdlKeyedFrameOverlay(benchmark::State& state) {
  SdlScene* s = sdlSceneFor(state);
  if (!s) return;
  for (auto _ : state) {
    blitAt(s->bbrode, {0, 0, s->bbrode->w, s->bbrode->h}, s->back, 0, 0);
    benchmark::DoNotOptimize(s->back->pixels);
  }
  setBytes(state, notKey(sceneFor(state)->bbrode) * 2);
}
BENCHMARK(BM_SdlKeyedFrameOverlay)->Apply(bothScenesAndRle);

// Mask blends at full level: the band, the name and one bubble frame.
enum class Masked { kBand, kName, kBubble };

void oursMasked(benchmark::State& state, Masked which) {
  const TitleScene* s = sceneFor(state);
  if (!s) return;
  CGDISurface back = makeBackBuffer();
  const CGDISurface& p = which == Masked::kBand   ? s->top
                         : which == Masked::kName ? s->name
                                                  : s->dunni;
  const CGDISurface& m = which == Masked::kBand   ? s->topM
                         : which == Masked::kName ? s->nameM
                                                  : s->dunniM;
  const int h = which == Masked::kBubble ? p.Height() / 10 : p.Height();
  for (auto _ : state) {
    back.EffectBltClipAlpha(p, 100, 154, 0, 0, h, p.Width(), m, 32);
    benchmark::DoNotOptimize(back.ptr());
  }
  setBytes(state, std::size_t(p.Width()) * h * 2);
}

void sdlMasked(benchmark::State& state, Masked which) {
  SdlScene* s = sdlSceneFor(state);
  if (!s) return;
  SDL_Surface* p = which == Masked::kBand ? s->top : which == Masked::kName ? s->name : s->dunni;
  const int h = which == Masked::kBubble ? p->h / 10 : p->h;
  for (auto _ : state) {
    blitAt(p, {0, 0, p->w, h}, s->back, 100, 154);
    benchmark::DoNotOptimize(s->back->pixels);
  }
  setBytes(state, std::size_t(p->w) * h * 2);
}

void BM_EffectBltClipAlphaBand(benchmark::State& state) { oursMasked(state, Masked::kBand); }
BENCHMARK(BM_EffectBltClipAlphaBand)->Apply(bothScenes);
void BM_SdlAlphaBand(benchmark::State& state) { sdlMasked(state, Masked::kBand); }
BENCHMARK(BM_SdlAlphaBand)->Apply(bothScenesAndRle);
void BM_EffectBltClipAlphaName(benchmark::State& state) { oursMasked(state, Masked::kName); }
BENCHMARK(BM_EffectBltClipAlphaName)->Apply(bothScenes);
void BM_SdlAlphaName(benchmark::State& state) { sdlMasked(state, Masked::kName); }
BENCHMARK(BM_SdlAlphaName)->Apply(bothScenesAndRle);
void BM_EffectBltClipAlphaBubble(benchmark::State& state) { oursMasked(state, Masked::kBubble); }
BENCHMARK(BM_EffectBltClipAlphaBubble)->Apply(bothScenes);
void BM_SdlAlphaBubble(benchmark::State& state) { sdlMasked(state, Masked::kBubble); }
BENCHMARK(BM_SdlAlphaBubble)->Apply(bothScenesAndRle);

// A button at a fading level.
void BM_EffectBltClipAlphaButton(benchmark::State& state) {
  const TitleScene* s = sceneFor(state);
  if (!s) return;
  CGDISurface back = makeBackBuffer();
  const CGDISurface& p = s->button[0];
  int level = 8;
  for (auto _ : state) {
    back.EffectBltClipAlpha(p, 240, 300, 0, 0, p.Height(), p.Width(), s->buttonM[0], level);
    level = level >= 33 ? 8 : level + 1;
    benchmark::DoNotOptimize(back.ptr());
  }
  setBytes(state, area(p) * 2);
}
BENCHMARK(BM_EffectBltClipAlphaButton)->Apply(bothScenes);

void BM_SdlAlphaButton(benchmark::State& state) {
  SdlScene* s = sdlSceneFor(state);
  if (!s) return;
  SDL_Surface* p = s->button[0];
  int level = 8;
  for (auto _ : state) {
    SDL_SetSurfaceAlphaMod(p, Uint8(level * 255 / 33));
    blitAt(p, {0, 0, p->w, p->h}, s->back, 240, 300);
    level = level >= 33 ? 8 : level + 1;
    benchmark::DoNotOptimize(s->back->pixels);
  }
  setBytes(state, std::size_t(p->w) * p->h * 2);
}
BENCHMARK(BM_SdlAlphaButton)->Args({0, 0})->Args({1, 0});

}  // namespace
}  // namespace kirrik

BENCHMARK_MAIN();
