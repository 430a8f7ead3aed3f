// The frame pacer and the engine loop, run with a fake window system whose
// loop moves a virtual clock only when it waits.
#include "engine/game_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/back_buffer.h"

namespace kirrik {
namespace {

// An engine clock that stands still until the test moves it.
class SettableEngineClock final : public EngineClock {
 public:
  std::int64_t nowMicroseconds() const override { return now; }
  std::int64_t now = 1'000'000;
};

// A window whose events are scheduled at virtual times, and its window
// system's loop: it handles the events that are due, makes the engine's
// call when it is due, and else waits, moving the clock to the next event
// or call, whichever is first; it ends when nothing is left to wait for.
class FakeWindow final : public EngineWindow {
 public:
  explicit FakeWindow(SettableEngineClock& clock) : clock_(clock) {}
  int clientWidth() const override { return 640; }
  int clientHeight() const override { return 480; }
  void callAfter(std::int64_t microseconds, std::function<void()> call) override {
    call_ = std::move(call);
    callAt_ = clock_.now + microseconds;
  }
  void run() {
    for (;;) {
      while (!events_.empty() && events_.front().at <= clock_.now) {
        auto handler = std::move(events_.front().handler);
        events_.erase(events_.begin());
        handler();
      }
      if (call_ && callAt_ <= clock_.now) {
        const std::function<void()> call = std::move(call_);
        call_ = nullptr;
        call();
        continue;
      }
      if (!call_ && events_.empty()) return;
      ++waits;
      std::int64_t until = call_ ? callAt_ : events_.front().at;
      if (!events_.empty()) until = std::min(until, events_.front().at);
      clock_.now = std::max(clock_.now, until);
    }
  }
  void present(const CGDISurface& frame) override {
    presents.push_back(clock_.now);
    lastSize = frame.Width();
  }
  void at(std::int64_t when, std::function<void()> handler) {
    events_.push_back({when, std::move(handler)});
  }

  int waits = 0;
  int lastSize = 0;
  std::vector<std::int64_t> presents;

 private:
  struct Event {
    std::int64_t at;
    std::function<void()> handler;
  };
  SettableEngineClock& clock_;
  std::vector<Event> events_;  // in time order
  std::function<void()> call_;
  std::int64_t callAt_ = 0;
};

class Owner final : public GameEvents {
 public:
  explicit Owner(SettableEngineClock& clock) : clock_(clock) {}
  void GameInit(bool& start) override { start = accept; }
  void GameExit() override { ++exits; }
  void GameRefresh() override {
    refreshes.push_back(clock_.now);
    if (onRefresh) onRefresh();
  }
  void GameMsg(std::int32_t a, std::int32_t b, std::int32_t c) override { msg = {a, b, c}; }

  bool accept = true;
  int exits = 0;
  std::vector<std::int64_t> refreshes;
  std::vector<std::int32_t> msg;
  std::function<void()> onRefresh;

 private:
  SettableEngineClock& clock_;
};

TEST(Screen, FrameIsDueEvery42Milliseconds) {
  SettableEngineClock clock;
  FakeWindow window(clock);
  CScreen screen;
  ASSERT_TRUE(screen.Create(640, 480, window, clock));
  EXPECT_FALSE(screen.TimeOut());
  clock.now += 41'999;
  EXPECT_FALSE(screen.TimeOut());
  EXPECT_EQ(screen.microsecondsUntilDue(), 1);
  clock.now += 1;
  EXPECT_TRUE(screen.TimeOut());
  clock.now += 500'000;
  EXPECT_TRUE(screen.TimeOut()) << "stays due until Render";
  screen.Render();
  EXPECT_FALSE(screen.TimeOut());
  EXPECT_EQ(window.presents.size(), 1u);

  const struct {
    std::int64_t gap;
    int fps;
  } rates[] = {{50'000, 20}, {42'000, 24}, {80'000, 12}, {400, 2500}};
  for (auto r : rates) {
    clock.now += r.gap;
    screen.Render();
    EXPECT_EQ(screen.Fps, r.fps) << r.gap;
  }
  screen.Render();  // no time passed: Fps stays
  EXPECT_EQ(screen.Fps, 2500);
}

TEST(GameEngine, RefreshesOnlyWhenAFrameIsDueAndWaitsBetween) {
  SettableEngineClock clock;
  FakeWindow window(clock);
  Owner owner(clock);
  CGameEngine engine;
  ASSERT_TRUE(engine.Create(owner, window, clock));
  const std::int64_t start = clock.now;
  CGameEngine* e = &engine;
  owner.onRefresh = [&] {
    if (owner.refreshes.size() == 5) e->ExitGame(true);
  };
  engine.StartGame();
  window.run();
  ASSERT_EQ(owner.refreshes.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(owner.refreshes[i], start + 42'000 * std::int64_t(i + 1)) << i;
  }
  EXPECT_EQ(window.presents, owner.refreshes) << "each frame is put on the window first";
  // One wait per frame: the loop sleeps until the frame is due, not in 1 ms
  // steps.
  EXPECT_LE(window.waits, 5);
  EXPECT_EQ(owner.exits, 1);
  EXPECT_EQ(engine.screen(), nullptr) << "taken down before GameExit";
}

TEST(GameEngine, EventsRunAtOnceAndExitEndsTheLoopOnce) {
  SettableEngineClock clock;
  FakeWindow window(clock);
  Owner owner(clock);
  CGameEngine engine;
  ASSERT_TRUE(engine.Create(owner, window, clock));
  std::vector<std::int64_t> handled;
  // Events in the middle of a frame period are handled when they arrive.
  window.at(clock.now + 10'000, [&] { handled.push_back(clock.now); });
  window.at(clock.now + 50'000, [&] { handled.push_back(clock.now); });
  window.at(clock.now + 60'000, [&] {
    engine.ExitGame(true);
    engine.ExitGame(false);  // the flag is never cleared
  });
  const std::int64_t start = clock.now;
  engine.StartGame();
  window.run();
  EXPECT_EQ(handled, (std::vector<std::int64_t>{start + 10'000, start + 50'000}));
  EXPECT_EQ(owner.refreshes.size(), 1u);
  EXPECT_EQ(owner.exits, 1);
  EXPECT_EQ(clock.now, start + 60'000) << "the loop ends without waiting on";
}

TEST(GameEngine, RefusedStartAndFailingFrames) {
  SettableEngineClock clock;
  FakeWindow window(clock);
  Owner owner(clock);
  owner.accept = false;
  CGameEngine refused;
  EXPECT_FALSE(refused.Create(owner, window, clock));
  EXPECT_EQ(refused.screen(), nullptr);

  owner.accept = true;
  CGameEngine engine;
  ASSERT_TRUE(engine.Create(owner, window, clock));
  owner.onRefresh = [&] {
    if (owner.refreshes.size() == 3) engine.ExitGame(true);
    throw std::runtime_error("a frame failed");
  };
  engine.StartGame();
  window.run();
  EXPECT_EQ(owner.refreshes.size(), 3u) << "a failing frame does not end the loop";
  EXPECT_EQ(owner.exits, 1);
  engine.GetMsg(1, 2, 3);
  EXPECT_EQ(owner.msg, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(GameEngine, Timers) {
  SettableEngineClock clock;
  FakeWindow window(clock);
  Owner owner(clock);
  CGameEngine engine;
  ASSERT_TRUE(engine.Create(owner, window, clock));
  EXPECT_EQ(engine.SetUpTimer(7, 100), 0);
  EXPECT_EQ(engine.SetUpTimer(8, 50), 0);
  EXPECT_EQ(engine.SetUpTimer(8, 999), 1) << "the existing position; the Delay stays";
  EXPECT_EQ(engine.GetTimerProcess(99), -1.0f);
  EXPECT_EQ(engine.GetTimerCount(99), -1);

  clock.now += 25'000;
  EXPECT_FLOAT_EQ(engine.GetTimerProcess(8), 0.5f);
  EXPECT_FLOAT_EQ(engine.GetTimerProcess(7), 0.25f);
  clock.now += 175'000;  // timer 8 ran four times over: counts once
  EXPECT_EQ(engine.GetTimerProcess(8), 1.0f);
  EXPECT_EQ(engine.GetTimerCount(8), 1);
  clock.now += 1'000;
  EXPECT_FLOAT_EQ(engine.GetTimerProcess(8), 0.02f) << "restarted at the completing query";

  engine.DestroyTimer(12345);  // unknown: nothing changes
  EXPECT_EQ(engine.GetTimerCount(7), 0);
  EXPECT_EQ(engine.GetTimerCount(8), 1);
  engine.DestroyTimer(7);
  EXPECT_EQ(engine.GetTimerCount(7), -1);
  EXPECT_EQ(engine.SetUpTimer(8, 1), 0) << "timer 8 moved up";
}

TEST(GameEngine, TimerCountWrapsAfter65535) {
  SettableEngineClock clock;
  FakeWindow window(clock);
  Owner owner(clock);
  CGameEngine engine;
  engine.Create(owner, window, clock);
  engine.SetUpTimer(1, 1);
  for (int i = 0; i < 65536; ++i) {
    clock.now += 1000;
    engine.GetTimerProcess(1);
  }
  EXPECT_EQ(engine.GetTimerCount(1), 0);
}

}  // namespace
}  // namespace kirrik
