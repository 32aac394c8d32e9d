#pragma once
// The school model of a shell's flight without air resistance, in range
// pixels (one pixel is one metre, y grows downwards).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace range {

// Where the shell leaves the barrel.
inline constexpr std::int32_t MuzzleX = 16;
inline constexpr std::int32_t MuzzleY = 395;

// One marker per whole second of flight, at most this many.
inline constexpr std::size_t MaxMarkers = 21;

// A landing from HitShortSide metres before the target to HitFarSide beyond it hits.
inline constexpr std::int32_t HitShortSide = 20;
inline constexpr std::int32_t HitFarSide = 40;

enum class ShotVerdict { Hit, Undershoot, Overshoot };

struct MarkerPlace {
    std::int32_t left = 0;
    std::int32_t top = 0;
    friend bool operator==(const MarkerPlace&, const MarkerPlace&) = default;
};

// The trajectory markers of one shot, for seconds 1, 2, ... of the flight.
class MarkerPlaces {
public:
    using const_iterator = const MarkerPlace*;

    [[nodiscard]] std::size_t size() const noexcept { return count_; }
    [[nodiscard]] bool empty() const noexcept { return count_ == 0; }
    [[nodiscard]] const_iterator begin() const noexcept { return places_.data(); }
    [[nodiscard]] const_iterator end() const noexcept { return places_.data() + count_; }
    [[nodiscard]] const MarkerPlace& operator[](std::size_t i) const noexcept { return places_[i]; }

    void push_back(MarkerPlace place) noexcept;

private:
    std::array<MarkerPlace, MaxMarkers> places_{};
    std::size_t count_ = 0;
};

struct ShotSolution {
    std::int32_t range = 0;          // landing x, metres from the origin
    ShotVerdict verdict = ShotVerdict::Undershoot;
    std::int32_t flightSeconds = 0;  // whole seconds; zero or negative for flat or backward shots
    std::int32_t stepX = 0;          // horizontal metres per second, rounded
    MarkerPlaces markers;
};

// Converts a field's text (UTF-8) to a number, forgivingly: leading
// blanks, an optional sign, decimal or hexadecimal ("$", "x", "0x"); the
// value gathered up to the first bad character is kept, and the sign only
// counts when the whole text is a number. Never fails.
[[nodiscard]] std::int32_t readIntegerField(std::string_view text) noexcept;

// Distance d (metres), muzzle velocity v (metres per second), elevation a
// (whole degrees). Pure; defined for every input.
[[nodiscard]] ShotSolution solveShot(std::int32_t d, std::int32_t v, std::int32_t a) noexcept;

}  // namespace range
