// Feeds arbitrary bytes to the field conversion and the shot solution and
// checks what must hold for every input. Any failed check aborts the run.

#include "trajectory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property violated: %s\n", what);
        std::abort();
    }
}

// Bytes outside ASCII never count as digits, signs or prefixes, so turning
// each into an ordinary non-digit must not change the value.
void checkField(std::string_view text)
{
    const std::int32_t value = range::readIntegerField(text);
    std::string asciiOnly(text);
    bool changed = false;
    for (char& c : asciiOnly) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            c = '?';
            changed = true;
        }
    }
    if (changed) {
        require(range::readIntegerField(asciiOnly) == value, "non-ASCII byte changed the value");
    }
    // A short run of plain decimal digits reads as its number.
    if (!text.empty() && text.size() <= 9 &&
        text.find_first_not_of("0123456789") == std::string_view::npos) {
        require(value == std::stoi(std::string(text)), "plain digits misread");
    }
}

void checkShot(std::int32_t d, std::int32_t v, std::int32_t a)
{
    const range::ShotSolution shot = range::solveShot(d, v, a);
    require(shot.markers.size() <= range::MaxMarkers, "more than 21 markers");
    if (shot.flightSeconds < 1) {
        require(shot.markers.empty(), "markers without a second of flight");
    } else {
        const auto expected = static_cast<std::size_t>(
            std::min<std::int64_t>(shot.flightSeconds, static_cast<std::int64_t>(range::MaxMarkers)));
        require(shot.markers.size() == expected, "one marker per second, up to 21");
    }

    const std::int64_t start = static_cast<std::int64_t>(d) - range::HitShortSide;
    const std::int64_t end = static_cast<std::int64_t>(d) + range::HitFarSide;
    const std::int64_t landing = shot.range;
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    if (shot.range != Max && shot.range != Min) {
        const auto expected = landing < start ? range::ShotVerdict::Undershoot
                              : landing > end ? range::ShotVerdict::Overshoot
                                              : range::ShotVerdict::Hit;
        require(shot.verdict == expected, "verdict disagrees with range and window");
    } else if (shot.range == Max) {
        // Clamped from above: the true landing is at least this far.
        require(shot.verdict != range::ShotVerdict::Undershoot, "clamped far shot undershoots");
    } else {
        require(shot.verdict != range::ShotVerdict::Overshoot, "clamped backward shot overshoots");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Three field texts separated by newlines, as a pupil might type them.
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::int32_t values[3] = {0, 0, 0};
    std::size_t from = 0;
    for (std::int32_t& value : values) {
        const std::size_t to = std::min(all.find('\n', from), all.size());
        const std::string_view text = all.substr(from, to - from);
        checkField(text);
        value = range::readIntegerField(text);
        from = std::min(to + 1, all.size());
    }
    checkShot(values[0], values[1], values[2]);

    // Raw 32-bit numbers reach the far corners that typed text rarely does.
    if (size >= 12) {
        std::int32_t raw[3];
        for (int i = 0; i < 3; ++i) {
            std::uint32_t bits = 0;
            for (int b = 0; b < 4; ++b) {
                bits = (bits << 8) | data[i * 4 + b];
            }
            raw[i] = static_cast<std::int32_t>(bits);
        }
        checkShot(raw[0], raw[1], raw[2]);
    }
    return 0;
}
