// A monkey at the real program: random real X events from the title screen
// through games. The program may end itself (a button does that) and is then
// started again; it must never crash or hang, and the record file it leaves
// must read back whole.
//   KIRRIK_MONKEY_EVENTS  how many events (2,000 by default; make monkey: 100,000)
//   KIRRIK_MONKEY_SEED    replays a run: every run prints its seed
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "tests/e2e/game_session.h"

namespace kirrik::e2e {
namespace {

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

// The keys a player might hit: Space (which minimises the game window),
// Return, letters, digits and a few editing keys.
constexpr unsigned long kKeys[] = {XK_space, XK_Return, XK_BackSpace, XK_Escape, XK_Tab,   XK_a,
                                   XK_z,     XK_q,      XK_E,         XK_5,      XK_eacute};

class Monkey {
 public:
  Monkey(GameSession& session, std::uint64_t seed) : session_(session), random_(seed) {}

  // Starts the program (again) and waits for its first window.
  void start() {
    program_ = session_.start();
    ++starts_;
    place_ = session_.waitForWindow(*program_);
    ASSERT_TRUE(place_) << "no window after start " << starts_ << '\n' << session_.output();
    session_.server().focus(session_.server().windowsOf(program_->pid()).at(0).id);
  }

  // One random event; first deals with a program that ended or hid.
  void step() {
    if (const auto ending = program_->ending()) {
      ASSERT_EQ(ending->exitCode, 0) << ending->describe() << '\n' << session_.output();
      start();
      return;
    }
    // Space minimises the game window: show it again, as a player would.
    session_.restoreMinimised();
    // While one window gives way to another (the title screen to the game
    // window), wait for the next.
    const auto place = session_.windowOf(*program_);
    if (!place) return;
    place_ = place;
    XServer& server = session_.server();
    const int kind = pick(100);
    if (kind < 35) {  // a click on the board, which moves games along
      const Rect cell = BoardReader::cellPlace(pick(cellCount));
      server.click(place_->x + cell.x + pick(25), place_->y + cell.y + pick(25), 1 + pick(3));
    } else if (kind < 55) {
      server.moveTo(place_->x + pick(place_->width), place_->y + pick(place_->height));
    } else if (kind < 75) {
      server.click(place_->x + pick(place_->width), place_->y + pick(place_->height), 1 + pick(3));
    } else if (kind < 85) {  // a drag, also from inside the window to outside
      const int button = 1 + pick(3);
      server.moveTo(place_->x + pick(place_->width), place_->y + pick(place_->height));
      server.buttonDown(button);
      for (int i = 0; i < 4; ++i) server.moveTo(pick(server.width()), pick(server.height()));
      server.buttonUp(button);
    } else {
      server.key(kKeys[pick(std::size(kKeys))]);
    }
    // The program reads its input between frames; a short pause lets it,
    // so that the storm is played rather than queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(pick(8)));
  }

  ProgramProcess& program() { return *program_; }
  int starts() const { return starts_; }

 private:
  int pick(std::size_t below) {
    return int(std::uniform_int_distribution<std::size_t>(0, below - 1)(random_));
  }

  GameSession& session_;
  std::mt19937_64 random_;
  std::unique_ptr<ProgramProcess> program_;
  std::optional<Rect> place_;
  int starts_ = 0;
};

TEST(Monkey, RandomInputNeverCrashesNorHangsTheProgramAndTheRecordStaysWhole) {
  const std::uint64_t events = fromEnvironment("KIRRIK_MONKEY_EVENTS", 2000);
  const std::uint64_t seed = fromEnvironment("KIRRIK_MONKEY_SEED", std::random_device{}());
  std::cout << "monkey: " << events << " events, seed " << seed << " (KIRRIK_MONKEY_SEED=" << seed
            << " replays it)" << std::endl;
  GameSession session;
  Monkey monkey(session, seed);
  ASSERT_NO_FATAL_FAILURE(monkey.start());
  for (std::uint64_t i = 0; i < events; ++i) {
    ASSERT_NO_FATAL_FAILURE(monkey.step()) << "event " << i << ", seed " << seed;
  }
  std::cout << "monkey: " << monkey.starts() << " starts, " << session.restores()
            << " restores of a minimised window" << std::endl;

  // After the storm the program still answers: it reaches the game window,
  // and close, then yes, end it well. Events of the storm that it has not
  // handled yet may still end it meanwhile (an exit button): it is then
  // started again. One that runs and does not answer hangs.
  bool left = false;
  for (int attempt = 0; attempt < 3 && !left; ++attempt) {
    if (const auto ending = monkey.program().ending()) {
      ASSERT_EQ(ending->exitCode, 0) << ending->describe() << ", seed " << seed;
      ASSERT_NO_FATAL_FAILURE(monkey.start());
    }
    const auto asked = std::chrono::steady_clock::now();
    const auto place = session.reachGameWindow(monkey.program());
    if (!place || !session.clickButton(*place, kCloseButton) ||
        !session.waitForPanel(*place, "areyousuretoquit.jpg") ||
        !session.clickButton(*place, kExitYes)) {
      // The storm's last events may have pressed an exit button: the window
      // is then gone while the program still saves and ends. A program that
      // ends within a step's time has answered; one that goes on running
      // hangs.
      ASSERT_TRUE(monkey.program().waitForEnd(kStepLimit).has_value())
          << "the program does not answer after the storm, seed " << seed;
      continue;
    }
    std::cout << "monkey: after the storm, the program answered close and yes in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - asked)
                     .count()
              << " ms" << std::endl;
    const auto ending = monkey.program().waitForEnd(kStepLimit);
    ASSERT_TRUE(ending) << "the program did not end after yes, seed " << seed;
    EXPECT_EQ(ending->exitCode, 0) << ending->describe();
    left = true;
  }
  ASSERT_TRUE(left) << "the program kept ending before it could be left, seed " << seed;
  EXPECT_TRUE(session.readRecord().whole) << "seed " << seed;
}

}  // namespace
}  // namespace kirrik::e2e
