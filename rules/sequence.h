#pragma once
// A sequence of the game that takes time (a pop, a deal, the end of a
// board, a twinkle, a panel's reveal), written as a coroutine: it runs a
// step, says how long to wait with `co_await after(ms)`, and is resumed by
// whoever runs it. The window hands it to the event loop, which resumes it
// when its time comes and at the speed it was asked for; `runToEnd` waits
// on a WaitClock between the steps; a test may step it by hand. A sequence
// may await another (`co_await dongHua(...)`): the inner one's waits are
// the outer one's.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

namespace kirrik {

class WaitClock;

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    // Nothing runs until the first step is asked for.
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Finished {
      bool await_ready() noexcept { return false; }
      // An inner sequence hands over to the one that awaits it.
      std::coroutine_handle<> await_suspend(Handle self) noexcept {
        promise_type& p = self.promise();
        if (!p.awaiting) return std::noop_coroutine();
        p.root->innermost = p.awaiting;
        return p.awaiting;
      }
      void await_resume() noexcept {}
    };
    Finished final_suspend() noexcept { return {}; }
    void return_void() {}
    // Nothing of ours throws.
    void unhandled_exception() { std::terminate(); }

    // The outermost sequence, whose runner resumes it.
    promise_type* root = this;
    // The sequence that awaits this one; none for the outermost.
    std::coroutine_handle<> awaiting;
    // The outermost's alone: where the next step goes on, and the wait in
    // microseconds that the last step asked for.
    std::coroutine_handle<> innermost;
    std::uint64_t wait = 0;
  };

  // An empty sequence, over at once.
  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }

  // Runs the next step: the wait in microseconds that it asks for before
  // the step after it, or nothing once the sequence has ended.
  std::optional<std::uint64_t> step() {
    if (done()) return std::nullopt;
    promise_type& p = handle_.promise();
    (p.innermost ? p.innermost : std::coroutine_handle<>(handle_)).resume();
    if (handle_.done()) return std::nullopt;
    return p.wait;
  }

  // Awaited inside another sequence, it runs as a part of that one.
  struct Inner {
    Handle inner;
    bool await_ready() const noexcept { return !inner || inner.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept {
      promise_type& p = inner.promise();
      p.awaiting = outer;
      p.root = outer.promise().root;
      p.root->innermost = inner;
      return inner;
    }
    void await_resume() const noexcept {}
  };
  Inner operator co_await() && noexcept { return Inner{handle_}; }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

// A wait inside a sequence, of whole microseconds.
struct SequenceWait {
  std::uint64_t microseconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle self) const noexcept {
    Sequence::promise_type& root = *self.promise().root;
    root.wait = microseconds;
    root.innermost = self;
  }
  void await_resume() const noexcept {}
};

inline SequenceWait after(int milliseconds) {
  return {std::uint64_t(milliseconds > 0 ? milliseconds : 0) * 1000};
}
inline SequenceWait afterMicroseconds(std::uint64_t microseconds) { return {microseconds}; }

// Runs a sequence to its end on the calling thread, waiting on `clock`
// between its steps (to the millisecond), for the tools and tests that play
// the rules without an event loop.
void runToEnd(Sequence sequence, WaitClock& clock);

}  // namespace kirrik
