#pragma once
// The engine's needs met by the platform layer: pictures from GIF and JPEG
// files, text in the system's fonts, the monotonic clock, and a window to
// run the frame loop in and show its frames.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/engine_host.h"
#include "engine/picture_source.h"
#include "engine/text_source.h"

namespace kirrik {

class Clock;
class Control;
class Desktop;
class Timer;
class Window;

// Loads pictures through the platform's loader.
class PlatformPictureSource final : public PictureSource {
 public:
  PictureResult load(const std::string& file) override;
};

// Renders text with the platform's fonts (found through fontconfig).
class PlatformTextSource final : public TextSource {
 public:
  TextCoverage render(const FontDescription& font, int pixelHeight, std::string_view text) override;
};

class PlatformEngineClock final : public EngineClock {
 public:
  explicit PlatformEngineClock(const Clock& clock) : clock_(clock) {}
  std::int64_t nowMicroseconds() const override;

 private:
  const Clock& clock_;
};

// Runs the engine loop in `window`: each pass on a timer of the window, so
// on the desktop's one event loop (which waits on the window system while
// no frame is due), each frame converted from the 16-bit surface straight
// into the window's pixels.
class WindowEngineHost final : public EngineWindow {
 public:
  explicit WindowEngineHost(Window& window);
  int clientWidth() const override;
  int clientHeight() const override;
  // To the millisecond, and at least the timers' finest step.
  void callAfter(std::int64_t microseconds, std::function<void()> call) override;
  void present(const CGDISurface& frame) override;

 private:
  Window& window_;
  Timer& frameTimer_;
  std::function<void()> call_;
};

// Installs a PlatformPictureSource and a PlatformTextSource as the surfaces'
// loader and rasteriser for the rest of the run.
void installEngineSources();

}  // namespace kirrik
