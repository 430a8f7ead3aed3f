#include "window/keyboard.h"

#include "rules/effect_slots.h"
#include "window/board_view.h"
#include "window/board_notice.h"
#include "window/form1.h"
#include "window/help_panel.h"
#include "window/words.h"

namespace kirrik {
namespace {

constexpr int kPlainLetterShift = kCtrlKey | kAltKey;  // a letter key counts without these
// The bonk of a bubble without a partner, when a hint finds no move.
constexpr int16_t kNoHintSlot = noPartnerEffect(1);

}  // namespace

Form1Keys::Form1Keys(Form1& form)
    : form_(form), hint_(form.window(), form.c_, form.context_.clock) {
  form.window().onKeyDown = [this](const KeyEvent& event) { keyDown(event); };
  // The pointer over a cell takes the cursor along, so that the two never
  // disagree, and the ring steps out of the way of mouse play; the cell's
  // own hover handling runs first, as before.
  form.c_.Picture1.forEach([this](int k, PictureBox& cell) {
    cell.onMouseMove = [this, k, hover = std::move(cell.onMouseMove)](const MouseEvent& event) {
      if (hover) hover(event);
      if (cursorShown_) hideCursor();
      cursorShown_ = false;
      cursor_ = k;
    };
  });
}

void Form1Keys::keyDown(const KeyEvent& event) {
  Form1Controls& c = form_.c_;
  // The help, while it shows, takes every key.
  if (form_.help_->visible()) return form_.helpKey(event.keyCode);
  // The name box takes every key; Return confirms the name as ok does.
  if (form_.window().focus() == c.Text1 && c.Text1 != nullptr) {
    if (event.keyCode == keys::kEnter) form_.okCommand();
    if (event.keyCode == keys::kF1) form_.helpCommand();
    return;
  }
  const bool ctrl = (event.shift & kCtrlKey) != 0;
  const bool plain = (event.shift & kPlainLetterShift) == 0;
  // Ctrl+Y is redo, never the screens' yes.
  const bool redoKey = ctrl && event.keyCode == 'Y';
  if (!redoKey && screenKey(event.keyCode)) return;
  switch (event.keyCode) {
    case keys::kLeft:
      return moveCursor(0, -1);
    case keys::kRight:
      return moveCursor(0, 1);
    case keys::kUp:
      return moveCursor(1, 0);
    case keys::kDown:
      return moveCursor(-1, 0);
    case keys::kEnter:
      return playCursor();
    case keys::kBackspace:
      form_.undoCommand();
      break;
    case keys::kEscape:
      form_.exitCommand();
      break;
    case keys::kF1:
      form_.helpCommand();
      break;
    case keys::kF1 + 1:  // F2
      form_.newgameCommand();
      break;
    case 'Z':
      if (ctrl && (event.shift & kShiftKey) != 0) {
        form_.redoCommand();
      } else if (ctrl) {
        form_.undoCommand();
      }
      break;
    case 'Y':
      if (ctrl) form_.redoCommand();
      break;
    case 'N':
      if (ctrl) form_.newgameCommand();
      break;
    case 'R':
      if (plain) form_.rankingCommand();
      break;
    case 'M':
      if (plain) form_.switchClicked(0);
      break;
    case 'S':
      if (plain) form_.switchClicked(1);
      break;
    case 'H':
      // A hint helps the player: only where results never enter the ranking.
      // Elsewhere the player hears that there is none, and in the ranked
      // mode reads why over the board.
      if (!plain) return;
      if (form_.state_.modeFlag && form_.state_.gameRunning && !c.Picture7->visible()) {
        hint_.show(form_.state_);
        return;
      }
      form_.sound_.PlayEffect(kNoHintSlot);
      if (!form_.state_.modeFlag) {
        form_.notice_->show(words::kNoHints, words::kNoHintsWhy, kNoHintNoticeMs);
      }
      return;
    default:
      return;
  }
  showCursorWhenIdle();
}

// On the new-game and exit screens, Y or Return confirms and N or Escape
// declines. The exit screen lies above the new-game screen.
bool Form1Keys::screenKey(int keyCode) {
  Form1Controls& c = form_.c_;
  const bool yes = keyCode == 'Y' || keyCode == keys::kEnter;
  const bool no = keyCode == 'N' || keyCode == keys::kEscape;
  if (!yes && !no) return false;
  if (c.Picture9->visible()) {
    yes ? form_.yesCommand() : form_.noCommand();
    return true;
  }
  if (c.Picture5->visible()) {
    yes ? form_.iyesCommand() : form_.inoCommand();
    return true;
  }
  return false;
}

void Form1Keys::moveCursor(int rows, int columns) {
  // The first arrow after a deal, or after the mouse, shows where the
  // cursor stands before it moves it.
  if (!cursorSeen()) return revealCursor();
  const int row = cellRow(cursor_) + rows;
  const int column = cellColumn(cursor_) + columns;
  if (insideBoard(row, column)) cursor_ = cellNumber(row, column);
  cursorShown_ = true;
  showCursor();
}

// Return acts as a click on the middle of the cursor's cell: on the cell
// itself, or on whatever panel covers it there. On the board it plays only
// a cursor the player can see: after a deal with the pointer away from the
// board, the first Return shows where the cursor stands and what it would
// take.
void Form1Keys::playCursor() {
  Control* target =
      form_.window().controlAt(cellLeft(cursor_) + kCellSize / 2, cellTop(cursor_) + kCellSize / 2);
  const bool onBoard = target == &form_.window() || target == &form_.c_.Picture1[cursor_];
  if (onBoard && !cursorSeen()) return revealCursor();
  if (target != nullptr && target->onClick) target->onClick();
  showCursorWhenIdle();
}

void Form1Keys::showCursorWhenIdle() {
  // After the move or the reveal the key started, on the board it leaves.
  form_.context_.desktop.whenIdle([this] { showCursor(); });
}

bool Form1Keys::cursorSeen() const {
  if (cursorShown_) return true;
  const int16_t code = codeAt(form_.state_.board, cursor_);
  const PictureBox& cell = form_.c_.Picture1[cursor_];
  return holdsPiece(code) && cell.visible() &&
         BoardView::showsPointer(cell.picture(), code);
}

void Form1Keys::revealCursor() {
  cursorShown_ = true;
  showCursor();
}

void Form1Keys::showCursor() {
  if (!cursorShown_ || !form_.window().isOpen()) return;
  form_.view_.showKeyCursor(cursor_);
  if (!form_.c_.Picture7->visible()) form_.view_.light().light(cursor_);
}

void Form1Keys::hideCursor() {
  form_.view_.hideKeyCursor();
  if (form_.view_.light().cell() == cursor_) form_.view_.light().clear();
}

}  // namespace kirrik
