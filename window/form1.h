#pragma once
// Form1, the game window: the board, its side panel with the commands, the
// panels over the board, the sound switches and the window's own handling.
// It owns the game state and the score record for the whole run; the rules
// (rules/) and the ranking (scores/) do the game's work through the ports
// the window implements.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "resume/game_file.h"
#include "rules/game_state.h"
#include "rules/history.h"
#include "rules/ports.h"
#include "scores/record_file.h"
#include "scores/record_keeper.h"
#include "window/push_button.h"
#include "window/board_view.h"
#include "window/game_ports.h"
#include "window/game_window_context.h"
#include "window/layout.h"
#include "window/media.h"

namespace kirrik {

class Form1Keys;
class Form1Pad;
class BoardNotice;
class HelpPanel;

class Form1 {
 public:
  // Builds the window with every control in its starting state, hidden.
  // `context` must outlive the window.
  explicit Form1(GameWindowContext& context);
  ~Form1();
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // Stores the game mode: true the unranked mode, false the ranked one.
  void ChuShiHuaGame(bool modeFlag) { kirrik::ChuShiHuaGame(state_, modeFlag); }

  // Puts a game kept from an earlier run on the board in place of the cover
  // panel, as the window is next shown (the mode is the game's own). A
  // ranked game is taken off the disk only then, once the window has
  // loaded: a window that cannot load leaves it there for the next start.
  void resumeGame(KeptGame game) { resumed_ = std::move(game); }

  // Shows the window, loading it the first time (pictures, record file,
  // switches). Returns a message naming the file when a picture of the
  // window cannot be read; the window is then not shown.
  [[nodiscard]] std::optional<std::string> show();

  // What every end keeps, once: a name still in the name box is confirmed,
  // the record saved, the game in play kept. The unload handler runs it; so
  // does the end without a display, which can draw nothing.
  void saveBeforeTheEnd();

  // The speed of the window's sequences: 1 as the game was made, 4 four
  // times as fast, with the same frames in the same order.
  void setSequenceSpeed(double speed) { sequences_.setSpeed(speed); }

  Window& window() { return *window_; }
  const GameState& state() const { return state_; }
  // For tests and tools that set up a board of their own.
  GameState& state() { return state_; }
  const ScoreRecord& record() const { return record_; }
  Form1Controls& controls() { return c_; }
  HelpPanel& help() { return *help_; }

 private:
  // Keyboard play runs the same handlers as the mouse (window/keyboard.h).
  friend class Form1Keys;
  // So does the game controller (window/pad.h).
  friend class Form1Pad;

  std::optional<std::string> load();
  void wireEvents();
  Ports ports() { return {view_, sound_, wait_, context_.random, highScores_}; }

  // The board (window/form1_board.cpp).
  void cellClicked(int k);
  void cellHovered(int k, const MouseEvent& event);
  // The pointer left cell k (moved off it, or a panel now covers it).
  void hoverLeft(int k);
  void rollUpTick();
  void twinkleTick();

  // The panels and their commands (window/form1_panels.cpp).
  void newgameCommand();
  void iyesCommand();
  void inoCommand();
  void exitCommand();  // iexit and close
  void noCommand();
  void minCommand();
  void undoCommand();
  // Plays forward the move undone last (the unranked mode).
  void redoCommand();
  void showNewgame();
  void showExit();
  // Reveals a screen, then shows its two buttons.
  Sequence revealScreen(PictureBox& screen, PictureRef picture, int rowStep, int smearStep,
                        RuloBut* yes, RuloBut* no);
  void coverClicked();
  void rankingCommand();
  void rankingClicked();
  void rankingRowTick();
  // Row `row` of the ranking, every column, in the colour 0x00BBGGRR.
  void setRankingRowColour(int row, std::uint32_t colour);
  void okCommand();
  // Writes the name box's text (or "Bomb") into the new result's entry,
  // closes the box and saves the record; nothing when no name is pending.
  void confirmPendingName();
  // The best of the mode in play: the ranking's, or Bomb Party's own.
  void showBestScore();
  // A game's result has gone through the high-score check: a result above
  // Bomb Party's best is its new best, saved at once.
  void resultChecked(bool unranked, int64_t displayValue);
  // The mode and the number of the board in play, on the side panel.
  void showStage();

  // Switches and sliders (window/form1_switches.cpp).
  void switchClicked(int index);
  void sliderPressed(int index, const MouseEvent& event);
  void sliderReleased(int index, const MouseEvent& event);
  void showSwitchPictures();
  // The record's switches and bars into the sound settings, and back.
  void takeSoundSettings();
  void keepSoundSettings();

  // The window's own handling and side commands (window/form1_frame.cpp).
  void paint();
  void stateChanged(WindowState state);
  void keyPressed(char32_t character);
  // Opens the in-window help, or closes it.
  void helpCommand();
  void closeHelp();
  // A key while the help shows (window/keyboard.h hands every key over).
  void helpKey(int keyCode);
  // The help page, help.html, in the browser.
  void openHelpPage();
  void websiteCommand();
  void nlqzpCommand();
  // Says on standard error and in a message box why a document or page did
  // not open.
  void reportOpenFailure(const std::string& what, const std::string& why);

  // Leaving (window/form1_leaving.cpp).
  void yesCommand();
  void unloading();
  // Saves the ranking and the sound settings now (window/form1_leaving.cpp);
  // `resultConfirmed` when a name was just confirmed.
  void saveRecord(bool resultConfirmed = false);
  // Says on standard error and in a message box what became of the record
  // (a box is not shown twice in a row for the same message).
  void reportRecordProblem(const std::string& caption, const std::string& message);

  // The kept game (window/form1_resume.cpp): shown when the window opens,
  // written or removed when it unloads.
  void showKeptGame(const KeptGame& game);
  void takeResumedGame();
  void keepGameAtEnd();
  // The mode's kept game in the record's folder; empty without a record.
  std::filesystem::path keptFile() const;
  // A Bomb Party game given up for a new one: its file, which stays on the
  // disk while the game is played, goes once the new game has its first
  // move (window/form1_resume.cpp).
  void dropGivenUpGame();

  GameWindowContext& context_;
  PushButtonShared buttons_;
  std::unique_ptr<Window> window_;
  Form1Controls c_;
  MediaPictures media_;
  GameState state_;
  MoveHistory history_;  // the unranked mode's moves on the board in play
  ScoreRecord record_;
  RecordKeeper keeper_;
  std::string lastRecordBox_;  // the last message about the record shown in a box
  BoardView view_;
  TableSound sound_;
  LoopWaits wait_;
  SequenceRunner sequences_;
  RecordHighScores highScores_;
  // The window's life, one stage at a time: built (hidden, nothing read),
  // loaded (its pictures and the record read; shown or hidden), ended (what
  // the end keeps has been kept).
  enum class Life { kBuilt, kLoaded, kEnded };
  Life life_ = Life::kBuilt;
  std::unique_ptr<Form1Keys> keys_;
  std::optional<KeptGame> resumed_;
  // A resumed Bomb Party game's file is still on the disk; and a new game
  // has replaced that game, so that the file goes at the first move.
  bool resumedFileKept_ = false;
  bool resumedGameGivenUp_ = false;
  int64_t partyBest_ = 0;  // Bomb Party's best result, as the score display counts
  std::unique_ptr<BoardNotice> notice_;
  std::unique_ptr<Form1Pad> pad_;
  std::unique_ptr<HelpPanel> help_;
};

}  // namespace kirrik
