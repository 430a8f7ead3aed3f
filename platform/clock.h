#pragma once
// Time for the whole program: a monotonic counter, sleeping, and the local
// time of day and date. Everything that waits or measures asks a Clock, so
// that tests can hand in a VirtualClock whose sleeps take no time at all.
#include <cstdint>
#include <functional>
#include <limits>

namespace kirrik {

// What a wait of the clock ends on besides time: the window system's input.
class InputWait {
 public:
  virtual ~InputWait() = default;
  // Returns when input arrives or after `timeoutMs`, whichever is first.
  virtual void waitForInput(std::uint32_t timeoutMs) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;

  // A time that never comes: nothing is due.
  static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

  // Monotonic time since an arbitrary start.
  virtual std::uint64_t microseconds() const = 0;
  std::uint64_t milliseconds() const { return microseconds() / 1000; }

  // The program's one wait, which the event loop alone asks for: until the
  // clock reads `dueUs` (kNever: nothing is due) or input arrives through
  // `input`. It may return sooner, since the loop looks again anyway. False
  // when nothing can ever end it (a test clock with nothing due).
  virtual bool waitUntil(std::uint64_t dueUs, InputWait& input) = 0;

  // Blocks the calling thread, for benchmarks and tests. The program never
  // blocks its loop: what takes time is a sequence that the loop resumes
  // (Desktop::runSequence).
  void sleepMicroseconds(std::uint64_t us) { pause(us); }
  void sleep(std::uint32_t ms) { sleepMicroseconds(std::uint64_t(ms) * 1000); }

  // Seconds since local midnight, with fractions.
  virtual double secondsSinceMidnight() const = 0;

  // Today's local date as a whole day count from 30 December 1899 (the
  // epoch of the score file's dates: 1 January 1900 is day 2).
  virtual int today() const = 0;

 protected:
  virtual void pause(std::uint64_t us) = 0;
};

// The machine's clocks: std::chrono::steady_clock and the local time zone.
class SystemClock final : public Clock {
 public:
  std::uint64_t microseconds() const override;
  // Waits on the input for at most a second at a time.
  bool waitUntil(std::uint64_t dueUs, InputWait& input) override;
  double secondsSinceMidnight() const override;
  int today() const override;

 protected:
  void pause(std::uint64_t us) override;
};

// The one SystemClock of the process.
Clock& systemClock();

// A clock for tests: time stands still until it is advanced, slept or
// waited on, and a sleep or a wait advances it at once (the input a test
// makes is in the queue already). The local day and time of day move with
// it.
class VirtualClock final : public Clock {
 public:
  // Starts at `day` (days from 30 December 1899) at `secondsSinceMidnight`.
  explicit VirtualClock(int day = 46000, double secondsSinceMidnight = 12 * 3600.0);

  std::uint64_t microseconds() const override { return now_; }
  // Jumps to `dueUs`; with nothing due, nothing can happen and it says so.
  bool waitUntil(std::uint64_t dueUs, InputWait& input) override;
  double secondsSinceMidnight() const override;
  int today() const override;

  void advanceMicroseconds(std::uint64_t us) { now_ += us; }
  void advance(std::uint32_t ms) { advanceMicroseconds(std::uint64_t(ms) * 1000); }

  // Total time slept or waited through this clock, to see that a wait
  // happened.
  std::uint64_t sleptMicroseconds() const { return slept_; }

  // Runs at every sleep and every wait that moves the clock, before the
  // loop takes in what arrived meanwhile: how a test makes input arrive in
  // the middle of a sequence.
  void setDuringSleep(std::function<void()> hook) { duringSleep_ = std::move(hook); }

 protected:
  void pause(std::uint64_t us) override {
    slept_ += us;
    advanceMicroseconds(us);
    if (duringSleep_) duringSleep_();
  }

 private:
  std::uint64_t now_ = 0;
  std::uint64_t slept_ = 0;
  std::uint64_t startOfDay_;  // microseconds of local time at now_ == 0
  std::function<void()> duringSleep_;
};

}  // namespace kirrik
