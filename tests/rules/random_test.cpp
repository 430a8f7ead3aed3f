#include "rules/random.h"

#include <gtest/gtest.h>

namespace kirrik {
namespace {

TEST(SeededRandom, SeededSequencesRepeatAndStayInRange) {
  SeededRandom a(7);
  SeededRandom b(7);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const double x = a.uniform();
    ASSERT_EQ(x, b.uniform());
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    sum += x;
  }
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
  a.seed(7);
  SeededRandom c(7);
  EXPECT_EQ(a.uniform(), c.uniform());
}

}  // namespace
}  // namespace kirrik
