/*
 * Runs the frame loop by asking the window for one pass at a time through callAfter, each pass
 * asking for the next; a pass asks CScreen whether a frame is due, renders and raises GameRefresh,
 * and ends the loop once exit_ is set. Before Create has stored the owner and window, StartGame
 * does nothing. The interval timers are a separate list, searched by ID and read against the same
 * clock.
 */
#include "engine/game_engine.h"

#include <algorithm>

namespace kirrik {

bool CGameEngine::Create(GameEvents& frm, EngineWindow& window, const EngineClock& clock) {
  owner_ = &frm;
  window_ = &window;
  clock_ = &clock;
  screen_ = std::make_unique<CScreen>();
  // If the pacer cannot be made, GameInit is not raised.
  if (screen_->Create(window.clientWidth(), window.clientHeight(), window, clock)) {
    bool start = true;
    frm.GameInit(start);
    if (start) return true;
  }
  Destroy();
  return false;
}

void CGameEngine::StartGame() {
  if (!owner_ || !window_ || running_) return;
  running_ = true;
  // ExitGame called before StartGame ends the loop at once: GameExit is raised without a single
  // pass.
  if (exit_) return end();
  window_->callAfter(screen_ ? screen_->microsecondsUntilDue() : 0, [this] { pass(); });
}

void CGameEngine::ExitGame(bool IsExitGame) {
  if (!IsExitGame || exit_) return;
  exit_ = true;
  // The zero-delay call replaces the pass still waiting, so the end does not wait for the next
  // frame.
  if (running_) window_->callAfter(0, [this] { pass(); });
}

void CGameEngine::pass() {
  if (exit_) return end();
  // Without a pacer every pass counts as a frame due.
  if (!screen_ || screen_->microsecondsUntilDue() == 0) {
    // Render puts the previous pass's frame on the window; GameRefresh then draws the next one.
    if (screen_) screen_->Render();
    // A failing frame must not end the title screen: the next one may draw
    // again.
    try {
      owner_->GameRefresh();
    } catch (...) {
    }
  }
  // GameRefresh may itself call ExitGame, so exit_ is checked again before the next pass is asked
  // for.
  if (exit_) return end();
  window_->callAfter(screen_ ? screen_->microsecondsUntilDue() : 0, [this] { pass(); });
}

void CGameEngine::end() {
  running_ = false;
  // The null call withdraws any waiting pass. GameExit comes last, so during it screen() is
  // already null.
  window_->callAfter(0, nullptr);
  Destroy();
  owner_->GameExit();
}

void CGameEngine::Destroy() { screen_.reset(); }

void CGameEngine::GetMsg(std::int32_t uMsg, std::int32_t wParam, std::int32_t lparam) {
  if (owner_) owner_->GameMsg(uMsg, wParam, lparam);
}

std::int64_t CGameEngine::nowMilliseconds() const {
  return clock_ ? clock_->nowMicroseconds() / 1000 : 0;
}

int CGameEngine::timerIndex(std::int32_t ID) const {
  auto it =
      std::find_if(timers_.begin(), timers_.end(), [ID](const Timer& t) { return t.ID == ID; });
  return it == timers_.end() ? -1 : int(it - timers_.begin());
}

std::int16_t CGameEngine::SetUpTimer(std::int32_t ID, std::int32_t Delay) {
  if (const int i = timerIndex(ID); i >= 0) return std::int16_t(i);
  timers_.push_back(Timer{ID, Delay, nowMilliseconds(), 0});
  return 0;
}

void CGameEngine::DestroyTimer(std::int32_t ID) {
  std::erase_if(timers_, [ID](const Timer& t) { return t.ID == ID; });
}

float CGameEngine::GetTimerProcess(std::int32_t ID) {
  const int i = timerIndex(ID);
  if (i < 0) return -1.0f;
  Timer* t = &timers_[std::size_t(i)];
  const std::int64_t now = nowMilliseconds();
  // With a Delay of 500, 250 ms gives 0.5; at 600 ms the result is 1, the count goes up and start
  // becomes now, dropping the extra 100 ms.
  const float progress = t->Delay > 0 ? float(double(now - t->start) / t->Delay) : 1.0f;
  if (progress < 1.0f) return progress;
  t->count = t->count >= 65535 ? 0 : t->count + 1;
  t->start = now;
  return 1.0f;
}

std::int32_t CGameEngine::GetTimerCount(std::int32_t ID) const {
  const int i = timerIndex(ID);
  return i < 0 ? -1 : timers_[std::size_t(i)].count;
}

}  // namespace kirrik
