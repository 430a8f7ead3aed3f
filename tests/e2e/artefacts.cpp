/*
 * Collects screenshots for the running googletest test, in a folder named after its suite and
 * test, emptied at construction. remember() keeps a rolling window of the eight newest numbered
 * shots. rememberDecision() keeps one further shot outside that window. The destructor writes
 * every kept shot as a PNG when the test has failed, and otherwise deletes the folder. An
 * Artefacts object must therefore live inside a running test.
 */
#include "tests/e2e/artefacts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <system_error>

namespace kirrik::e2e {
namespace {

constexpr std::size_t kShotsKept = 8;

}  // namespace

Artefacts::Artefacts() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  folder_ = std::filesystem::path(KIRRIK_E2E_LOGS) /
            (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
}

Artefacts::~Artefacts() {
  // HasFailure reflects the current test only as far as it has run, so this object must be
  // destroyed before the test ends.
  if (!::testing::Test::HasFailure()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    return;
  }
  if (decision_) shots_.push_front(*decision_);
  for (const auto& [label, shot] : shots_) {
    const auto file = folder_ / (label + ".png");
    if (!shot.savePng(file)) std::fprintf(stderr, "cannot write %s\n", file.c_str());
  }
  std::fprintf(stderr, "screenshots and program output: %s\n", folder_.c_str());
}

void Artefacts::remember(Shot shot, const std::string& label) {
  char number[16];
  // Zero-padded counter, such as "0001-", so the files sort in the order the shots were taken.
  std::snprintf(number, sizeof number, "%04d-", ++taken_);
  shots_.emplace_back(number + label, std::move(shot));
  if (shots_.size() > kShotsKept) shots_.pop_front();
}

void Artefacts::rememberDecision(Shot shot, const std::string& label) {
  char number[24];
  // Reuses the number of the last remembered shot without advancing the counter.
  std::snprintf(number, sizeof number, "%04d-acted-on-", taken_);
  decision_.emplace(number + label, std::move(shot));
}

}  // namespace kirrik::e2e
