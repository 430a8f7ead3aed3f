#include "app/engine_bridge.h"

#include <algorithm>

#include "engine/surface.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/timer.h"
#include "platform/font.h"
#include "platform/picture.h"
#include "platform/window.h"

namespace kirrik {

PictureResult PlatformPictureSource::load(const std::string& file) {
  const PictureLoad loaded = loadPicture(file);
  if (!loaded) return {{}, loaded.error, false};
  const Picture& p = *loaded.picture;
  return {sourcePictureFromXrgb(p.width(), p.height(), p.pixels()), "", true};
}

TextCoverage PlatformTextSource::render(const FontDescription& font, int, std::string_view text) {
  // The platform sizes fonts in points on a 96 dpi screen, which is the
  // same height as the points x 1.3 (rounded) that the surface asks for.
  const FontOpen open = Font::open(font.face, font.points, font.weight >= 600);
  if (!open) return {};
  const PictureRef line = open.font->render(text, 0xFFFFFFFF);
  if (!line) return {};
  TextCoverage out{line->width(), line->height(), {}};
  out.alpha.reserve(line->pixels().size());
  for (std::uint32_t p : line->pixels()) out.alpha.push_back(std::uint8_t(p >> 24));
  return out;
}

std::int64_t PlatformEngineClock::nowMicroseconds() const {
  return std::int64_t(clock_.microseconds());
}

WindowEngineHost::WindowEngineHost(Window& window)
    : window_(window), frameTimer_(window.addTimer()) {
  frameTimer_.onTimer = [this] {
    frameTimer_.setEnabled(false);
    const std::function<void()> call = std::move(call_);
    call_ = nullptr;
    if (call) call();
  };
}

int WindowEngineHost::clientWidth() const { return window_.bounds().width; }
int WindowEngineHost::clientHeight() const { return window_.bounds().height; }

void WindowEngineHost::callAfter(std::int64_t microseconds, std::function<void()> call) {
  frameTimer_.setEnabled(false);
  call_ = std::move(call);
  if (!call_) return;
  frameTimer_.setInterval(std::uint32_t(std::max<std::int64_t>(1, (microseconds + 999) / 1000)));
  frameTimer_.setEnabled(true);
}

void WindowEngineHost::present(const CGDISurface& frame) {
  // The back buffer is a little larger than the window (642 x 482): its
  // top-left part of the window's size is the picture, stretched to the
  // window's picture area from there.
  window_.showFrame({frame.ptr(), frame.pitch(), std::min<int>(frame.Width(), window_.bounds().width),
                     std::min<int>(frame.Height(), window_.bounds().height),
                     FramePixels::Format::kRgb555});
}

void installEngineSources() {
  static PlatformPictureSource pictures;
  static PlatformTextSource text;
  setPictureSource(&pictures);
  setTextSource(&text);
}

}  // namespace kirrik
