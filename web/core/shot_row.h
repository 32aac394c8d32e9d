#pragma once
// One shot as a row of 32-bit integers, as the page's core hands it across
// the WebAssembly boundary and as the differential test's native side writes
// it: range, verdict, flightSeconds, stepX, marker count, then left and top
// per marker. Both sides use this, so the test compares the drill, not two
// copies of the encoder.

#include "trajectory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace shotrow {

inline constexpr std::size_t Head = 5;
inline constexpr std::size_t Length = Head + 2 * range::MaxMarkers;
using Row = std::array<std::int32_t, Length>;

// The verdict's name for each value of row[1], in the enum's order.
inline constexpr std::string_view VerdictNames[] = {"Hit", "Undershoot", "Overshoot"};
static_assert(static_cast<std::size_t>(range::ShotVerdict::Hit) == 0 &&
              static_cast<std::size_t>(range::ShotVerdict::Undershoot) == 1 &&
              static_cast<std::size_t>(range::ShotVerdict::Overshoot) == 2);

// Fills the row; returns how many of its integers hold this shot.
inline std::size_t write(const range::ShotSolution& shot, Row& row)
{
    row[0] = shot.range;
    row[1] = static_cast<std::int32_t>(shot.verdict);
    row[2] = shot.flightSeconds;
    row[3] = shot.stepX;
    row[4] = static_cast<std::int32_t>(shot.markers.size());
    std::size_t i = Head;
    for (const range::MarkerPlace& place : shot.markers) {
        row[i++] = place.left;
        row[i++] = place.top;
    }
    return i;
}

}  // namespace shotrow
