// The real program on Xvfb, played as a player plays it: only real X input,
// only what the screen shows.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "resume/kept_game.h"
#include "rules/scoring.h"
#include "tests/e2e/game_session.h"
#include "tools/kirrik-sim/sim.h"

namespace kirrik::e2e {
namespace {

// A ranking that every result enters first: its eight results lie below
// anything a game can score (a top score of 0 would bring in the defaults).
ScoreRecord rankingBelowEveryResult() {
  ScoreRecord record;
  for (int i = 0; i < kRankingSize; ++i) {
    record.ranking.scores[i] = -2'000'000'000;
    record.ranking.dates[i] = 46000;
    record.ranking.names[i] = "Seed";
  }
  return record;
}

// One board played with kirrik-sim beside the screen: the sim is given the
// board read after the deal and every click made on the screen.
class BoardOnTheSide {
 public:
  explicit BoardOnTheSide(const Board& dealt) : sim_(false) {
    sim_.readLine("board");
    std::string text = boardText(dealt);
    for (std::size_t start = 0; start < text.size(); start = text.find('\n', start) + 1) {
      sim_.readLine(text.substr(start, text.find('\n', start) - start));
    }
  }
  // A game kept by the program, read from its file as the program reads it.
  explicit BoardOnTheSide(const std::filesystem::path& keptGame) : sim_(false) {
    const auto answer = sim_.readLine("load " + keptGame.string());
    loaded_ = answer && !answer->error;
  }
  bool loaded() const { return loaded_; }
  // The end the click on `index` gives: "none", "cleared" or "over".
  std::string click(int index) {
    const auto answer = sim_.readLine("click " + std::to_string(cellRow(index)) + " " +
                                      std::to_string(cellColumn(index)));
    for (const char* end : {"cleared", "over"}) {
      if (answer &&
          answer->json.find(std::string("\"end\":\"") + end + "\"") != std::string::npos) {
        return end;
      }
    }
    return "none";
  }
  const GameState& state() const { return sim_.state(); }

 private:
  Simulator sim_;
  bool loaded_ = false;
};

// Deals the first board from the ready picture: the board read once it takes
// clicks, or nothing with the reason in *why.
std::optional<GameSession::Ready> dealFromTheReadyPicture(GameSession& session, Rect place,
                                                          std::string* why) {
  if (!session.waitForPanel(place, "ready.jpg", 0.9)) {
    *why = "no ready picture on the cover";
    return std::nullopt;
  }
  session.click(place, kCoverMiddle);
  return session.waitUntilReady(place, std::nullopt, why);
}

// How a player makes moves: `ready` waits until the screen shows the board
// (equal to `expected` when given) ready for the next move and returns it
// (nothing after the limit, with why in `why`); `play` plays a cell;
// `pastCover` goes on past the picture on the cover panel.
struct Player {
  std::function<std::optional<GameSession::Ready>(const std::optional<Board>& expected,
                                                  std::string* why)>
      ready;
  std::function<void(int cell)> play;
  std::function<void()> pastCover;
};

// The player with a mouse: points at the move until its cell answers, clicks.
Player mousePlayer(GameSession& session, Rect place) {
  return {[&session, place](const std::optional<Board>& expected, std::string* why) {
            return session.waitUntilReady(place, expected, why);
          },
          [&session, place](int cell) { session.clickCell(place, cell); },
          [&session, place] { session.click(place, kCoverMiddle); }};
}

// A ranked game played from the ready picture to its end with the careful
// player's moves, each board checked against the rules after every move.
struct PlayedGame {
  int32_t score = 0;
  int16_t boardsCleared = 0;
  int moves = 0;
};

// make screenshot: the metainfo's picture of a game in progress is the
// window once the board stands still after this many moves of the game.
constexpr int kScreenshotMove = 10;

void playRankedGame(GameSession& session, Rect place, const Player& player, PlayedGame* played) {
  const char* screenshotFile = std::getenv("KIRRIK_SCREENSHOT");
  bool screenshotTaken = false;
  ASSERT_TRUE(session.waitForPanel(place, "ready.jpg", 0.9));
  player.pastCover();
  for (std::string end = "cleared"; end == "cleared";) {
    std::string why;
    auto ready = player.ready(std::nullopt, &why);
    ASSERT_TRUE(ready) << "no dealt board that takes a move: " << why;
    BoardOnTheSide sim(ready->board);
    for (end = "none"; end == "none";) {
      const Board before = sim.state().board;
      const int cell = ready->move;
      end = sim.click(cell);
      player.play(cell);
      ++played->moves;
      if (end != "none") break;
      ready = player.ready(sim.state().board, &why);
      ASSERT_TRUE(ready) << "move " << played->moves << ", cell " << cell << ", from\n"
                         << boardText(before) << "the rules give\n"
                         << boardText(sim.state().board) << why;
      if (screenshotFile && !screenshotTaken && played->moves >= kScreenshotMove) {
        ASSERT_TRUE(session.shoot(place, "screenshot").savePng(screenshotFile)) << screenshotFile;
        screenshotTaken = true;
      }
    }
    played->score += sim.state().score;
    if (end == "cleared") {
      ++played->boardsCleared;
      ASSERT_TRUE(session.waitForPanel(place, "youwin.jpg"));
      player.pastCover();
    }
  }
  std::cout << played->moves << " moves, " << played->boardsCleared << " boards cleared, score "
            << played->score << '\n';
  if (screenshotFile) {
    EXPECT_TRUE(screenshotTaken) << "the game ended before its screenshot";
  }
}

// After a game whose result enters the ranking: waits for the name entry,
// types `name` with real keys into it and waits until it shows. The window
// is never minimised: a space in the name is a space.
void typeIntoTheNameEntry(GameSession& session, Rect place, ProgramProcess& program,
                          const std::string& name) {
  ASSERT_TRUE(session.waitForPanel(place, "congratulation.jpg", 0.7));
  const auto okShown = loadOrThrow(sourceFile("data/media/ok0.gif"));
  ASSERT_TRUE(waitFor(
      [&] { return likeness(session.shoot(place, "name entry"), kNameOk.place, *okShown) > 0.9; },
      kStepLimit))
      << "no name entry";
  session.server().focus(session.server().windowsOf(program.pid()).at(0).id);
  session.server().type(name);
  ASSERT_TRUE(waitFor(
      [&] { return shareOf(session.shoot(place, "name typed"), kNameBox, kNameBoxColour) < 0.9; },
      kStepLimit))
      << "the name typed does not show";
  EXPECT_EQ(session.restores(), 0) << "the space in the name minimised the window";
}

// Leaves through the close button and the exit screen's yes; the program
// must end well.
void leaveThroughClose(GameSession& session, Rect place, ProgramProcess& program) {
  ASSERT_TRUE(session.clickButton(place, kCloseButton));
  ASSERT_TRUE(session.waitForPanel(place, "areyousuretoquit.jpg"));
  ASSERT_TRUE(session.clickButton(place, kExitYes));
  const auto ending = program.waitForEnd(kStepLimit);
  ASSERT_TRUE(ending) << "the program did not end after yes";
  EXPECT_EQ(ending->exitCode, 0) << ending->describe() << '\n' << session.output();
}

TEST(Game, APlayedRankedGameEntersItsRecordAndLeavingKeepsIt) {
  GameSession session;
  ASSERT_FALSE(saveSCO(session.recordFile(), rankingBelowEveryResult()));
  const auto program = session.start();
  bool sawTitle = false;
  const auto place = session.reachGameWindow(*program, &sawTitle);
  ASSERT_TRUE(place) << session.output();
  EXPECT_TRUE(sawTitle) << "the program did not open on its title screen";

  PlayedGame played;
  ASSERT_NO_FATAL_FAILURE(playRankedGame(session, *place, mousePlayer(session, *place), &played));
  // The result enters the ranking first: the name entry comes up.
  const std::string name = "Zo\u00eb Player";
  ASSERT_NO_FATAL_FAILURE(typeIntoTheNameEntry(session, *place, *program, name));
  ASSERT_TRUE(session.clickButton(*place, kNameOk));

  // The ranking panel shows, its newest row (the first) in its colour cycle.
  ASSERT_TRUE(session.waitForPanel(*place, "ranking.jpg", 0.6));
  const Rect firstRow{119, 230, 300, 20};
  std::optional<Shot> earlier;
  EXPECT_TRUE(waitFor(
      [&] {
        Shot row = session.shoot(*place, "ranking").part(firstRow);
        const bool changed = earlier && earlier->pixels != row.pixels;
        earlier = std::move(row);
        return changed;
      },
      kStepLimit))
      << "the first row of the ranking does not change colour";

  // close, then yes: the program ends well and the file holds the result.
  ASSERT_NO_FATAL_FAILURE(leaveThroughClose(session, *place, *program));
  const auto saved = session.readRecord();
  EXPECT_TRUE(saved.whole);
  EXPECT_EQ(saved.record.ranking.names[0], name);
  EXPECT_EQ(saved.record.ranking.scores[0], displayValue(played.score, played.boardsCleared));
  EXPECT_EQ(saved.record.ranking.names[1], "Seed");
}

// On a large screen at scale 2 the game window is drawn at the screen's own
// pixels: its background is its picture of twice the size as it is, and the
// name typed is text of the font at that size, with edges finer than the
// blocks a doubled window would show. A whole ranked game plays through it
// with the mouse, read back from the average of each block.
TEST(Game, AtScaleTwoTheWindowIsDrawnAtItsOwnPixelsAndAGamePlaysThroughIt) {
  GameSession session(2);
  ASSERT_FALSE(saveSCO(session.recordFile(), rankingBelowEveryResult()));
  const auto program = session.start();
  const auto place = session.reachGameWindow(*program);
  ASSERT_TRUE(place) << session.output();
  ASSERT_EQ(place->width, 1280);
  ASSERT_EQ(place->height, 960);
  // The name on the side panel, which no control covers.
  const Rect emblem{1030, 64, 190, 64};
  const auto background = loadOrThrow(sourceFile("data/media/main@2x.jpg"));
  EXPECT_GT(likeness(session.server().screenshot(*place), emblem, *background, emblem.x, emblem.y),
            0.97)
      << "the background is not its picture of twice the size";

  PlayedGame played;
  ASSERT_NO_FATAL_FAILURE(playRankedGame(session, *place, mousePlayer(session, *place), &played));
  ASSERT_NO_FATAL_FAILURE(typeIntoTheNameEntry(session, *place, *program, "Twice"));
  const Shot box = session.server().screenshot(*place).part(
      {2 * kNameBox.x, 2 * kNameBox.y, 2 * kNameBox.width, 2 * kNameBox.height});
  // Blocks of the name box that are not one colour: a doubled window has
  // none but where the caret stands.
  int finer = 0;
  for (int y = 0; y + 1 < box.height; y += 2) {
    for (int x = 0; x + 1 < box.width; x += 2) {
      const std::uint32_t p = box.at(x, y);
      finer += box.at(x + 1, y) != p || box.at(x, y + 1) != p || box.at(x + 1, y + 1) != p;
    }
  }
  EXPECT_GT(finer, 150) << "the name is not drawn at the screen's pixels";
  ASSERT_TRUE(session.clickButton(*place, kNameOk));
  ASSERT_TRUE(session.waitForPanel(*place, "ranking.jpg", 0.6));
  ASSERT_NO_FATAL_FAILURE(leaveThroughClose(session, *place, *program));
  EXPECT_EQ(session.readRecord().record.ranking.names[0], "Twice");
}

TEST(Game, ANameLeftUnconfirmedIsKeptWhenThePlayerLeaves) {
  GameSession session;
  ASSERT_FALSE(saveSCO(session.recordFile(), rankingBelowEveryResult()));
  const auto program = session.start();
  const auto place = session.reachGameWindow(*program);
  ASSERT_TRUE(place) << session.output();
  PlayedGame played;
  ASSERT_NO_FATAL_FAILURE(playRankedGame(session, *place, mousePlayer(session, *place), &played));
  const std::string name = "Ann L\u00e9a";
  ASSERT_NO_FATAL_FAILURE(typeIntoTheNameEntry(session, *place, *program, name));
  // No ok: the player leaves with the name still in the box.
  ASSERT_NO_FATAL_FAILURE(leaveThroughClose(session, *place, *program));
  const auto saved = session.readRecord();
  EXPECT_TRUE(saved.whole);
  EXPECT_EQ(saved.record.ranking.names[0], name);
  EXPECT_EQ(saved.record.ranking.scores[0], displayValue(played.score, played.boardsCleared));
}

// A player at the keyboard alone: the arrows walk the board cursor's ring
// to the move, Return plays it.
class KeyboardPlayer {
 public:
  KeyboardPlayer(GameSession& session, Rect place) : session_(session), place_(place) {}

  // The board the screen shows, once it equals `expected` (when given) and
  // the ring stands around the move chooseMove picks there with that move
  // lit. Keys that arrive while a deal or a move runs are held until it has
  // returned, so Return then plays that move. A deal's passes draw whole
  // boards under the ring the keys left on the board before; the move is
  // lit only once the keys have been taken in on the board that stays.
  std::optional<GameSession::Ready> ready(const std::optional<Board>& expected, std::string* why) {
    std::optional<GameSession::Ready> found;
    int waits = 0;
    waitFor(
        [&] {
          const Shot shot = session_.shoot(place_, "board");
          BoardReader::CellLights lights{};
          const auto board = session_.reader().read(shot, why, nullptr, &lights);
          if (!board) return false;
          if (why != nullptr) *why = "the screen shows\n" + boardText(*board);
          if (expected && *board != *expected) return false;
          const auto move = chooseMove(*board);
          if (!move) return false;
          if (session_.reader().ringAround(shot) == *move && lights[*move]) {
            session_.artefacts().rememberDecision(shot, "ring found");
            found = GameSession::Ready{*board, *move};
            return true;
          }
          // Walk there; walk again from the corner now and then, in case
          // the cursor is not where the keys left it.
          if (cursor_ != *move || ++waits % 20 == 0) walkTo(*move);
          return false;
        },
        kStepLimit);
    return found;
  }
  void play() const { session_.server().key(XK_Return); }

 private:
  // Far down and left, where the edges stop the cursor on cell 0, then up
  // and right.
  void walkTo(int cell) {
    for (int i = 0; i < boardSide; ++i) {
      session_.server().key(XK_Down);
      session_.server().key(XK_Left);
    }
    for (int i = 0; i < cellRow(cell); ++i) session_.server().key(XK_Up);
    for (int i = 0; i < cellColumn(cell); ++i) session_.server().key(XK_Right);
    cursor_ = cell;
  }

  GameSession& session_;
  Rect place_;
  int cursor_ = -1;  // where the keys left the cursor; -1 before the first walk
};

// The program's one window once it satisfies `is`, with the keyboard's
// focus given to it as a window manager gives it to a window that appears.
std::optional<Rect> focusedWindow(GameSession& session, ProgramProcess& program,
                                  const std::function<bool(const Shot&)>& is) {
  std::optional<Rect> place;
  waitFor(
      [&] {
        place = session.windowOf(program);
        return place && is(session.shoot(*place, "window"));
      },
      kStartLimit);
  if (!place || !is(session.shoot(*place, "window"))) return std::nullopt;
  session.server().focus(session.server().windowsOf(program.pid()).at(0).id);
  return place;
}

TEST(Game, TheKeyboardAloneTakesAPlayerFromTheTitleToTheRanking) {
  GameSession session;
  ASSERT_FALSE(saveSCO(session.recordFile(), rankingBelowEveryResult()));
  const auto program = session.start();
  // No pointer event from the test at all: only keys, and the focus.
  const auto title =
      focusedWindow(session, *program, [&](const Shot& shot) { return session.isTitle(shot); });
  ASSERT_TRUE(title) << "no title screen\n" << session.output();
  session.server().key(XK_Right);
  session.server().key(XK_Right);
  const auto rankedWhole = loadOrThrow(sourceFile("data/title/but1.gif"));
  ASSERT_TRUE(waitFor(
      [&] {
        return likeness(session.shoot(*title, "title"), kTitleRanked.place, *rankedWhole) > 0.8;
      },
      kStepLimit))
      << "the selected ranked game button does not fade in";
  // The pointer, which stands in the middle of the screen over the window,
  // hides while the keys are in use.
  EXPECT_FALSE(session.server().pointerShown()) << "the pointer shows on the title screen";
  session.server().key(XK_Return);

  const auto place = focusedWindow(session, *program,
                                   [&](const Shot& shot) { return session.isGameWindow(shot); });
  ASSERT_TRUE(place) << "no game window\n" << session.output();
  // The game window appears under the still pointer, which stays hidden.
  ASSERT_TRUE(session.waitForPanel(*place, "ready.jpg", 0.9));
  EXPECT_FALSE(session.server().pointerShown()) << "the pointer shows over the new window";
  KeyboardPlayer keyboard(session, *place);
  const Player player{[&](const std::optional<Board>& expected, std::string* why) {
                        return keyboard.ready(expected, why);
                      },
                      [&](int) { keyboard.play(); },
                      [&] { keyboard.play(); }};  // Return on the cover acts on it
  PlayedGame played;
  ASSERT_NO_FATAL_FAILURE(playRankedGame(session, *place, player, &played));

  const std::string name = "Zo\u00eb Keys";
  ASSERT_NO_FATAL_FAILURE(typeIntoTheNameEntry(session, *place, *program, name));
  session.server().key(XK_Return);
  ASSERT_TRUE(session.waitForPanel(*place, "ranking.jpg", 0.6));
  session.server().key(XK_Escape);
  ASSERT_TRUE(session.waitForPanel(*place, "areyousuretoquit.jpg"));
  session.server().key(XK_y);
  const auto ending = program->waitForEnd(kStepLimit);
  ASSERT_TRUE(ending) << "the program did not end after Y";
  EXPECT_EQ(ending->exitCode, 0) << ending->describe() << '\n' << session.output();
  const auto saved = session.readRecord();
  EXPECT_TRUE(saved.whole);
  EXPECT_EQ(saved.record.ranking.names[0], name);
  EXPECT_EQ(saved.record.ranking.scores[0], displayValue(played.score, played.boardsCleared));
}

TEST(Game, ASecondCopyEndsAtOnceAndBringsTheFirstForward) {
  GameSession session;
  const auto first = session.start();
  ASSERT_TRUE(session.reachGameWindow(*first)) << session.output();
  // The player minimises the first copy with Space; the harness, as a
  // window manager, hides it.
  session.server().focus(session.server().windowsOf(first->pid()).at(0).id);
  session.server().key(XK_space);
  ASSERT_TRUE(waitFor([&] { return !session.server().iconifyAsked().empty(); }, kStepLimit))
      << "Space asked for no minimise";
  ASSERT_FALSE(session.windowOf(*first)) << "the minimised window still shows";

  const auto second = session.start();
  bool windowShown = false;
  waitFor(
      [&] {
        windowShown = windowShown || session.windowOf(*second).has_value();
        return !second->running();
      },
      kStartLimit);
  ASSERT_FALSE(second->running()) << "a second copy runs beside the first";
  EXPECT_FALSE(windowShown) << "the second copy showed a window";
  const auto ending = second->waitForEnd(kStepLimit);
  ASSERT_TRUE(ending);
  EXPECT_EQ(ending->exitCode, 0) << ending->describe();
  EXPECT_TRUE(first->running());
  EXPECT_TRUE(waitFor([&] { return session.windowOf(*first).has_value(); }, kStepLimit))
      << "the first copy's window did not come back";
}

// SIGTERM, and SIGHUP (a closed terminal, a dropped remote session), which
// ends the program in the same way; a SIGPIPE before it changes nothing.
class EndingBySignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingBySignal, DuringAGameSavesTheRecord) {
  GameSession session;
  const auto program = session.start();
  const auto place = session.reachGameWindow(*program);
  ASSERT_TRUE(place) << session.output();
  std::string why;
  const auto ready = dealFromTheReadyPicture(session, *place, &why);
  ASSERT_TRUE(ready) << why;
  BoardOnTheSide sim(ready->board);
  sim.click(ready->move);
  session.clickCell(*place, ready->move);
  ASSERT_TRUE(session.waitUntilReady(*place, sim.state().board, &why)) << why;

  program->signal(SIGPIPE);
  program->signal(GetParam());
  const auto ending = program->waitForEnd(kStepLimit);
  ASSERT_TRUE(ending) << strsignal(GetParam()) << " did not end the program";
  EXPECT_EQ(ending->exitCode, 0) << ending->describe() << '\n' << session.output();
  const auto saved = session.readRecord();
  EXPECT_TRUE(saved.whole) << "no whole record file at " << session.recordFile();
}

// Cases named after the signal ("TERM", "HUP"), not its number.
INSTANTIATE_TEST_SUITE_P(Signals, EndingBySignal, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// The ends that leave the program no moment of its own: a confirmed result
// must already be on the disk when they come.
enum class SuddenEnd { kKill, kQuit, kDisplayGone };

struct SuddenEndCase {
  const char* name;
  SuddenEnd how;
};

class EndingAfterAConfirmedResult : public ::testing::TestWithParam<SuddenEndCase> {};

// A ranked game kept one move from its end, worth `score`: the move pops
// the pair and leaves the lone bubble.
GameState keepAGameOneMoveFromItsEnd(GameSession& session, int32_t score) {
  GameState kept;
  kept.board[0][0] = kept.board[0][1] = 1;
  kept.board[0][2] = 2;
  kept.undoBoard = kept.board;
  kept.score = kept.undoScore = score;
  kept.gameRunning = true;
  kept.musicTrack = 1;
  EXPECT_FALSE(keepGame(keptGameFile(session.sandbox().programFolder(), false),
                        KeptGame{kept, KeptStage::kPlaying, {}}));
  return kept;
}

// Takes the kept game on the title's ranked button, plays its last move and
// types `name` into the name box; with `confirm`, ok and the ranking follow.
void enterTheKeptGamesResult(GameSession& session, ProgramProcess& program, const GameState& kept,
                             const std::string& name, bool confirm = true) {
  // A window that has just appeared over another one may show that one's
  // picture for a moment, which can pass for the game window: look again.
  std::optional<Rect> place;
  for (int tries = 0; tries < 3 && !place && program.running(); ++tries) {
    place = session.reachGameWindow(program);
  }
  ASSERT_TRUE(place) << session.output();
  std::string why;
  const auto ready = session.waitUntilReady(*place, kept.board, &why);
  ASSERT_TRUE(ready) << why;
  session.clickCell(*place, ready->move);
  ASSERT_NO_FATAL_FAILURE(typeIntoTheNameEntry(session, *place, program, name));
  if (!confirm) return;
  ASSERT_TRUE(session.clickButton(*place, kNameOk));
  ASSERT_TRUE(session.waitForPanel(*place, "ranking.jpg", 0.6));
}

TEST_P(EndingAfterAConfirmedResult, LeavesTheResultInTheRecord) {
  GameSession session;
  ASSERT_FALSE(saveSCO(session.recordFile(), rankingBelowEveryResult()));
  const GameState kept = keepAGameOneMoveFromItsEnd(session, 1234);
  const auto program = session.start();
  const std::string name = "Safe At Once";
  ASSERT_NO_FATAL_FAILURE(enterTheKeptGamesResult(session, *program, kept, name));

  switch (GetParam().how) {
    case SuddenEnd::kKill:
      program->signal(SIGKILL);
      break;
    case SuddenEnd::kQuit:
      program->signal(SIGQUIT);
      break;
    case SuddenEnd::kDisplayGone:
      session.server().kill();
      break;
  }
  ASSERT_TRUE(program->waitForEnd(kStepLimit)) << "the program outlived its end";
  const auto saved = session.readRecord();
  EXPECT_TRUE(saved.whole);
  EXPECT_EQ(saved.record.ranking.names[0], name);
  EXPECT_GT(saved.record.ranking.scores[0], rankingBelowEveryResult().ranking.scores[0]);
  EXPECT_EQ(saved.record.ranking.names[1], "Seed");
}

INSTANTIATE_TEST_SUITE_P(Ends, EndingAfterAConfirmedResult,
                         ::testing::Values(SuddenEndCase{"Kill", SuddenEnd::kKill},
                                           SuddenEndCase{"Quit", SuddenEnd::kQuit},
                                           SuddenEndCase{"DisplayGone", SuddenEnd::kDisplayGone}),
                         [](const ::testing::TestParamInfo<SuddenEndCase>& info) {
                           return std::string(info.param.name);
                         });

// Two copies run side by side when the instance lock cannot be taken (a
// folder in the lock file's place). Each holds a ranking without the
// other's result, and each save must keep what the other saved.
TEST(Game, TwoCopiesWithoutTheLockKeepEachOthersResults) {
  GameSession session;
  ASSERT_FALSE(saveSCO(session.recordFile(), rankingBelowEveryResult()));
  std::filesystem::create_directory(session.sandbox().programFolder() / "kirrik.lock");
  // The first copy's result waits in its name box.
  const GameState first = keepAGameOneMoveFromItsEnd(session, 2000);
  const auto older = session.start();
  ASSERT_NO_FATAL_FAILURE(enterTheKeptGamesResult(session, *older, first, "Older Copy", false));
  // The second copy opens over the first one (with the pointer away from
  // where its title's button will be, so that moving onto it is a move) and
  // confirms its result.
  session.server().moveTo(1, 1);
  const GameState second = keepAGameOneMoveFromItsEnd(session, 1000);
  const auto newer = session.start();
  ASSERT_NO_FATAL_FAILURE(enterTheKeptGamesResult(session, *newer, second, "Newer Copy"));
  // The first copy ends, keeping the name in its box; then the second.
  for (ProgramProcess* program : {older.get(), newer.get()}) {
    program->signal(SIGTERM);
    ASSERT_TRUE(program->waitForEnd(kStepLimit)) << session.output();
  }
  const auto saved = session.readRecord();
  EXPECT_TRUE(saved.whole);
  EXPECT_EQ(saved.record.ranking.names[0], "Older Copy");
  EXPECT_EQ(saved.record.ranking.names[1], "Newer Copy");
  EXPECT_EQ(saved.record.ranking.names[2], "Seed");
}

// Plays the board in play to its end beside `sim`, from the board `ready`
// shows; the end: "cleared" or "over".
std::string playBoard(GameSession& session, Rect place, BoardOnTheSide& sim,
                      GameSession::Ready ready, int& moves) {
  std::string why;
  for (;;) {
    const Board before = sim.state().board;
    const int cell = ready.move;
    const std::string end = sim.click(cell);
    session.clickCell(place, cell);
    ++moves;
    if (end != "none") return end;
    auto next = session.waitUntilReady(place, sim.state().board, &why);
    EXPECT_TRUE(next) << "move " << moves << ", cell " << cell << ", from\n"
                      << boardText(before) << "the rules give\n"
                      << boardText(sim.state().board) << why;
    if (!next) return "lost";
    ready = *next;
  }
}

// A ranked game left through the window's close after a few moves comes
// back on the next start, exactly, and its result still enters the ranking.
TEST(Game, ARankedGameLeftInTheMiddleComesBackAndEntersTheRanking) {
  GameSession session;
  ASSERT_FALSE(saveSCO(session.recordFile(), rankingBelowEveryResult()));
  const std::filesystem::path kept = session.sandbox().programFolder() / "ranked.game";
  GameState left;
  {
    const auto program = session.start();
    const auto place = session.reachGameWindow(*program);
    ASSERT_TRUE(place) << session.output();
    std::string why;
    auto ready = dealFromTheReadyPicture(session, *place, &why);
    ASSERT_TRUE(ready) << why;
    BoardOnTheSide sim(ready->board);
    for (int move = 0; move < 3; ++move) {
      ASSERT_EQ(sim.click(ready->move), "none") << "the board ended early";
      session.clickCell(*place, ready->move);
      ready = session.waitUntilReady(*place, sim.state().board, &why);
      ASSERT_TRUE(ready) << why;
    }
    left = sim.state();
    ASSERT_NO_FATAL_FAILURE(leaveThroughClose(session, *place, *program));
  }
  ASSERT_TRUE(std::filesystem::exists(kept)) << "no kept game at " << kept;
  // kirrik-sim reads the very game the board showed (the program removes
  // the file as it takes the game, so the sim reads a copy).
  const std::filesystem::path copy = session.sandbox().programFolder() / "copy.game";
  std::filesystem::copy_file(kept, copy);
  BoardOnTheSide sim(copy);
  ASSERT_TRUE(sim.loaded());
  // The sim was given the dealt board, not the deal's draw of the music.
  EXPECT_GE(sim.state().musicTrack, 1);
  left.musicTrack = sim.state().musicTrack;
  EXPECT_TRUE(sim.state() == left) << "the kept game differs from the game left";

  const auto program = session.start();
  const auto place = session.reachGameWindow(*program);
  ASSERT_TRUE(place) << session.output();
  std::string why;
  auto ready = session.waitUntilReady(*place, left.board, &why);
  ASSERT_TRUE(ready) << "the board left is not on the screen: " << why;
  EXPECT_FALSE(std::filesystem::exists(kept)) << "the ranked game stays on the disk";

  int moves = 3;
  std::string end = playBoard(session, *place, sim, *ready, moves);
  int32_t score = sim.state().score;
  int16_t boardsCleared = sim.state().boardsCleared;
  while (end == "cleared") {
    ASSERT_TRUE(session.waitForPanel(*place, "youwin.jpg"));
    session.click(*place, kCoverMiddle);
    ready = session.waitUntilReady(*place, std::nullopt, &why);
    ASSERT_TRUE(ready) << "no dealt board that takes clicks: " << why;
    BoardOnTheSide next(ready->board);
    end = playBoard(session, *place, next, *ready, moves);
    score += next.state().score;
    boardsCleared = static_cast<int16_t>(boardsCleared + next.state().boardsCleared);
  }
  ASSERT_EQ(end, "over");

  ASSERT_NO_FATAL_FAILURE(typeIntoTheNameEntry(session, *place, *program, "Resumed"));
  ASSERT_TRUE(session.clickButton(*place, kNameOk));
  ASSERT_TRUE(session.waitForPanel(*place, "ranking.jpg", 0.6));
  ASSERT_NO_FATAL_FAILURE(leaveThroughClose(session, *place, *program));
  const auto saved = session.readRecord();
  EXPECT_TRUE(saved.whole);
  EXPECT_EQ(saved.record.ranking.names[0], "Resumed");
  EXPECT_EQ(saved.record.ranking.scores[0], displayValue(score, boardsCleared));
  EXPECT_FALSE(std::filesystem::exists(kept)) << "an ended game is not kept";
}

}  // namespace
}  // namespace kirrik::e2e
