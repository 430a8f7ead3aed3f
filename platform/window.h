#pragma once
// A top-level window: the surface its controls lie on, and the place where
// mouse, keys, focus, capture, pointers, timers and painting come together.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control.h"
#include "platform/frame_copy.h"
#include "platform/timer.h"

struct SDL_Surface;
struct SDL_Window;

namespace kirrik {

class Desktop;

// Where a picture of `width` x `height` logical pixels goes in a window of
// `windowWidth` x `windowHeight` window pixels: the largest rectangle of its
// shape that fits, centred (bars on two sides, or none), and the window
// pixels per logical pixel there.
struct PictureFit {
  double scale = 1;
  Rect area;
};
PictureFit fitPicture(int width, int height, int windowWidth, int windowHeight);

class Window : public Container {
 public:
  // A hidden window with a client area of width x height logical pixels
  // (shown `scale` times larger, see Desktop, or at the size the desktop's
  // placement remembers), centred on the screen, white. The player may size
  // it: the picture is scaled to fit, with bars beside it in the window's
  // background colour. Without a frame it has no title bar and no system
  // buttons, and its edges are resize handles.
  Window(Desktop& desktop, int width, int height, bool framed = true);
  ~Window() override;

  Desktop& desktop() const { return desktop_; }

  // Window pixels per logical pixel inside the picture area.
  double scale() const { return fit().scale; }
  // Where the logical picture lies, in window pixels: the largest
  // rectangle of its shape that fits the window, centred.
  Rect pictureArea() const { return fit().area; }
  // The logical point under window pixel (x, y), exactly as the picture is
  // stretched there: (p - area's origin) * logical size / area's size.
  // False in the bars.
  bool toLogical(int x, int y, float* logicalX, float* logicalY) const;
  // A window pixel that maps back to the logical point (x, y), in its
  // logical pixel: the first one there, or the one of a fraction at
  // scales of 2 and more.
  void toWindow(float x, float y, int* windowX, int* windowY) const;

  // The line, `width` logical pixels wide and of colour 0x00BBGGRR, that
  // the window's picture draws along its own edges, as a frame. With bars
  // beside the picture it belongs at the window's outer edges: it is drawn
  // there, and where the picture meets a bar its own line gives way to the
  // bars' colour.
  void setFrameLine(std::uint32_t bgr, int width);

  // Desktop fullscreen, or back to the window's size. F11 and Alt+Enter
  // toggle it before any handler of the window sees the key.
  void setFullscreen(bool on);
  bool fullscreen() const;

  void setCaption(std::string_view utf8);
  const std::string& caption() const { return caption_; }
  void setIcon(const Picture& picture);

  // Showing composes the window first, so that it never appears blank;
  // a window drawn by the program is shown with nothing of its own.
  void show();
  void hide();
  bool isShown() const { return shown_; }
  bool isOpen() const { return sdlWindow_ != nullptr; }
  // The window system's number for the window; 0 once closed.
  std::uint32_t systemId() const;

  // The state the window system reports. Minimising only asks: the window
  // counts as minimised once the system says it is (a window manager may
  // ignore the request, and without one nothing carries it out), and until
  // then it goes on drawing. Restoring counts at once. Either change raises
  // onStateChange.
  WindowState state() const { return state_; }
  void minimise();
  void restore();
  // A shown window comes to the front, restored if it is minimised.
  void comeForward();
  // A minimise was asked for and the system has not answered it yet.
  bool minimiseRequested() const { return minimiseRequested_; }

  // Asks onUnload whether the window may close; unless it cancels, the
  // window closes for good (its timers stop, it takes no more events).
  // Returns whether it closed. A close request from the window system (the
  // frame's close button, the task bar, the session ending) does the same.
  bool unload();

  // With key preview the window's own key handlers see every key before
  // the control with the focus, which still receives it.
  void setKeyPreview(bool preview) { keyPreview_ = preview; }

  Control* focus() const { return focus_; }
  // Moves the keyboard focus; null clears it. A control that cannot take it
  // (hidden, disabled, inside a hidden or disabled container, or not a text
  // box) leaves it where it is.
  void setFocus(Control* control);

  // While a control holds the capture every mouse event goes to it, also
  // outside it. A press gives the control under the pointer the capture
  // until the last button is released; setCapture keeps it until
  // releaseCapture. A control shown above the holder takes the capture
  // away, so that nothing covered keeps the mouse: the former holder hears
  // it through mouseLeave.
  Control* capture() const { return capture_; }
  void setCapture(Control& control);
  void releaseCapture();

  // When on, a left press on the window's own surface (where no enabled
  // control takes the mouse) lets the window system move the window, as its
  // title bar would.
  void setDragBySurface(bool drag);
  bool dragsAt(int x, int y) const;

  // The edges and corners by which a frameless window is sized.
  enum class Edge { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kTop, kBottom, kLeft, kRight };
  // The edge at window pixel (x, y), if any, over which the pointer shows
  // the system's double arrow: a band of at least 8 logical
  // pixels along each edge of a frameless window outside fullscreen, where
  // no push button or other control with a window of its own lies (the
  // close button near a corner stays a button).
  std::optional<Edge> resizeEdgeAt(int x, int y);

  // The control that takes the mouse at (x, y): the topmost shown control
  // there, passing through disabled ones to their container; the window
  // itself where there is none.
  Control* controlAt(int x, int y);
  // The pointer shown at (x, y): the control's own, else its kind's, else
  // the system's (null).
  CursorRef cursorAt(int x, int y);
  // The pointer last put up for this window.
  const CursorRef& currentCursor() const { return currentCursor_; }

  // A timer of this window, owned by it.
  Timer& addTimer(std::uint32_t interval = 0, bool enabled = false);

  // Composes the window and puts it on the screen before returning. When
  // all that changed since the last composition lies within some controls'
  // own areas (new pictures), that part alone is composed and put up.
  void repaintNow();
  // Draws straight onto what is on the screen, clipped to the visible part
  // of `control`, with the control's top-left as origin. What is drawn
  // shows at the next present() and lasts until the window is composed
  // again.
  Canvas drawOver(const Control& control);
  // Puts the drawn frame on the screen. After drawOver, the controls that
  // lie above that control are painted over the drawing first, so that it
  // shows only where the z-order lets it through.
  void present();
  // Puts a program's own frame on the screen, stretched to the picture
  // area (each pixel repeated at a whole ratio, interpolated between),
  // converted straight into the screen's pixels. It shows until the window
  // is composed again (a request to show the contents again keeps it).
  // Where the screen still shows the frame put up before, only the parts
  // that differ from it are converted and put up.
  void showFrame(const FramePixels& frame);
  // A window whose every frame the program draws and puts up with showFrame
  // (the title's engine), starting right after show(): it is never composed,
  // so it keeps no composition buffer.
  void setDrawnByProgram(bool drawn) { drawnByProgram_ = drawn; }

  // Paints every shown control onto `canvas` as a composition does, at the
  // canvas's own scale (for pictures of the window at any scale).
  void paintInto(const Canvas& canvas);

  // The scale the window's controls are drawn at: the window's scale to the
  // nearest half (halves up), at least 1. A new scale makes every picture
  // drawn anew from its twin, which takes a tenth of a second, so a window
  // being sized by the player is not drawn afresh at each step of the drag;
  // the presenting stretches the buffer to the picture area.
  double composedScale() const;
  // The size of the composition buffer: the logical size at composedScale(),
  // round(width * s) x round(height * s), which is the picture area's size
  // whenever the window's scale is a multiple of a half, so that the buffer then goes on
  // the screen pixel for pixel. The window's controls are drawn at these
  // device pixels, through canvases of that scale.
  Rect composedSize() const;

  // Reads the screen back at logical (x, y): 0x00RRGGBB, the window pixel
  // under the logical pixel's centre.
  std::uint32_t screenPixel(int x, int y) const;
  // The screen as a picture of the logical size, sampled so.
  PictureRef screenPicture() const;
  // The window's own pixels at (x, y) of the picture area, and all of them.
  std::uint32_t screenDevicePixel(int x, int y) const;
  PictureRef screenDevicePicture() const;

  std::function<void(bool& cancel)> onUnload;
  std::function<void(WindowState)> onStateChange;
  // Before every composition of the window.
  std::function<void()> onPaint;
  // A game controller's button pressed (or a held direction repeating)
  // while this window has the focus.
  std::function<void(const PadEvent&)> onPadButton;
  // The mouse wheel turned over the window: steps away from the player
  // (up) positive, towards the player negative.
  std::function<void(int steps)> onMouseWheel;

 protected:
  PointerKind pointerKind() const override { return PointerKind::kWindowSurface; }

 private:
  friend class Desktop;
  friend class Control;

  // Input, as the desktop translates it from the window system.
  // `aimedAt`, when not null, is the control that was under the pointer
  // when the event arrived; it takes the event unless a control holds the
  // capture.
  void deliverMouseButton(bool down, int button, float x, float y, int shift,
                          Control* aimedAt = nullptr);
  void deliverMouseMotion(float x, float y, int buttons, int shift, Control* aimedAt = nullptr);
  void deliverKey(bool down, int keyCode, int shift);
  void deliverText(std::u32string_view characters);
  void deliverState(WindowState state);
  void deliverCloseRequest() { unload(); }
  void deliverExposed();
  // The window's size changed (the player, the window manager, fullscreen).
  void deliverResized();
  // The frame line at the window's edges, over what the bars and the
  // picture put there (setFrameLine).
  void paintFrameLine(SDL_Surface* screen, const Rect& area);
  // Carries out a fullscreen request that no window manager answered.
  void coverScreenUnanswered();
  // F11 and Alt+Enter: true when the key was taken for fullscreen.
  bool takeFullscreenKey(bool down, int keyCode, int shift);
  PictureFit fit() const;

  void markDirty() { dirty_ = true; }
  // Only `area` (window coordinates) needs composing again.
  void markDirty(const Rect& area);
  bool needsComposing() const { return dirty_ || !dirtyArea_.empty(); }
  void composeIfDirty();
  void compose();
  // Composes `area` alone: every control that reaches into it, in paint
  // order, clipped to it; the rest of the buffer stays as it was.
  void composeArea(const Rect& area);
  // Puts `area` (device pixels) of the composition buffer on the screen.
  void presentArea(const Rect& area);
  // Puts a frame of any size on the screen, stretched to the picture area
  // (showFrame's and present's work).
  void putOnScreen(const FramePixels& frame);
  // The composition buffer, made (white) when first needed and whenever the
  // window's scale changes its size.
  std::uint32_t* frame();
  // A canvas on the whole composition buffer, at the window's scale.
  Canvas composedCanvas();
  // Fires the due timers and blinks the caret; returns the clock time in
  // microseconds of the next thing due (UINT64_MAX for none).
  std::uint64_t runDue(std::uint64_t nowUs);
  void updateCursor(float x, float y);
  CursorRef cursorOf(Control* control) const;
  // The control under (x, y), given in the coordinates of `control`'s
  // container. `blocked` says that the point lies on a disabled control, so
  // that the container takes the mouse itself.
  static Control* hit(Control& control, int x, int y, bool* blocked);
  void controlHidden(Control& control);
  void controlShown(Control& control);
  // Calls visit(control, canvas) for every shown control in the order in
  // which the window composes them, bottom first, each with its canvas on
  // the window's pixels (origin its top-left, clip its visible part).
  void inPaintOrder(const std::function<void(const Control&, Canvas&)>& visit);
  // The same, with every canvas clipped to `area`.
  void inPaintOrder(const std::function<void(const Control&, Canvas&)>& visit, const Rect& area);
  // The same on any canvas.
  void inPaintOrder(const std::function<void(const Control&, Canvas&)>& visit, const Canvas& canvas);
  // Whether `upper` is composed after `lower` and all that `lower` holds.
  bool composedAbove(const Control& upper, const Control& lower);
  Control* pointerHolder(float x, float y, Control* aimedAt = nullptr);
  MouseEvent relative(const Control& control, int button, int shift, float x, float y) const;
  void destroy();

  Desktop& desktop_;
  SDL_Window* sdlWindow_ = nullptr;
  std::string caption_;
  std::vector<std::uint32_t> frame_;  // the composed window, frameSize_, or empty
  Rect frameSize_;
  // The last frame put up by showFrame, so that the next one puts up only
  // what it changes, and where the screen shows it whole: the window
  // surface, its size and the picture area; nothing once anything else has
  // been put up.
  struct FramePlace {
    const void* screen = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
    Rect area;
    bool operator==(const FramePlace&) const = default;
  };
  FrameChanges shownFrame_;
  FramePlace shownFrameAt_;
  bool drawnByProgram_ = false;
  std::vector<std::unique_ptr<Timer>> timers_;
  bool shown_ = false;
  bool dirty_ = true;       // the whole window needs composing
  Rect dirtyArea_;           // else the part of it that does, or empty
  // The buffer holds a whole composition and the screen shows it (no
  // drawOver or showFrame since), so that a part can be composed again alone.
  bool composedWhole_ = false;
  bool keyPreview_ = false;
  bool dragBySurface_ = false;
  std::uint32_t frameLineColour_ = 0;  // 0x00BBGGRR
  int frameLineWidth_ = 0;             // logical pixels; 0 for none
  // The size the window has, or goes back to, outside fullscreen.
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  bool barsNeeded_ = true;  // the bars beside the picture area need painting
  int fullscreenKey_ = 0;   // the key that toggled fullscreen, until it is up
  bool implicitCapture_ = false;
  WindowState state_ = WindowState::kNormal;
  bool minimiseRequested_ = false;
  const Control* drawnOver_ = nullptr;  // the control of the last drawOver
  Control* focus_ = nullptr;
  Control* capture_ = nullptr;
  Control* pressed_ = nullptr;  // the control a left press went to, for Click
  int buttonsHeld_ = 0;
  float lastX_ = 0;
  float lastY_ = 0;
  CursorRef currentCursor_;
  std::optional<Edge> pointerEdge_;  // the edge under the pointer at its last move
  bool framed_ = true;
  bool cursorApplied_ = false;
};

}  // namespace kirrik
