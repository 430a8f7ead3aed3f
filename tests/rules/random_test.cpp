#include "rules/random.h"

#include <gtest/gtest.h>

namespace kirrik {
namespace {

// The first numbers of seed 7: the top 53 bits of the standard 64-bit
// Mersenne twister's first outputs (13915952638675311015, 17511516338625233250,
// 2165911192842364878), scaled to [0, 1). Any other generator, seeding or
// scaling gives other numbers, and other boards for every seed a player shares.
TEST(SeededRandom, SeedSevenGivesTheTwistersFirstNumbers) {
  SeededRandom random(7);
  EXPECT_EQ(random.uniform(), 0x1.823eca63d6cdbp-1);
  EXPECT_EQ(random.uniform(), 0x1.e60acea8f4698p-1);
  EXPECT_EQ(random.uniform(), 0x1.e0edcc120696p-4);
}

TEST(SeededRandom, SeededSequencesRepeatAndStayInRange) {
  SeededRandom a(7);
  SeededRandom b(7);
  for (int i = 0; i < 10000; ++i) {
    const double x = a.uniform();
    ASSERT_EQ(x, b.uniform());
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
  }
  a.seed(7);
  SeededRandom c(7);
  EXPECT_EQ(a.uniform(), c.uniform());
}

}  // namespace
}  // namespace kirrik
