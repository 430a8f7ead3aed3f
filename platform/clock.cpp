/*
 * Implements the two clocks: SystemClock reads std::chrono::steady_clock for its monotonic count
 * and the local time zone for the time of day and the date, and hands its waits to the input
 * source in slices of at most a second. VirtualClock keeps its own microsecond counter, which only
 * advance and pause move, and derives its day and time of day from a fixed offset added to that
 * counter. Dates become day numbers through oleDateFromCivil.
 */
#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "calendar/ole_date.h"

namespace kirrik {
namespace {

// 86,400,000,000 microseconds in a day, which fits easily in 64 bits.
constexpr std::uint64_t kMicrosPerDay = 86400ull * 1000000ull;

// The sub-second part that to_time_t drops is measured from the same `now`, so the fraction and
// the broken-down time agree.
std::tm localNow(double* fractionOfSecond) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  if (fractionOfSecond != nullptr) {
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    *fractionOfSecond = std::chrono::duration<double>(sinceSecond).count();
  }
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace

std::uint64_t SystemClock::microseconds() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool SystemClock::waitUntil(std::uint64_t dueUs, InputWait& input) {
  const std::uint64_t now = microseconds();
  // Already due: returns at once without touching the input.
  if (dueUs <= now) return true;
  // Rounds up to whole milliseconds so the wait does not end before dueUs, capped at a second,
  // also when nothing is due: 2,500 us left gives (2500 + 999) / 1000 = 3 ms.
  const std::uint64_t waitMs =
      dueUs == kNever ? 1000 : std::min<std::uint64_t>((dueUs - now + 999) / 1000, 1000);
  input.waitForInput(std::uint32_t(waitMs));
  return true;
}

void SystemClock::pause(std::uint64_t us) {
  std::this_thread::sleep_for(std::chrono::microseconds(us));
}

double SystemClock::secondsSinceMidnight() const {
  double fraction = 0;
  const std::tm local = localNow(&fraction);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

int SystemClock::today() const {
  const std::tm local = localNow(nullptr);
  return static_cast<int>(
      oleDateFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}));
}

Clock& systemClock() {
  static SystemClock clock;
  return clock;
}

VirtualClock::VirtualClock(int day, double secondsSinceMidnight)
    : startOfDay_(std::uint64_t(day) * kMicrosPerDay + std::uint64_t(secondsSinceMidnight * 1e6)) {}

bool VirtualClock::waitUntil(std::uint64_t dueUs, InputWait&) {
  if (dueUs == kNever) return false;
  // pause adds to slept_, advances now_ and runs the hook; a due time already passed moves
  // nothing.
  if (dueUs > now_) pause(dueUs - now_);
  return true;
}

double VirtualClock::secondsSinceMidnight() const {
  // Noon start plus now_ of one hour leaves 46,800,000,000 us after the day boundary, so 46,800 s.
  return double((startOfDay_ + now_) % kMicrosPerDay) / 1e6;
}

int VirtualClock::today() const { return int((startOfDay_ + now_) / kMicrosPerDay); }

}  // namespace kirrik
