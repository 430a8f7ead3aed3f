#pragma once
// A picture source that decodes a list of files ahead, on a thread of its
// own, while start-up sets up the window system on the main thread. A
// surface that asks for one of them gets it as soon as it is decoded (the
// same picture, or the same error, that the inner source gives); any other
// file is read by the inner source at once. Decoding ahead stops at the
// first file that fails, since start-up ends there.
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/picture_source.h"

namespace kirrik {

class PrefetchPictureSource final : public PictureSource {
 public:
  // `inner` must be safe to call from a second thread (the platform's loader
  // is) and outlive this source.
  explicit PrefetchPictureSource(PictureSource& inner) : inner_(inner) {}
  // Waits for the files still being decoded.
  ~PrefetchPictureSource() override;
  PrefetchPictureSource(const PrefetchPictureSource&) = delete;
  PrefetchPictureSource& operator=(const PrefetchPictureSource&) = delete;

  // Starts decoding `files` in order. Called once.
  void prefetch(std::vector<std::string> files);

  // A prefetched file is handed over once; asking again reads it anew.
  PictureResult load(const std::string& file) override;

 private:
  PictureSource& inner_;
  std::mutex lock_;
  std::condition_variable decoded_;
  std::map<std::string, int> pending_;  // file -> times it is still to be decoded
  std::multimap<std::string, PictureResult> ready_;
  bool finished_ = false;  // the thread has stopped: what is not ready is read at once
  std::thread worker_;
};

}  // namespace kirrik
