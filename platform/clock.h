#pragma once
// Time for the whole program: a monotonic counter, sleeping, and the local
// time of day and date. Everything that waits or measures asks a Clock, so
// that tests can hand in a VirtualClock whose sleeps take no time at all.
#include <cstdint>
#include <functional>

namespace kirrik {

class Clock {
 public:
  virtual ~Clock() = default;

  // Monotonic time since an arbitrary start.
  virtual std::uint64_t microseconds() const = 0;
  std::uint64_t milliseconds() const { return microseconds() / 1000; }

  // Blocks the calling (the only) thread. Window events that arrive meanwhile
  // wait until the running handler returns; after each sleep the window
  // system takes them in, aimed at what lay under the pointer then.
  void sleepMicroseconds(std::uint64_t us) {
    pause(us);
    if (afterSleep_) afterSleep_();
  }
  void sleep(std::uint32_t ms) { sleepMicroseconds(std::uint64_t(ms) * 1000); }

  // What runs after every sleep (the desktop sets it); null for nothing.
  void setAfterSleep(std::function<void()> hook) { afterSleep_ = std::move(hook); }

  // Seconds since local midnight, with fractions.
  virtual double secondsSinceMidnight() const = 0;

  // Today's local date as a whole day count from 30 December 1899 (the
  // epoch of the score file's dates: 1 January 1900 is day 2).
  virtual int today() const = 0;

 protected:
  virtual void pause(std::uint64_t us) = 0;

 private:
  std::function<void()> afterSleep_;
};

// The machine's clocks: std::chrono::steady_clock and the local time zone.
class SystemClock final : public Clock {
 public:
  std::uint64_t microseconds() const override;
  double secondsSinceMidnight() const override;
  int today() const override;

 protected:
  void pause(std::uint64_t us) override;
};

// The one SystemClock of the process.
Clock& systemClock();

// A clock for tests: time stands still until it is advanced or slept on, and
// a sleep advances it at once. The local day and time of day move with it.
class VirtualClock final : public Clock {
 public:
  // Starts at `day` (days from 30 December 1899) at `secondsSinceMidnight`.
  explicit VirtualClock(int day = 46000, double secondsSinceMidnight = 12 * 3600.0);

  std::uint64_t microseconds() const override { return now_; }
  double secondsSinceMidnight() const override;
  int today() const override;

  void advanceMicroseconds(std::uint64_t us) { now_ += us; }
  void advance(std::uint32_t ms) { advanceMicroseconds(std::uint64_t(ms) * 1000); }

  // Total time slept through this clock, to see that a wait happened.
  std::uint64_t sleptMicroseconds() const { return slept_; }

  // Runs at every sleep, before the window system takes in what arrived
  // meanwhile: how a test makes input arrive in the middle of a wait.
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

// The day count from 30 December 1899 of a civil date (proleptic Gregorian).
int daysFrom1899(int year, int month, int day);

}  // namespace kirrik
