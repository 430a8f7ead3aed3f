/*
 * Fakes of the view, sound, clock, random source and high scores, each writing its calls as text
 * to the log the rig shares, plus board builders for the tests. The view also keeps the board at
 * each showA and the last caption of each label, and the clock sums its waits.
 */
#include "tests/rules/fakes.h"

#include <vector>

namespace kirrik::testing {

// Keeps entries in log order; the break stops an entry that matches two prefixes from being kept
// twice.
Log only(const Log& log, std::initializer_list<std::string_view> prefixes) {
  Log kept;
  for (const std::string& entry : log) {
    for (const std::string_view prefix : prefixes) {
      if (entry.starts_with(prefix)) {
        kept.push_back(entry);
        break;
      }
    }
  }
  return kept;
}

void RecordingView::showA() {
  // The view holds a reference to the state, so this copies the board as it stands at the moment
  // of the redraw.
  redrawn.push_back(state_.board);
  log_.push_back("showA");
}

void RecordingView::setCellsEnabled(bool enabled) {
  log_.push_back(enabled ? "cells on" : "cells off");
}

void RecordingView::showCellPicture(int cell, CellPicture picture, int16_t code) {
  // Indexed by the picture's enum value, which has to fall in 0 to 2.
  static const char* const kNames[] = {"normal", "hover", "shine"};
  log_.push_back("cell " + std::to_string(cell) + " " + kNames[static_cast<int>(picture)] + " " +
                 std::to_string(code));
}

void RecordingView::setEmblemVisible(int16_t code, bool visible) {
  log_.push_back("emblem " + std::to_string(code) + (visible ? " on" : " off"));
}

void RecordingView::setColourCount(int index, const std::string& caption) {
  captions[index] = caption;
  log_.push_back("label " + std::to_string(index) + " " + caption);
}

void RecordingView::hideCover() { log_.push_back("cover hidden"); }

Sequence RecordingView::revealCover(CoverPicture picture) {
  static const char* const kNames[] = {"youwin", "gameover", "congratulation"};
  log_.push_back(std::string("reveal ") + kNames[static_cast<int>(picture)]);
  return {};
}

void RecordingView::setCoverEnabled(bool enabled) {
  log_.push_back(enabled ? "cover on" : "cover off");
}

void RecordingView::setCoverDefaultPointer() { log_.push_back("cover pointer"); }
void RecordingView::showNameEntry() { log_.push_back("name entry shown"); }
void RecordingView::dismissNameEntry() { log_.push_back("name entry dismissed"); }
void RecordingView::hideRanking() { log_.push_back("ranking hidden"); }

void RecordingView::setTwinkleTimer(bool on) { log_.push_back(on ? "twinkle on" : "twinkle off"); }

void RecordingView::setTwinkleInterval(int milliseconds) {
  log_.push_back("twinkle every " + std::to_string(milliseconds));
}

void RecordingSound::PlayEffect(int16_t slot) { log_.push_back("effect " + std::to_string(slot)); }
void RecordingSound::PlayMusic(int16_t track) { log_.push_back("music " + std::to_string(track)); }

void LoggingWaitClock::wait(int milliseconds) {
  waited += milliseconds;
  log_.push_back("wait " + std::to_string(milliseconds));
}

double ScriptedRandom::uniform() {
  // Queued draws are used up first; once the queue is empty the seeded fallback carries on.
  if (queued.empty()) return fallback_.uniform();
  const double r = queued.front();
  queued.pop_front();
  return r;
}

HighScoreOutcome FakeHighScores::zgF(int64_t displayValue, bool modeFlag) {
  log_.push_back("zgF " + std::to_string(displayValue) + (modeFlag ? " unranked" : " ranked"));
  return outcome;
}

Board boardOf(std::initializer_list<std::string_view> rowsTopFirst) {
  Board board{};
  // The first string is the top row: with three strings it fills row 2, then 1, then 0.
  int row = static_cast<int>(rowsTopFirst.size()) - 1;
  for (const std::string_view text : rowsTopFirst) {
    // Cells past boardSide are ignored; any character other than '.' is stored as its digit value.
    for (size_t c = 0; c < text.size() && c < boardSide; ++c) {
      board[row][c] = text[c] == '.' ? cellEmpty : static_cast<int16_t>(text[c] - '0');
    }
    --row;
  }
  return board;
}

Board noMoveBoard() {
  Board board{};
  for (int r = 0; r <= boardMax; ++r) {
    // A checkerboard of 1s and 2s: edge neighbours differ in r + c by one, so they never match.
    for (int c = 0; c <= boardMax; ++c) board[r][c] = static_cast<int16_t>((r + c) % 2 + 1);
  }
  return board;
}

double drawFor(int16_t code, bool unranked) {
  // The half puts the draw in the middle of its slot: a ranked bomb gets 12.5 / 17, seventeen
  // times that floors to 12, and v = 17 - 12 = 5.
  const int range = unranked ? 9 : 17;
  // v = range - floor(range * r) gives the code itself for v = code.
  return (range - code + 0.5) / range;
}

}  // namespace kirrik::testing
