#pragma once
// One sitting at the real program: its own X server, a sandbox with a copy of
// the program's folder, and the things a player looks at and does, in the
// game window's own coordinates.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/picture.h"
#include "rules/board.h"
#include "scores/record_file.h"
#include "tests/e2e/artefacts.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/screen_reader.h"
#include "tests/e2e/x_server.h"

namespace kirrik::e2e {

using namespace std::chrono_literals;

// Limits for a slow, loaded machine: they end a test that hangs, they are
// never how long a test waits when all goes well.
inline constexpr std::chrono::milliseconds kStartLimit = 90s;
inline constexpr std::chrono::milliseconds kStepLimit = 45s;

// The source tree's files the tests compare the screen with.
std::filesystem::path sourceFile(const std::string& relative);

// Places in the game window (client area pixels) of what the tests click.
struct Spot {
  int x;
  int y;
};
// Buttons: the name of their pictures and their place in the window.
struct Button {
  const char* name;
  Rect place;
};
inline constexpr Spot kCoverMiddle{249, 150};  // on the cover panel, away from the name box
inline constexpr Button kCloseButton{"close", {618, 3, 21, 21}};
inline constexpr Button kExitYes{"yes", {70, 337, 89, 52}};
inline constexpr Button kNameOk{"ok", {310, 392, 40, 40}};
// The inside of the name box (at 104, 398, 194 x 29) and its background.
inline constexpr Rect kNameBox{108, 402, 186, 21};
inline constexpr std::uint32_t kNameBoxColour = 0xF9F9F9;
inline constexpr Spot kAway{560, 250};  // on the side panel's counts: no control takes it
// The title screen's ranked game button and exit button: their pictures and
// places, by the settings file.
inline constexpr Button kTitleRanked{"but1", {228, 368, 184, 58}};
inline constexpr Button kTitleExit{"but2", {426, 368, 184, 58}};

// The four pictures that cover the board, at (23, 23), 452 x 437.
inline constexpr Rect kPanel{23, 23, 452, 437};

class GameSession {
 public:
  // A new X server and sandbox; the program is copied into the sandbox.
  // At a `scale` of 2 or more the server's screen is large (1920 x 1440 at
  // least) and the program shows its windows that many times their size:
  // places in the window stay the logical ones, clicks land on the middle
  // of their scaled pixel, and every shot is read back at the logical size
  // as the average of each block.
  explicit GameSession(int scale = 1);

  XServer& server() { return *server_; }
  const Sandbox& sandbox() const { return sandbox_; }
  Artefacts& artefacts() { return artefacts_; }
  const std::filesystem::path& program() const { return program_; }
  const BoardReader& reader() const { return reader_; }
  // The record file of the copied program, which keeps it beside itself.
  std::filesystem::path recordFile() const { return sandbox_.programFolder() / "mirvak.src"; }
  std::filesystem::path outputFile() const { return artefacts_.folder() / "program-output.txt"; }

  // Starts `executable` (the copy by default) with the sandbox's environment
  // from its work folder; each of `changes` ("NAME=value") replaces the
  // entry of its name, or is added.
  std::unique_ptr<ProgramProcess> start(const std::filesystem::path& executable = {},
                                        const std::vector<std::string>& changes = {});

  // Waits until the process shows exactly one window and returns its place.
  std::optional<Rect> waitForWindow(ProgramProcess& process,
                                    std::chrono::milliseconds limit = kStartLimit);
  // The window of the process as it stands now, if it shows one.
  std::optional<Rect> windowOf(ProgramProcess& process);

  // A shot of the window at `place`, remembered for the artefacts, once a
  // minimised window has been shown again.
  Shot shoot(Rect place, const std::string& label);

  // How far the shot shows a picture of data/media (or the game window's
  // background over the part that no control covers).
  double showsMedia(const Shot& window, const std::string& name, Rect area);
  bool isGameWindow(const Shot& window);
  // The title screen: its frame picture along the bottom edge (drawn on
  // 16-bit surfaces, which the tolerance of likeness absorbs).
  bool isTitle(const Shot& window);

  // Waits for the program's first window and, when it is the title screen,
  // checks that it animates and takes the ranked game button; the game
  // window's place, or nothing after the limit. `sawTitle` tells whether a
  // title screen came first.
  std::optional<Rect> reachGameWindow(ProgramProcess& process, bool* sawTitle = nullptr);

  // Starts `executable`, waits for its title screen, leaves by the exit
  // button and waits for the end: what every installed copy must do. Empty
  // when the program ended with status 0, otherwise what went wrong.
  std::string startAndLeaveByTheTitle(const std::filesystem::path& executable);

  // Plays the window manager and the player for a minimise (Space asks for
  // one): a window that asked to be iconified is hidden, as a window manager
  // does, then shown again and given the focus, as a player does from the
  // task bar. Every shot does this first, so a minimised window never stops
  // a wait. `restores` counts the windows brought back so far.
  void restoreMinimised();
  int restores() const { return restores_; }

  void click(Rect place, Spot spot, int button = 1) {
    server_->click(screenX(place, spot.x), screenY(place, spot.y), button);
  }
  int scale() const { return scale_; }
  void clickCell(Rect place, int index);
  // Moves the pointer onto a push button, waits until the button shows the
  // picture of the pointer over it (so it is there and the window takes
  // input: a click during a reveal would go to the panel beneath), then
  // clicks it. False when the button never answered.
  bool clickButton(Rect place, const Button& button);
  // The same for a title button, which fades in under the pointer until it
  // shows its picture (data/title) whole.
  bool clickTitleButton(Rect place, const Button& button);

  // Waits until the board stands still and takes clicks: it equals
  // `expected` (any board when none is given), and the cell of the move
  // chooseMove picks, to which the pointer is moved, shows its hover picture.
  // The program draws that only once the deal or move before has ended (a
  // sequence holds back every event until it returns), so the next click
  // reaches the cell. Nothing after the limit, with the last board read or
  // why none was in `why`.
  struct Ready {
    Board board;
    int move;
  };
  std::optional<Ready> waitUntilReady(Rect place, const std::optional<Board>& expected,
                                      std::string* why);

  // Makes the game window's panel show a picture of data/media: waits until
  // at least `share` of the panel matches it.
  bool waitForPanel(Rect place, const std::string& picture, double share = 0.8);

  // The record file as the reader sees it, and whether it read every field.
  struct RecordRead {
    ScoreRecord record;
    bool whole = false;
  };
  RecordRead readRecord() const;

  std::string output() const;

 private:
  const Picture& media(const std::string& name);
  // Moves the pointer to the middle of `area` until `answers` holds for a
  // shot taken after the move, then clicks there.
  bool pointAndClick(Rect place, Rect area, const std::function<bool(const Shot&)>& answers,
                     const std::string& label);

  // The screen pixel of a logical place in the window: the middle of its
  // block at a scale above 1.
  int screenX(Rect place, int x) const { return place.x + x * scale_ + scale_ / 2; }
  int screenY(Rect place, int y) const { return place.y + y * scale_ + scale_ / 2; }

  int scale_;
  Artefacts artefacts_;
  std::unique_ptr<XServer> server_;
  Sandbox sandbox_;
  std::filesystem::path program_;
  BoardReader reader_;
  std::map<std::string, PictureRef> media_;
  int restores_ = 0;
};

// The move a careful player makes: the largest group, else a bomb; nothing
// when no move is left.
std::optional<int> chooseMove(const Board& board);

}  // namespace kirrik::e2e
