#pragma once
// What a failed end-to-end test leaves for a person to look at: the last
// screenshots it took and the program's output, in the test's log folder
// (build/tests/e2e/logs/<suite>.<test>/). A test that passes leaves nothing.
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "tests/e2e/x_server.h"

namespace kirrik::e2e {

class Artefacts {
 public:
  // The folder of the running test, emptied.
  Artefacts();
  // Writes the remembered shots when the test has failed, else removes the
  // folder.
  ~Artefacts();
  Artefacts(const Artefacts&) = delete;
  Artefacts& operator=(const Artefacts&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  // Keeps a shot with a label saying what it shows; only the last few stay.
  void remember(Shot shot, const std::string& label);
  // Keeps the shot on which the test last acted (the ring the keyboard
  // player saw before its Return) apart from the last few, which the waits
  // after a wrong step fill: only the newest such shot stays.
  void rememberDecision(Shot shot, const std::string& label);

 private:
  std::filesystem::path folder_;
  std::deque<std::pair<std::string, Shot>> shots_;
  std::optional<std::pair<std::string, Shot>> decision_;
  int taken_ = 0;
};

}  // namespace kirrik::e2e
