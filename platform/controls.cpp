/*
 * Implements the label, image and text box. Text is rendered to a Picture by the font and drawn
 * through a device-pixel view of the canvas, so on a dense display it comes from the font at the
 * device's size rather than from an enlarged logical rendering. Label renders its logical text
 * when its text, font, colour or sizing change and a dense copy on the first paint at a new scale;
 * TextBox renders on every paint and keeps a caret, a horizontal scroll and a blink phase that the
 * window drives through blinkCaret.
 */
#include "platform/controls.h"

#include <SDL.h>

#include <algorithm>

#include "platform/desktop.h"
#include "text/utf8.h"
#include "platform/window.h"

namespace kirrik {
namespace {

// The font at the size of a display of `scale` device pixels a logical one:
// text is rendered by the font for the device, never enlarged.
FontRef openFont(const FontSpec& wanted, double scale = 1) {
  // Points are scaled: an 8.25-point font opens at 16.5 points at scale 2. Callers handle a null
  // font.
  return Font::open(wanted.face, wanted.points * scale, wanted.bold).font;
}

}  // namespace

Label::Label(const Rect& bounds, std::string text) : Control(bounds), text_(std::move(text)) {
  // Renders at once, so an auto-sized label takes its size as soon as it is made.
  textChanged();
}

void Label::setText(std::string text) {
  // Equal text returns early and skips the rendering.
  if (text == text_) return;
  text_ = std::move(text);
  textChanged();
}

void Label::setFont(FontSpec font) {
  // Unlike setText, this always renders again, with no equality check.
  font_ = std::move(font);
  textChanged();
}

void Label::setForeColour(std::uint32_t bgr) {
  if (bgr == foreColour_) return;
  foreColour_ = bgr;
  textChanged();
}

void Label::setBackColour(std::uint32_t bgr) {
  // The background and transparency affect only the fill in paint, so no rendering is needed.
  backColour_ = bgr;
  invalidate();
}

void Label::setTransparent(bool transparent) {
  transparent_ = transparent;
  invalidate();
}

void Label::setAlignment(Align alignment) {
  alignment_ = alignment;
  invalidate();
}

void Label::setAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  textChanged();
}

void Label::textChanged() {
  // Without any font on the system the label simply shows no text.
  const FontRef font = openFont(font_);
  rendered_ = font ? font->render(text_, argbFromBgr(foreColour_)) : nullptr;
  // A zero scale never matches a real one, so the next dense paint renders again.
  renderedDense_ = nullptr;
  renderedScale_ = 0;
  // The size comes from the logical rendering, so bounds stay in logical pixels; resize recomposes
  // only if the size differs.
  if (autoSize_ && rendered_) resize(rendered_->width(), rendered_->height());
  invalidate();
}

void Label::paint(Canvas& canvas) const {
  const Rect& area = bounds();
  if (!transparent_) canvas.fill({0, 0, area.width, area.height}, argbFromBgr(backColour_));
  if (!rendered_) return;
  // The bounds stay logical (and follow the logical text when sized to it);
  // the text is the font's own at the device's size, placed in device pixels.
  const double scale = canvas.scale();
  // At scale 1 the logical rendering serves as is; the dense one is made again only when the scale
  // differs from the cached one, such as going from 1.5 to 2.
  if (scale != 1 && renderedScale_ != scale) {
    const FontRef font = openFont(font_, scale);
    renderedDense_ = font ? font->render(text_, argbFromBgr(foreColour_)) : nullptr;
    renderedScale_ = scale;
  }
  const PictureRef& text = scale == 1 ? rendered_ : renderedDense_;
  if (!text) return;
  // The area in device pixels: at scale 2 a label 40 pixels wide is 80 device pixels, and centred
  // text 50 pixels wide starts 15 pixels in.
  const Rect box = canvas.toDevice({0, 0, area.width, area.height});
  int x = box.x;
  if (alignment_ == Align::kCentre) x += (box.width - text->width()) / 2;
  if (alignment_ == Align::kRight) x += box.width - text->width();
  canvas.atDevicePixels().draw(*text, x, box.y);
}

Image::Image(const Rect& bounds, PictureRef picture) : Control(bounds) {
  setPicture(std::move(picture));
}

void Image::setPicture(PictureRef picture) {
  picture_ = std::move(picture);
  // A null picture keeps the current bounds.
  if (picture_) resize(picture_->width(), picture_->height());
  invalidate();
}

void Image::paint(Canvas& canvas) const {
  if (picture_) canvas.draw(*picture_, 0, 0);
}

TextBox::TextBox(const Rect& bounds) : Control(bounds) {}

std::string TextBox::text() const { return encodeUtf8(text_); }

void TextBox::setText(std::string_view utf8) {
  text_ = decodeUtf8(utf8);
  // Neither insert's character filter nor the maximum length applies here.
  caret_ = int(text_.size());
  changed();
}

void TextBox::setCaret(int position) {
  caret_ = std::clamp(position, 0, int(text_.size()));
  restartCaret();
}

void TextBox::setFont(FontSpec font) {
  font_ = std::move(font);
  invalidate();
}

void TextBox::setForeColour(std::uint32_t bgr) {
  foreColour_ = bgr;
  invalidate();
}

void TextBox::setBackColour(std::uint32_t bgr) {
  backColour_ = bgr;
  invalidate();
}

void TextBox::changed() {
  restartCaret();
  if (onChange) onChange();
}

void TextBox::restartCaret() {
  caretOn_ = true;
  // The clock is reached through the window, so outside one the caret start time stays as it was.
  if (window() != nullptr) caretSince_ = window()->desktop().clock().microseconds();
  invalidate();
}

void TextBox::insert(std::u32string_view characters) {
  std::u32string typed;
  for (char32_t c : characters) {
    // Characters below 32 and DEL are dropped, so a pasted newline or tab never enters the
    // one-line text.
    if (c >= 32 && c != 127) typed.push_back(c);
  }
  if (maxLength_ > 0) {
    // Room is zero when the text already holds the maximum or more (setText can pass it): with a
    // maximum of 10, a length of 8 and a paste of 5 characters, 2 are kept.
    const std::size_t room = std::size_t(std::max(0, maxLength_ - int(text_.size())));
    typed.resize(std::min(room, typed.size()));
  }
  if (typed.empty()) return;
  text_.insert(std::size_t(caret_), typed);
  caret_ += int(typed.size());
  changed();
}

void TextBox::keyDown(const KeyEvent& event) {
  // The owner's event is raised before the edit.
  Control::keyDown(event);
  const int length = int(text_.size());
  switch (event.keyCode) {
    case keys::kBackspace:
      if (caret_ > 0) {
        // The pre-decrement deletes the character before the caret and moves the caret onto its
        // place.
        text_.erase(std::size_t(--caret_), 1);
        changed();
      }
      return;
    case keys::kDelete:
      if (caret_ < length) {
        text_.erase(std::size_t(caret_), 1);
        changed();
      }
      return;
    case keys::kLeft:
      caret_ = std::max(0, caret_ - 1);
      break;
    case keys::kRight:
      caret_ = std::min(length, caret_ + 1);
      break;
    case keys::kHome:
      caret_ = 0;
      break;
    case keys::kEnd:
      caret_ = length;
      break;
    case 'V':
      // Only Ctrl alone as the modifier pastes; SDL's clipboard buffer is released with SDL_free.
      if (event.shift == kCtrlKey && SDL_HasClipboardText()) {
        char* pasted = SDL_GetClipboardText();
        insert(decodeUtf8(pasted));
        SDL_free(pasted);
      }
      return;
    default:
      return;
  }
  // Only caret moves reach this line; edits already restarted the caret through changed.
  restartCaret();
}

void TextBox::keyPress(char32_t character) {
  Control::keyPress(character);
  insert(std::u32string_view(&character, 1));
}

void TextBox::focusChanged(bool hasFocus) {
  focused_ = hasFocus;
  restartCaret();
}

void TextBox::blinkCaret(std::uint64_t nowUs, std::uint64_t* nextUs) {
  constexpr std::uint64_t kBlinkUs = 530000;
  // Counts 530 ms phases since the caret last moved, and even phases show it: 1.2 s later is phase
  // 2, shown. The std::min makes a start after nowUs phase 0 instead of underflowing.
  const std::uint64_t phase = (nowUs - std::min(nowUs, caretSince_)) / kBlinkUs;
  const bool on = phase % 2 == 0;
  if (on != caretOn_) {
    caretOn_ = on;
    invalidate();
  }
  *nextUs = std::min(*nextUs, caretSince_ + (phase + 1) * kBlinkUs);
}

void TextBox::paint(Canvas& canvas) const {
  const Rect& area = bounds();
  canvas.fill({0, 0, area.width, area.height}, argbFromBgr(backColour_));
  // The text and the caret are laid out in device pixels, with the font at
  // the device's size.
  const double scale = canvas.scale();
  const FontRef font = openFont(font_, scale);
  if (!font) return;
  constexpr int kMargin = 2;
  const Rect inner = {kMargin, 0, area.width - 2 * kMargin, area.height};
  Canvas inside = canvas.within(inner);
  const Rect box = inside.toDevice({0, 0, inner.width, inner.height});
  const std::u32string_view all(text_);
  // The device width of the text before the caret.
  const int caretX = font->measure(encodeUtf8(all.substr(0, std::size_t(caret_)))).width;
  // One device pixel, or the whole part of the scale: 2 at scale 2.5.
  const int caretWidth = std::max(1, int(scale));
  // Scroll so that the caret stays inside the box.
  const int room = std::max(1, box.width - caretWidth);
  // With room 100 and the caret at 130, the scroll becomes 30, so the caret sits at the right
  // edge.
  if (caretX - scroll_ > room) scroll_ = caretX - room;
  if (caretX < scroll_) scroll_ = caretX;
  // Text deleted at the end scrolls back, so that no more is cut on the
  // left than the box needs: a text that fits shows whole.
  const int textWidth = font->measure(text()).width;
  // Text 80 pixels wide fits in a room of 100, so the scroll goes back to 0.
  scroll_ = std::min(scroll_, std::max(0, textWidth - room));
  // The line is centred vertically in the box.
  const int top = box.y + (box.height - font->lineHeight()) / 2;
  Canvas pixels = inside.atDevicePixels();
  pixels.draw(*font->render(text(), argbFromBgr(foreColour_)), box.x - scroll_, top);
  if (focused_ && caretOn_) {
    pixels.fill({box.x + caretX - scroll_, top, caretWidth, font->lineHeight()},
                argbFromBgr(foreColour_));
  }
}

}  // namespace kirrik
