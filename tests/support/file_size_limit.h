#pragma once
// A disk that fills up, for tests: a limit on the size of the files this
// process may write (the tests run as root, whom file permissions do not
// stop).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace kirrik {

// Runs `write` while files may grow to at most `bytes` bytes, and returns what
// it returns. A write past the limit fails with EFBIG instead of raising
// SIGXFSZ; the old limit and signal handler are put back afterwards.
template <typename Write>
auto withFileSizeLimit(rlim_t bytes, Write write) {
  rlimit saved{};
  EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = bytes;
  EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  auto result = write();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  return result;
}

}  // namespace kirrik
