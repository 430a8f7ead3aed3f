#include "platform/message_box.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <new>
#include <string>
#include <utility>

#include "platform/window.h"

namespace kirrik {
namespace {

// What the program and the process SDL forks for a box share: memory mapped
// before the fork, so that each sees what the other writes.
struct BoxProcess {
  std::atomic<int> opening{0};  // a box is being shown: a fork now is its process
  std::atomic<int> closing{0};  // a signal asked the box to close
  std::atomic<pid_t> pid{0};    // the box's process, once it runs
  pid_t program = 0;            // the program's own process
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free,
              "the signal handler and the forked child touch these without locks");

BoxProcess* box = nullptr;
std::atomic<bool> boxesStopped{false};

// Runs in every child forked while a box opens, before SDL's own code goes
// on there. Only async-signal-safe calls: the program may have threads.
void inForkedChild() {
  if (box == nullptr || box->opening.load() == 0) return;
  // The box must not outlive the program: it would hold the instance lock
  // (which it shares through the fork) against the next start.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != box->program) ::_exit(1);
  box->pid.store(::getpid());
  // A signal that came before the program could know this process.
  if (box->closing.load() != 0) ::_exit(1);
}

BoxProcess* boxProcess() {
  static BoxProcess* const shared = [] {
    void* memory = ::mmap(nullptr, sizeof(BoxProcess), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return static_cast<BoxProcess*>(nullptr);
    box = new (memory) BoxProcess;
    ::pthread_atfork(nullptr, nullptr, inForkedChild);
    return box;
  }();
  return shared;
}

// The handlers of SIGTERM and SIGINT from before the box (SDL's, which ask
// for a quit, or the default), and the signal that came while it was open.
struct sigaction previousTerm {};
struct sigaction previousInt {};
volatile sig_atomic_t caught = 0;

const struct sigaction& previousFor(int number) {
  return number == SIGINT ? previousInt : previousTerm;
}

// Closes the box by ending its process, then hands the signal to the
// handler from before, which asks the program to quit (it saves then).
void closeBoxOnSignal(int number, siginfo_t* info, void* context) {
  box->closing.store(1);
  const pid_t child = box->pid.load();
  if (child > 0) ::kill(child, SIGKILL);
  caught = number;
  const struct sigaction& before = previousFor(number);
  if ((before.sa_flags & SA_SIGINFO) != 0) {
    before.sa_sigaction(number, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(number);
  }
}

// SDL's box does not wrap its text: each sentence starts a line, and a line
// breaks at its last space before it grows too wide for a screen. Breaks the
// text already has stay. Only spaces are replaced, so UTF-8 stays whole.
std::string boxLines(const std::string& message) {
  constexpr std::size_t kWidest = 64;
  std::string text;
  std::size_t lineStart = 0;
  std::size_t lastSpace = std::string::npos;
  for (std::size_t i = 0; i < message.size(); ++i) {
    const char c = message[i];
    const bool sentenceEnd = c == ' ' && i > 0 && message[i - 1] == '.';
    if (sentenceEnd || c == '\n') {
      text += '\n';
      lineStart = text.size();
      lastSpace = std::string::npos;
      continue;
    }
    if (c == ' ') lastSpace = text.size();
    text += c;
    if (text.size() - lineStart > kWidest && lastSpace != std::string::npos) {
      text[lastSpace] = '\n';
      lineStart = lastSpace + 1;
      lastSpace = std::string::npos;
    }
  }
  return text;
}

bool showSdlBox(const std::string& caption, const std::string& text, const Window* parent) {
  // SDL shows a box without a window and without its video set up, through
  // the display the environment names; without one it fails at once.
  SDL_Window* owner = nullptr;
  if (parent != nullptr && parent->isOpen()) owner = SDL_GetWindowFromID(parent->systemId());
  const SDL_MessageBoxButtonData ok{
      SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
  const std::string lines = boxLines(text);
  const SDL_MessageBoxData data{SDL_MESSAGEBOX_ERROR, owner, caption.c_str(), lines.c_str(), 1, &ok,
                                nullptr};
  int pressed = -1;
  BoxProcess* shared = boxProcess();
  if (shared == nullptr) return SDL_ShowMessageBox(&data, &pressed) == 0;

  shared->program = ::getpid();
  shared->pid.store(0);
  shared->closing.store(0);
  caught = 0;
  struct sigaction closing {};
  sigemptyset(&closing.sa_mask);
  closing.sa_flags = SA_SIGINFO;
  closing.sa_sigaction = closeBoxOnSignal;
  ::sigaction(SIGTERM, &closing, &previousTerm);
  ::sigaction(SIGINT, &closing, &previousInt);
  shared->opening.store(1);
  const bool shown = SDL_ShowMessageBox(&data, &pressed) == 0;
  shared->opening.store(0);
  shared->pid.store(0);
  ::sigaction(SIGTERM, &previousTerm, nullptr);
  ::sigaction(SIGINT, &previousInt, nullptr);
  if (caught == 0) return shown;
  // A signal whose handler was the default ends the program now, as it
  // would have without the box; SDL's has asked for the quit already.
  const struct sigaction& before = previousFor(caught);
  if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_DFL) ::raise(caught);
  return false;
}

ErrorBoxShower& shower() {
  static ErrorBoxShower current;
  return current;
}

}  // namespace

bool showErrorBox(const std::string& caption, const std::string& text, const Window* parent) {
  if (boxesStopped.load()) return false;
  if (shower()) return shower()(caption, text);
  return showSdlBox(caption, text, parent);
}

void stopShowingBoxes() { boxesStopped.store(true); }

void setErrorBoxShower(ErrorBoxShower replacement) { shower() = std::move(replacement); }

}  // namespace kirrik
