#include "platform/controls.h"

#include <SDL.h>

#include <algorithm>

#include "platform/desktop.h"
#include "text/utf8.h"
#include "platform/window.h"

namespace kirrik {
namespace {

FontRef openFont(const FontSpec& wanted) {
  return Font::open(wanted.face, wanted.points, wanted.bold).font;
}

}  // namespace

Label::Label(const Rect& bounds, std::string text) : Control(bounds), text_(std::move(text)) {
  textChanged();
}

void Label::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  textChanged();
}

void Label::setFont(FontSpec font) {
  font_ = std::move(font);
  textChanged();
}

void Label::setForeColour(std::uint32_t bgr) {
  if (bgr == foreColour_) return;
  foreColour_ = bgr;
  textChanged();
}

void Label::setBackColour(std::uint32_t bgr) {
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
  if (autoSize_ && rendered_) resize(rendered_->width(), rendered_->height());
  invalidate();
}

void Label::paint(Canvas& canvas) const {
  const Rect& area = bounds();
  if (!transparent_) canvas.fill({0, 0, area.width, area.height}, argbFromBgr(backColour_));
  if (!rendered_) return;
  int x = 0;
  if (alignment_ == Align::kCentre) x = (area.width - rendered_->width()) / 2;
  if (alignment_ == Align::kRight) x = area.width - rendered_->width();
  canvas.draw(*rendered_, x, 0);
}

Image::Image(const Rect& bounds, PictureRef picture) : Control(bounds) {
  setPicture(std::move(picture));
}

void Image::setPicture(PictureRef picture) {
  picture_ = std::move(picture);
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
  if (window() != nullptr) caretSince_ = window()->desktop().clock().microseconds();
  invalidate();
}

void TextBox::insert(std::u32string_view characters) {
  std::u32string typed;
  for (char32_t c : characters) {
    if (c >= 32 && c != 127) typed.push_back(c);
  }
  if (maxLength_ > 0) {
    const std::size_t room = std::size_t(std::max(0, maxLength_ - int(text_.size())));
    typed.resize(std::min(room, typed.size()));
  }
  if (typed.empty()) return;
  text_.insert(std::size_t(caret_), typed);
  caret_ += int(typed.size());
  changed();
}

void TextBox::keyDown(const KeyEvent& event) {
  Control::keyDown(event);
  const int length = int(text_.size());
  switch (event.keyCode) {
    case keys::kBackspace:
      if (caret_ > 0) {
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
      if (event.shift == kCtrlKey && SDL_HasClipboardText()) {
        char* pasted = SDL_GetClipboardText();
        insert(decodeUtf8(pasted));
        SDL_free(pasted);
      }
      return;
    default:
      return;
  }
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
  const FontRef font = openFont(font_);
  if (!font) return;
  constexpr int kMargin = 2;
  const std::u32string_view all(text_);
  const int caretX = font->measure(encodeUtf8(all.substr(0, std::size_t(caret_)))).width;
  // Scroll so that the caret stays inside the box.
  const int inner = std::max(1, area.width - 2 * kMargin - 1);
  if (caretX - scroll_ > inner) scroll_ = caretX - inner;
  if (caretX < scroll_) scroll_ = caretX;
  const int top = (area.height - font->lineHeight()) / 2;
  Canvas inside = canvas.within({kMargin, 0, area.width - 2 * kMargin, area.height});
  inside.draw(*font->render(text(), argbFromBgr(foreColour_)), -scroll_, top);
  if (focused_ && caretOn_) {
    inside.fill({caretX - scroll_, top, 1, font->lineHeight()}, argbFromBgr(foreColour_));
  }
}

}  // namespace kirrik
