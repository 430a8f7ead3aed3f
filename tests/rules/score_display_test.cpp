/*
 * Checks the score display: the 64-bit display value, which puts the last digit of the
 * cleared-board count after the score, its seven-digit text, and the count-up that steps the shown
 * number toward its target. The count-up runs through the ScoreDisplay interface: syncScoreDisplay
 * starts or skips the timer, and each Timer1Tick moves the shown value one step and stops the
 * timer at the target. FakeDisplay records each shown value so the whole series of steps can be
 * compared. The scoring helpers' clamping at the type limits is checked as well.
 */
#include "rules/score_display.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "rules/scoring.h"

namespace kirrik {
namespace {

TEST(DisplayValueTest, IsTheScoreFollowedByTheLastDigitOfBoardsCleared) {
  struct Case {
    int32_t score;
    int16_t boardsCleared;
    int64_t value;
  };
  // The digit is added to ten times the score, so a negative score moves up: -110 with 2 boards
  // gives -1100 + 2 = -1098; 10 boards add 0.
  const Case cases[] = {
      {1234, 2, 12342},
      {500, 1, 5001},
      {500, 10, 5000},
      {0, 0, 0},
      {-110, 0, -1100},
      {-110, 2, -1098},
      // Beyond 32 bits the value stays exact rather than wrapping.
      {std::numeric_limits<int32_t>::max(), 9, 21474836479},
      {std::numeric_limits<int32_t>::min(), 0, -21474836480},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(displayValue(c.score, c.boardsCleared), c.value) << c.score << " " << c.boardsCleared;
  }
}

TEST(ScoreTextTest, SevenDigitsASignedMagnitudeOrTheWholeNumber) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // Non-negative values are padded to seven digits and negative ones to six after the sign; longer
  // numbers print in full.
  const Case cases[] = {
      {0, "0000000"},         {12342, "0012342"},
      {9999999, "9999999"},   {12345678, "12345678"},
      {-1100, "-001100"},     {-1, "-000001"},
      {-1234567, "-1234567"}, {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(scoreText(c.value), c.text);
}

// A score display that keeps the number it shows and writes down each change.
struct FakeDisplay final : ScoreDisplay {
  int64_t shownValue() const override { return shown; }
  void showValue(int64_t value) override {
    // The roll-up reads shown back through shownValue, so each tick continues from the last value
    // written.
    shown = value;
    steps.push_back(value);
  }
  void setRollUpTimer(bool on) override { timerOn = on; }

  int64_t shown = 0;
  bool timerOn = false;
  std::vector<int64_t> steps;
};

// Runs the count-up timer until it switches itself off.
std::vector<int64_t> countUp(int64_t from, int64_t target) {
  FakeDisplay display;
  display.shown = from;
  syncScoreDisplay(target, display);
  // The cap on ticks makes a timer that never stops fail the expectations below instead of
  // hanging.
  for (int ticks = 0; display.timerOn && ticks < 100000; ++ticks) Timer1Tick(target, display);
  EXPECT_FALSE(display.timerOn);
  EXPECT_EQ(display.shown, target);
  return display.steps;
}

std::vector<int64_t> stepsOf(const std::vector<int64_t>& values) {
  std::vector<int64_t> steps;
  for (size_t i = 1; i < values.size(); ++i) steps.push_back(values[i] - values[i - 1]);
  return steps;
}

TEST(RollUpTest, StepsShrinkAsTheDisplayNearsItsTarget) {
  std::vector<int64_t> shown = countUp(0, 2345);
  ASSERT_GE(shown.size(), 3u);
  // From 0 to 2345 the first step is 1000, but from 1000 the 1345 left is climbed in steps of 100.
  EXPECT_EQ(shown[0], 1000);
  EXPECT_EQ(shown[1], 1100);
  shown.insert(shown.begin(), 0);
  const std::vector<int64_t> steps = stepsOf(shown);
  std::vector<int64_t> expected{1000};
  expected.insert(expected.end(), 12, 100);  // 1100 to 2200
  expected.insert(expected.end(), 13, 10);   // 2210 to 2330
  expected.insert(expected.end(), 15, 1);    // 2331 to 2345
  EXPECT_EQ(steps, expected);
}

TEST(RollUpTest, SmallAndMiddleRises) {
  EXPECT_EQ(countUp(0, 15).size(), 15u);
  // From 100 to 350 the 250 left takes one step of 100; from 200 only steps of 10 follow, then
  // steps of 1.
  std::vector<int64_t> shown = countUp(100, 350);
  shown.insert(shown.begin(), 100);
  std::vector<int64_t> expected{100};
  expected.insert(expected.end(), 13, 10);
  expected.insert(expected.end(), 20, 1);
  EXPECT_EQ(stepsOf(shown), expected);
}

TEST(RollUpTest, CountsUpAcrossZeroFromANegativeValue) {
  const std::vector<int64_t> shown = countUp(-1100, 0);
  // The first step up from -1100 is 1000, to -1000.
  EXPECT_EQ(shown.front(), -1000);
  EXPECT_EQ(shown.back(), 0);
}

TEST(RollUpTest, AFallIsShownAtOnce) {
  FakeDisplay display;
  display.shown = 5000;
  syncScoreDisplay(4000, display);
  EXPECT_FALSE(display.timerOn);
  EXPECT_EQ(display.steps, (std::vector<int64_t>{4000}));
  // Should the timer still be on when the value falls, it drops, then stops.
  display.shown = 5000;
  // A timer left running while the shown value is above the target: the next tick jumps down to
  // -1100, and the tick after that stops the timer.
  display.timerOn = true;
  Timer1Tick(-1100, display);
  EXPECT_EQ(display.shown, -1100);
  Timer1Tick(-1100, display);
  EXPECT_FALSE(display.timerOn);
}

TEST(RollUpTest, FarApartValuesDoNotOverflow) {
  const int64_t low = std::numeric_limits<int64_t>::min();
  // The gap between the int64 limits does not fit in int64, yet the step is 1000; a gap of 10
  // gives a step of 1.
  EXPECT_EQ(rollUpStep(low, std::numeric_limits<int64_t>::max()), low + 1000);
  EXPECT_EQ(rollUpStep(-5, 5), -4);
}

TEST(ScoringTest, PointsSaturateAndCountersStopAtTheirLimits) {
  int32_t score = std::numeric_limits<int32_t>::max() - 5;
  addPoints(score, 100);
  EXPECT_EQ(score, std::numeric_limits<int32_t>::max());
  score = std::numeric_limits<int32_t>::min() + 5;
  // The penalty for 256 leftover bubbles pushes the score below its minimum, so it is held at
  // int32 min.
  addPoints(score, leftoverPenalty(256));
  EXPECT_EQ(score, std::numeric_limits<int32_t>::min());
  int16_t moves = std::numeric_limits<int16_t>::max();
  // The move counter stays at int16 max instead of wrapping to negative.
  countOne(moves);
  EXPECT_EQ(moves, std::numeric_limits<int16_t>::max());
}

TEST(ScoringTest, ChainSoundGrowsWithItsBombs) {
  // At these bomb counts, 2 to 5 bombs give slot 5, 6 to 12 give 9, and 13 or more give 11.
  const std::pair<int16_t, int16_t> cases[] = {{2, 5}, {5, 5}, {6, 9}, {12, 9}, {13, 11}, {40, 11}};
  for (const auto& [bombs, slot] : cases) EXPECT_EQ(chainSoundSlot(bombs), slot) << bombs;
}

}  // namespace
}  // namespace kirrik
