/*
 * Checks range::solveShot, which turns a distance, speed and angle into a range, a verdict, a
 * flight time, a horizontal step and marker positions. The fixture's worked shots are compared
 * field by field; the other tests probe the marker geometry and the edges of 32-bit arithmetic,
 * where squared speeds, ranges and marker tops beyond int32 must be clamped or judged on the true
 * value, and the hit window must not wrap at INT32_MAX or INT32_MIN.
 */
#include "shots.h"
#include "trajectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace {

using range::MarkerPlace;
using range::ShotVerdict;

// Copies the markers into a vector so EXPECT_EQ can compare them with the fixture's vector,
// whatever container the shot keeps them in.
std::vector<MarkerPlace> markersOf(const range::ShotSolution& shot)
{
    return {shot.markers.begin(), shot.markers.end()};
}

// Every worked-out shot of the fixture: the flat, still, straight-up,
// backward and long shots, and both ends of the hit window.
TEST(SolveShot, WorkedOutShots)
{
    for (const fixtures::WorkedShot& expected : fixtures::workedShots()) {
        SCOPED_TRACE(expected.fields());
        const auto shot = range::solveShot(expected.distance, expected.speed, expected.angle);
        EXPECT_EQ(shot.range, expected.range);
        EXPECT_EQ(shot.verdict, expected.verdict);
        EXPECT_EQ(shot.flightSeconds, expected.seconds);
        EXPECT_EQ(shot.stepX, expected.stepX);
        EXPECT_EQ(markersOf(shot), expected.markers);
    }
}

TEST(SolveShot, StraightUpRisesAboveTheWindowAndComesBack)
{
    const auto shot = range::solveShot(800, 100, 90);
    ASSERT_EQ(shot.markers.size(), 20U);
    // Screen y grows downward, so the highest point is the smallest top; the search starts at
    // INT32_MAX.
    std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    for (const auto& m : shot.markers) {
        // At 90 degrees the horizontal step is zero, so every marker stays at the offset 16.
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
        // Marker i sits at (i + 1) * 71 + 16: the first at 87, the fourteenth at 1010.
        EXPECT_EQ(shot.markers[i].left, static_cast<std::int32_t>(i + 1) * 71 + 16);
    }
    EXPECT_EQ(shot.markers[0].top, 329);  // 395 - (70.68 - 4.9) = 329.22
}

// Speeds whose square leaves 32 bits are judged on the true range.
TEST(SolveShot, VeryFastShotOvershootsInsteadOfWrapping)
{
    // 50000 squared is 2.5e9, past INT32_MAX; the marker count equals the 21 entries of
    // MarkerChain.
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
    // With speed and angle zero the range is 0, still far beyond a target at INT32_MIN.
    EXPECT_EQ(range::solveShot(std::numeric_limits<std::int32_t>::min(), 0, 0).verdict,
              ShotVerdict::Overshoot);
}

TEST(SolveShot, MarkerTopBelow32BitsIsClamped)
{
    const auto shot = range::solveShot(800, 200'000'000, 90);
    ASSERT_GE(shot.markers.size(), 11U);
    // The eleventh marker's top lies below INT32_MIN and is held there instead of wrapping.
    EXPECT_EQ(shot.markers[10].top, std::numeric_limits<std::int32_t>::min());
    // 395 - (199999936.6 - 4.9), still inside 32 bits
    EXPECT_EQ(shot.markers[0].top, -199'999'537);
}

TEST(SolveShot, SmallestSpeedStaysFinite)
{
    // Negating INT32_MIN leaves 32 bits; the results must still be finite: range clamped to
    // INT32_MAX, a negative flight time and no markers.
    const auto shot = range::solveShot(0, std::numeric_limits<std::int32_t>::min(), 45);
    EXPECT_EQ(shot.verdict, ShotVerdict::Overshoot);  // (-v)^2 is positive
    EXPECT_EQ(shot.range, std::numeric_limits<std::int32_t>::max());
    EXPECT_LT(shot.flightSeconds, 0);
    EXPECT_TRUE(shot.markers.empty());
}

}  // namespace
