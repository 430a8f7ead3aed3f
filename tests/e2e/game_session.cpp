/*
 * Drives the real program through its own X server for the end-to-end tests: it starts the
 * sandboxed copy with an adjusted environment, finds its one window, takes shots read back at
 * logical size and recognises the title, the game window and the panels by likeness to the source
 * pictures. Every wait polls through waitFor until a predicate holds or a limit passes, and every
 * shot first restores a window that asked to be minimised. Pictures from data/media are loaded
 * once and cached in media_ by name. chooseMove gives the moves the tests play, and readRecord
 * judges the record file by re-encoding it.
 */
#include "tests/e2e/game_session.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "platform/clock.h"

namespace kirrik::e2e {

namespace fs = std::filesystem;

fs::path sourceFile(const std::string& relative) { return fs::path(KIRRIK_SOURCE_DIR) / relative; }

// At scale 2 the screen is max(1920, 1920) x max(1440, 1440); at scale 3 it grows to 2880 x 2160,
// so the 1920 x 1440 window still fits.
GameSession::GameSession(int scale)
    : scale_(scale),
      server_(scale > 1 ? std::make_unique<XServer>(std::max(1920, 960 * scale),
                                                    std::max(1440, 720 * scale))
                        : std::make_unique<XServer>()),
      reader_(sourceFile("window/sprites"), sourceFile("data/media/main.jpg"), scale) {
  program_ = sandbox_.copyProgram(KIRRIK_PROGRAM, sourceFile("data"));
}

std::unique_ptr<ProgramProcess> GameSession::start(const fs::path& executable,
                                                   const std::vector<std::string>& changes) {
  std::vector<std::string> environment = sandbox_.environment(server_->displayName());
  for (std::string& entry : environment) {
    // The sandbox's scale entry is set first, so a KIRRIK_SCALE= entry among `changes` still
    // overrides it.
    if (entry.starts_with("KIRRIK_SCALE=")) entry = "KIRRIK_SCALE=" + std::to_string(scale_);
  }
  for (const std::string& change : changes) {
    // The prefix keeps its '=', so a change to KIRRIK_SCALE= does not also remove an entry such as
    // KIRRIK_SCALE_X=; changes are taken in NAME=value form.
    const std::string name = change.substr(0, change.find('=') + 1);
    std::erase_if(environment, [&](const std::string& entry) { return entry.starts_with(name); });
    environment.push_back(change);
  }
  return std::make_unique<ProgramProcess>(executable.empty() ? program_ : executable,
                                          sandbox_.work(), environment, outputFile());
}

std::optional<Rect> GameSession::windowOf(ProgramProcess& process) {
  const auto shown = server_->windowsOf(process.pid());
  // Zero windows and several windows both count as no window.
  if (shown.size() != 1) return std::nullopt;
  return shown[0].place;
}

std::optional<Rect> GameSession::waitForWindow(ProgramProcess& process,
                                               std::chrono::milliseconds limit) {
  std::optional<Rect> place;
  // The assignment inside the predicate records each look; if the process ends first, place keeps
  // the last result, which may be empty.
  waitFor([&] { return !process.running() || (place = windowOf(process)).has_value(); }, limit);
  return place;
}

Shot GameSession::shoot(Rect place, const std::string& label) {
  restoreMinimised();
  Shot shot = server_->screenshot(place);
  // Widths that are not a multiple of the scale lose their last partial block.
  if (scale_ > 1) {
    // Each logical pixel is a block of scale x scale window pixels, drawn
    // from a picture of that many more pixels: their average is what the 1x
    // picture shows there.
    Shot logical{shot.width / scale_, shot.height / scale_, {}};
    logical.pixels.reserve(std::size_t(logical.width) * logical.height);
    const int count = scale_ * scale_;
    for (int y = 0; y < logical.height; ++y) {
      for (int x = 0; x < logical.width; ++x) {
        std::uint32_t average = 0;
        for (const int shift : {0, 8, 16}) {
          int sum = 0;
          for (int dy = 0; dy < scale_; ++dy) {
            for (int dx = 0; dx < scale_; ++dx)
              sum += (shot.at(x * scale_ + dx, y * scale_ + dy) >> shift) & 0xFF;
          }
          // Rounded per-channel average: at scale 2, channel values 10, 11, 12 and 13 sum to 46,
          // and (46 + 2) / 4 = 12. Bits above the third byte are never set in the result.
          average |= std::uint32_t((sum + count / 2) / count) << shift;
        }
        logical.pixels.push_back(average);
      }
    }
    shot = std::move(logical);
  }
  // The artefacts keep the logical shot, not the raw screenshot.
  artefacts_.remember(shot, label);
  return shot;
}

const Picture& GameSession::media(const std::string& name) {
  // operator[] inserts an empty entry on first use, which is then loaded; std::map keeps its nodes
  // in place, so the returned reference stays valid as more pictures are added.
  auto& picture = media_[name];
  if (!picture) picture = loadOrThrow(sourceFile("data/media/" + name));
  return *picture;
}

double GameSession::showsMedia(const Shot& window, const std::string& name, Rect area) {
  const Picture& picture = media(name);
  // A panel's picture starts at the panel's corner; the background at the
  // window's.
  const bool panel = name != "main.jpg";
  // For a panel picture, an area at (30, 40) in the window is read from (7, 17) in the picture,
  // since kPanel starts at (23, 23).
  return likeness(window, area, picture, panel ? area.x - kPanel.x : area.x,
                  panel ? area.y - kPanel.y : area.y);
}

bool GameSession::isGameWindow(const Shot& window) {
  // The name on the side panel: no control covers it.
  return window.width == 640 && window.height == 480 &&
         showsMedia(window, "main.jpg", {500, 32, 120, 36}) > 0.9;
}

bool GameSession::isTitle(const Shot& window) {
  // The frame is cached in the same map as the media, under a key that no file name in data/media
  // takes the place of.
  const PictureRef& frame = media_["title frame"];
  if (!frame) media_["title frame"] = loadOrThrow(sourceFile("data/title/bbrode.gif"));
  return window.width == 640 && window.height == 480 &&
         likeness(window, {0, 468, 640, 12}, *media_["title frame"], 0, 468) > 0.9;
}

// The title must be seen to change before any click, so a frozen title never gets its ranked
// button pressed.
std::optional<Rect> GameSession::reachGameWindow(ProgramProcess& process, bool* sawTitle) {
  if (sawTitle != nullptr) *sawTitle = false;
  std::optional<Rect> place;
  std::optional<Shot> titleBefore;
  bool animated = false;
  std::optional<std::chrono::steady_clock::time_point> clicked;
  waitFor(
      [&] {
        if (!process.running()) return true;
        place = windowOf(process);
        if (!place) return false;
        const Shot shot = shoot(*place, "first window");
        if (isGameWindow(shot)) return true;
        if (!isTitle(shot)) return false;
        if (sawTitle != nullptr) *sawTitle = true;
        // The title screen moves: a later frame differs from an earlier one.
        if (!animated) {
          // Each later title shot is compared with the first title shot kept, not with the one
          // just before; once true, animated stays true.
          animated = titleBefore && titleBefore->pixels != shot.pixels;
          if (!titleBefore) titleBefore = shot;
          return false;
        }
        // One click; another only if the title is still there long after.
        const auto now = std::chrono::steady_clock::now();
        // The 10s gap keeps a slow fade from collecting repeated clicks.
        if (!clicked || now - *clicked > 10s) {
          clickTitleButton(*place, kTitleRanked);
          clicked = now;
        }
        return false;
      },
      kStartLimit);
  // waitFor can also end on its limit or on the process ending, so the game window is checked once
  // more with a fresh shot.
  if (!place || !process.running() || !isGameWindow(shoot(*place, "game window"))) {
    return std::nullopt;
  }
  return place;
}

std::string GameSession::startAndLeaveByTheTitle(const std::filesystem::path& executable) {
  const auto process = start(executable);
  const auto place = waitForWindow(*process);
  if (!place) return "no window\n" + output();
  if (!waitFor([&] { return isTitle(shoot(*place, "installed")); }, kStartLimit)) {
    return "no title screen\n" + output();
  }
  // This failure is returned without the program's output.
  if (!clickTitleButton(*place, kTitleExit)) return "the exit button does not fade in";
  const auto ending = process->waitForEnd(kStepLimit);
  if (!ending) return "the exit button did not end the program";
  if (ending->exitCode != 0) return ending->describe() + '\n' + output();
  return {};
}

void GameSession::restoreMinimised() {
  // Each window restored here is counted in restores_, which the tests read to tell whether a key
  // minimised the window.
  for (XWindow window : server_->iconifyAsked()) {
    server_->restore(window);
    ++restores_;
  }
}

void GameSession::clickCell(Rect place, int index) {
  const Rect cell = BoardReader::cellPlace(index);
  // The cell's logical middle is turned into the middle of its scaled pixel on the screen.
  server_->click(screenX(place, cell.x + cell.width / 2), screenY(place, cell.y + cell.height / 2));
}

bool GameSession::pointAndClick(Rect place, Rect area,
                                const std::function<bool(const Shot&)>& answers,
                                const std::string& label) {
  int wiggle = 0;
  bool moved = false;
  const bool answered = waitFor(
      [&] {
        // No shot is judged before the first move, so only a picture drawn after the pointer
        // arrived can answer.
        if (moved && answers(shoot(place, label))) return true;
        // A fresh motion event each time, in case one arrived while the
        // window took no input.
        wiggle = 1 - wiggle;
        server_->moveTo(screenX(place, area.x + area.width / 2) + wiggle,
                        screenY(place, area.y + area.height / 2));
        moved = true;
        return false;
      },
      kStepLimit);
  if (answered) {
    // The press and release land where the last move left the pointer, the middle of `area` give
    // or take one pixel.
    server_->buttonDown(1);
    server_->buttonUp(1);
  }
  return answered;
}

bool GameSession::clickButton(Rect place, const Button& button) {
  const Picture& normal = media(std::string(button.name) + "0.gif");
  const Picture& hover = media(std::string(button.name) + "1.gif");
  return pointAndClick(
      place, button.place,
      [&](const Shot& shot) {
        const double asHover = likeness(shot, button.place, hover);
        // The hover picture must match well and also better than the normal one, so a button that
        // looks alike in both states does not pass.
        return asHover > 0.9 && asHover > likeness(shot, button.place, normal);
      },
      button.name);
}

bool GameSession::clickTitleButton(Rect place, const Button& button) {
  // Title pictures are loaded afresh on every call rather than cached in media_.
  const PictureRef whole =
      loadOrThrow(sourceFile("data/title/" + std::string(button.name) + ".gif"));
  return pointAndClick(
      place, button.place,
      [&](const Shot& shot) { return likeness(shot, button.place, *whole) > 0.8; }, button.name);
}

std::optional<GameSession::Ready> GameSession::waitUntilReady(Rect place,
                                                              const std::optional<Board>& expected,
                                                              std::string* why) {
  std::optional<Ready> ready;
  int wiggle = 0;
  waitFor(
      [&] {
        BoardReader::CellPictures pictures{};
        const auto board = reader_.read(shoot(place, "board"), why, &pictures);
        if (!board) return false;
        // `why` is overwritten on each pass, so after the limit it holds the last board read.
        if (why != nullptr) *why = "the screen shows\n" + boardText(*board);
        if (expected && *board != *expected) return false;
        const auto move = chooseMove(*board);
        if (!move) {
          if (why != nullptr) *why += "with no move left";
          return false;
        }
        // The hover picture shows only once the cell takes input, so the click that follows
        // reaches it.
        if (pictures[*move] == CellPicture::kHover) {
          ready = Ready{*board, *move};
          return true;
        }
        // A fresh motion event each time, in case one reached the cell
        // while it was still disabled.
        const Rect cell = BoardReader::cellPlace(*move);
        wiggle = 1 - wiggle;
        // The pointer goes to (11, 12) inside the cell rather than to the middle used by
        // clickCell.
        server_->moveTo(screenX(place, cell.x + 11) + wiggle, screenY(place, cell.y + 12));
        return false;
      },
      kStepLimit);
  return ready;
}

bool GameSession::waitForPanel(Rect place, const std::string& picture, double share) {
  return waitFor([&] { return showsMedia(shoot(place, picture), picture, kPanel) >= share; },
                 kStepLimit);
}

GameSession::RecordRead GameSession::readRecord() const {
  std::ifstream in(recordFile(), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A field that is not wholly there keeps the value it had before the read;
  // a record that encodes back to the very bytes was read whole.
  RecordRead read;
  read.record = readFullRecord(bytes, ScoreRecord{}, OleDate(systemClock().today()));
  // An empty or missing file never counts as whole; fields not read keep ScoreRecord's defaults,
  // with today's date passed as an OleDate.
  read.whole = !bytes.empty() && encodeRecord(read.record) == bytes;
  return read;
}

std::string GameSession::output() const {
  std::ifstream in(outputFile());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<int> chooseMove(const Board& board) {
  std::optional<int> best;
  int bestTally = 0;
  // Ties keep the lowest index, since only a strictly higher tally replaces the best.
  for (int index = 0; index < cellCount; ++index) {
    const int row = cellRow(index), column = cellColumn(index);
    const int16_t code = board[row][column];
    if (code == cellEmpty) continue;
    int tally = 1;  // a bomb, which always goes off
    if (code != cellBomb) {
      // Cells that oneOK rejects are not moves; markGroup marks a copy, leaving the caller's board
      // untouched.
      if (!oneOK(board, row, column)) continue;
      Board marked = board;
      tally = markGroup(marked, row, column) + 1;
    }
    if (tally > bestTally) {
      best = index;
      bestTally = tally;
    }
  }
  return best;
}

}  // namespace kirrik::e2e
