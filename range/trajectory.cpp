#include "trajectory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace range {

namespace {

// The drill's constants, held in 80-bit extended precision. Pi is the
// classroom 3.14 on purpose: the pupils' worked answers use it.
constexpr long double Gravity = 9.8L;
constexpr long double Pi = 3.14L;
constexpr long double HalfTurnDegrees = 180.0L;

std::int32_t clampTo32(std::int64_t value) noexcept
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Nearest integer, halves to even (the default rounding mode). Every value
// rounded here is far inside the 64-bit range for 32-bit inputs.
std::int64_t roundHalfEven(long double value) noexcept
{
    return static_cast<std::int64_t>(std::llrint(value));
}

bool isDecimalDigit(char c) noexcept { return c >= '0' && c <= '9'; }

}  // namespace

void MarkerPlaces::push_back(MarkerPlace place) noexcept
{
    if (count_ < places_.size()) {
        places_[count_++] = place;
    }
}

std::int32_t readIntegerField(std::string_view text) noexcept
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }

    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hexadecimal = false;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hexadecimal = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hexadecimal = true;
        i += 2;
    }

    // Past these the next digit could overflow 32 bits, so gathering stops.
    constexpr std::uint32_t DecimalLimit = 214748364U;
    constexpr std::uint32_t HexadecimalLimit = 268435455U;

    std::uint32_t value = 0;
    for (; i < n; ++i) {
        char c = text[i];
        std::uint32_t digit = 0;
        if (hexadecimal) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - ('a' - 'A'));
            }
            if (isDecimalDigit(c)) {
                digit = static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                break;
            }
            if (value > HexadecimalLimit) {
                break;
            }
            value = value * 16U + digit;
        } else {
            if (!isDecimalDigit(c)) {
                break;
            }
            digit = static_cast<std::uint32_t>(c - '0');
            if (value > DecimalLimit) {
                break;
            }
            value = value * 10U + digit;
        }
    }

    if (i == n && negative) {
        value = 0U - value;  // two's-complement negation
    }
    // The bit pattern read as a signed value: "2147483648" gives the smallest int.
    return static_cast<std::int32_t>(value);
}

ShotSolution solveShot(std::int32_t d, std::int32_t v, std::int32_t a) noexcept
{
    ShotSolution shot;

    const long double theta = (static_cast<long double>(a) / HalfTurnDegrees) * Pi;
    const long double speed = static_cast<long double>(v);

    // v * v and 2 * v are exact in 64 bits, so a fast shot cannot wrap into a
    // negative range.
    const std::int64_t speedSquared = static_cast<std::int64_t>(v) * v;
    const std::int64_t landing = roundHalfEven(
        (std::sin(theta * 2.0L) * static_cast<long double>(speedSquared)) / Gravity);
    shot.range = clampTo32(landing);

    const std::int64_t windowStart = static_cast<std::int64_t>(d) - HitShortSide;
    const std::int64_t windowEnd = static_cast<std::int64_t>(d) + HitFarSide;
    if (landing < windowStart) {
        shot.verdict = ShotVerdict::Undershoot;
    } else if (landing > windowEnd) {
        shot.verdict = ShotVerdict::Overshoot;
    } else {
        shot.verdict = ShotVerdict::Hit;
    }

    const std::int64_t doubleSpeed = 2 * static_cast<std::int64_t>(v);
    shot.flightSeconds = clampTo32(
        roundHalfEven((std::sin(theta) * static_cast<long double>(doubleSpeed)) / Gravity));

    const std::int64_t stepX = roundHalfEven(std::cos(theta) * speed);
    shot.stepX = clampTo32(stepX);

    const long double climbSpeed = std::sin(theta) * speed;
    const std::int64_t lastSecond =
        std::min<std::int64_t>(shot.flightSeconds, static_cast<std::int64_t>(MaxMarkers));
    for (std::int64_t t = 1; t <= lastSecond; ++t) {
        const long double seconds = static_cast<long double>(t);
        const long double height = (climbSpeed * seconds) - ((Gravity * seconds) * seconds) / 2.0L;
        shot.markers.push_back({
            .left = clampTo32(t * static_cast<std::int64_t>(shot.stepX) + MuzzleX),
            .top = clampTo32(roundHalfEven(static_cast<long double>(MuzzleY) - height)),
        });
    }
    return shot;
}

}  // namespace range
