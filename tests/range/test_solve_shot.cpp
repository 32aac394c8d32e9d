#include "trajectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace {

using range::MarkerPlace;
using range::ShotVerdict;

std::vector<MarkerPlace> markersOf(const range::ShotSolution& shot)
{
    return {shot.markers.begin(), shot.markers.end()};
}

TEST(SolveShot, StartUpValuesHitWithNineMarkers)
{
    const auto shot = range::solveShot(800, 100, 27);
    EXPECT_EQ(shot.range, 825);
    EXPECT_EQ(shot.verdict, ShotVerdict::Hit);
    EXPECT_EQ(shot.flightSeconds, 9);
    EXPECT_EQ(shot.stepX, 89);
    const std::vector<MarkerPlace> expected = {
        {105, 355}, {194, 324}, {283, 303}, {372, 292}, {461, 291},
        {550, 299}, {639, 317}, {728, 346}, {817, 384}};
    EXPECT_EQ(markersOf(shot), expected);
}

struct ShotCase {
    std::int32_t d, v, a;
    std::int32_t range;
    ShotVerdict verdict;
    std::int32_t flightSeconds;
    std::int32_t stepX;
    std::size_t markerCount;
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.d << '/' << c.v << '/' << c.a; }

class SolveShotCases : public ::testing::TestWithParam<ShotCase> {};

TEST_P(SolveShotCases, ComputesTheShot)
{
    const ShotCase& c = GetParam();
    const auto shot = range::solveShot(c.d, c.v, c.a);
    EXPECT_EQ(shot.range, c.range);
    EXPECT_EQ(shot.verdict, c.verdict);
    EXPECT_EQ(shot.flightSeconds, c.flightSeconds);
    EXPECT_EQ(shot.stepX, c.stepX);
    EXPECT_EQ(shot.markers.size(), c.markerCount);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, SolveShotCases,
    ::testing::Values(
        ShotCase{800, 100, 45, 1020, ShotVerdict::Overshoot, 14, 71, 14},
        ShotCase{1000, 100, 45, 1020, ShotVerdict::Hit, 14, 71, 14},
        // 499.99984 before rounding
        ShotCase{500, 70, 45, 500, ShotVerdict::Hit, 10, 50, 10},
        // flat and still shots
        ShotCase{800, 100, 0, 0, ShotVerdict::Undershoot, 0, 100, 0},
        ShotCase{800, 0, 27, 0, ShotVerdict::Undershoot, 0, 0, 0},
        ShotCase{20, 0, 27, 0, ShotVerdict::Hit, 0, 0, 0},
        ShotCase{21, 0, 27, 0, ShotVerdict::Undershoot, 0, 0, 0},
        // straight up lands 2 m away because pi is 3.14
        ShotCase{800, 100, 90, 2, ShotVerdict::Undershoot, 20, 0, 20},
        // backwards
        ShotCase{800, 100, -27, -825, ShotVerdict::Undershoot, -9, 89, 0},
        ShotCase{800, -100, 27, 825, ShotVerdict::Hit, -9, -89, 0},
        // long flight: 27 s, only 21 markers
        ShotCase{800, 150, 60, 1990, ShotVerdict::Overshoot, 27, 75, 21},
        // range 825 against the window d - 20 .. d + 40: both ends hit, one
        // metre beyond either misses
        ShotCase{845, 100, 27, 825, ShotVerdict::Hit, 9, 89, 9},
        ShotCase{785, 100, 27, 825, ShotVerdict::Hit, 9, 89, 9},
        ShotCase{846, 100, 27, 825, ShotVerdict::Undershoot, 9, 89, 9},
        ShotCase{784, 100, 27, 825, ShotVerdict::Overshoot, 9, 89, 9}));

TEST(SolveShot, StraightUpRisesAboveTheWindowAndComesBack)
{
    const auto shot = range::solveShot(800, 100, 90);
    ASSERT_EQ(shot.markers.size(), 20U);
    std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    for (const auto& m : shot.markers) {
        EXPECT_EQ(m.left, 16);
        highest = std::min(highest, m.top);
    }
    EXPECT_EQ(highest, -115);
    EXPECT_EQ(shot.markers[19].top, 355);
}

TEST(SolveShot, MarkersUseRoundedStepAndUnroundedClimb)
{
    // stepX 71 (70.72) drives the left; the top uses sin(theta) * v unrounded.
    const auto shot = range::solveShot(800, 100, 45);
    ASSERT_EQ(shot.markers.size(), 14U);
    for (std::size_t i = 0; i < shot.markers.size(); ++i) {
        EXPECT_EQ(shot.markers[i].left, static_cast<std::int32_t>(i + 1) * 71 + 16);
    }
    EXPECT_EQ(shot.markers[0].top, 329);  // 395 - (70.68 - 4.9) = 329.22
}

// Speeds whose square leaves 32 bits are judged on the true range.
TEST(SolveShot, VeryFastShotOvershootsInsteadOfWrapping)
{
    const auto shot = range::solveShot(800, 50000, 45);
    EXPECT_EQ(shot.verdict, ShotVerdict::Overshoot);
    EXPECT_GT(shot.range, 250'000'000);
    EXPECT_EQ(shot.markers.size(), 21U);
}

TEST(SolveShot, RangeBeyond32BitsIsClampedAndStillOvershoots)
{
    const auto shot = range::solveShot(std::numeric_limits<std::int32_t>::max(), 1'000'000, 45);
    EXPECT_EQ(shot.range, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(shot.verdict, ShotVerdict::Overshoot);
}

TEST(SolveShot, HitWindowDoesNotWrapAtTheExtremes)
{
    // d + 40 and d - 20 would wrap in 32 bits; the window must stay where it is.
    EXPECT_EQ(range::solveShot(std::numeric_limits<std::int32_t>::max(), 100, 27).verdict,
              ShotVerdict::Undershoot);
    EXPECT_EQ(range::solveShot(std::numeric_limits<std::int32_t>::min(), 100, 27).verdict,
              ShotVerdict::Overshoot);
    EXPECT_EQ(range::solveShot(std::numeric_limits<std::int32_t>::min(), 0, 0).verdict,
              ShotVerdict::Overshoot);
}

TEST(SolveShot, MarkerTopBelow32BitsIsClamped)
{
    const auto shot = range::solveShot(800, 200'000'000, 90);
    ASSERT_GE(shot.markers.size(), 11U);
    EXPECT_EQ(shot.markers[10].top, std::numeric_limits<std::int32_t>::min());
    // 395 - (199999936.6 - 4.9), still inside 32 bits
    EXPECT_EQ(shot.markers[0].top, -199'999'537);
}

TEST(SolveShot, SmallestSpeedStaysFinite)
{
    const auto shot = range::solveShot(0, std::numeric_limits<std::int32_t>::min(), 45);
    EXPECT_EQ(shot.verdict, ShotVerdict::Overshoot);  // (-v)^2 is positive
    EXPECT_EQ(shot.range, std::numeric_limits<std::int32_t>::max());
    EXPECT_LT(shot.flightSeconds, 0);
    EXPECT_TRUE(shot.markers.empty());
}

}  // namespace
