/*
 * Decodes a list of files on a worker thread and hands each result to the first load that asks for
 * it. Meanwhile load waits under lock_ on decoded_ for a file still pending.
 */
#include "app/prefetch_picture_source.h"

#include "platform/thread_state.h"

namespace kirrik {

PrefetchPictureSource::~PrefetchPictureSource() {
  if (worker_.joinable()) worker_.join();
}

void PrefetchPictureSource::prefetch(std::vector<std::string> files) {
  // Counted before the thread starts, so a load right after prefetch already waits. A file listed
  // twice is handed over twice.
  for (const std::string& file : files) ++pending_[file];
  worker_ = std::thread([this, files = std::move(files)] {
    for (const std::string& file : files) {
      PictureResult result = inner_.load(file);
      const bool failed = !result.ok;
      const std::lock_guard guard(lock_);
      ready_.emplace(file, std::move(result));
      decoded_.notify_all();
      if (failed) break;
    }
    {
      const std::lock_guard guard(lock_);
      finished_ = true;
      decoded_.notify_all();
    }
    releaseThreadState();
  });
}

PictureResult PrefetchPictureSource::load(const std::string& file) {
  std::unique_lock guard(lock_);
  const auto pending = pending_.find(file);
  if (pending == pending_.end()) {
    guard.unlock();
    return inner_.load(file);
  }
  decoded_.wait(guard, [&] { return finished_ || ready_.contains(file); });
  const auto found = ready_.find(file);
  // The worker stopped at an earlier failure before reaching this file, so the file is read
  // directly.
  if (found == ready_.end()) {
    guard.unlock();
    return inner_.load(file);
  }
  PictureResult result = std::move(found->second);
  ready_.erase(found);
  if (--pending->second == 0) pending_.erase(pending);
  return result;
}

}  // namespace kirrik
