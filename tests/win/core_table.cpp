// Prints readIntegerField and solveShot for a large pseudo-random table, one
// line per case. Built natively and with MinGW; the two outputs must be equal
// byte for byte, since both compute in the same 80-bit long double.
//   core_table [cases] [seed]
//   core_table shot <d> <v> <a>     one solution, for the end-to-end tests

#include "trajectory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// Field texts mixing what pupils type with what the conversion forgives.
std::string fieldText(std::mt19937_64& random)
{
    static constexpr char Alphabet[] = "0123456789 +-$xX0abcdefABCDEF.,\t9";
    const auto kind = random() % 4;
    if (kind == 0) {
        return std::to_string(static_cast<std::int64_t>(random() % 4000) - 1000);
    }
    if (kind == 1) {
        return std::to_string(static_cast<std::int64_t>(random()));  // far out of range
    }
    std::string text;
    const auto length = random() % 14;
    for (std::uint64_t i = 0; i < length; ++i) {
        text += Alphabet[random() % (sizeof(Alphabet) - 1)];
    }
    return text;
}

std::int32_t pick(std::mt19937_64& random, std::int64_t low, std::int64_t high)
{
    return static_cast<std::int32_t>(low + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(high - low + 1)));
}

void printShot(std::int32_t d, std::int32_t v, std::int32_t a)
{
    const range::ShotSolution s = range::solveShot(d, v, a);
    std::printf("S %d %d %d %d %d %d %zu %d", d, v, a, s.range, static_cast<int>(s.verdict), s.flightSeconds,
                s.markers.size(), s.stepX);
    for (const range::MarkerPlace& m : s.markers) {
        std::printf(" %d,%d", m.left, m.top);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "shot") {
        printShot(static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10)),
                  static_cast<std::int32_t>(std::strtol(argv[3], nullptr, 10)),
                  static_cast<std::int32_t>(std::strtol(argv[4], nullptr, 10)));
        return 0;
    }
    const long cases = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200000;
    const auto seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 19ULL;
    std::mt19937_64 random(seed);
    for (long n = 0; n < cases; ++n) {
        const std::string text = fieldText(random);
        std::printf("F %d\n", range::readIntegerField(text));
        // Mostly the range pupils use, sometimes anything at all.
        const bool wild = random() % 8 == 0;
        const std::int32_t d = wild ? static_cast<std::int32_t>(random()) : pick(random, -100, 1200);
        const std::int32_t v = wild ? static_cast<std::int32_t>(random()) : pick(random, -50, 400);
        const std::int32_t a = wild ? static_cast<std::int32_t>(random()) : pick(random, -200, 200);
        printShot(d, v, a);
    }
    return 0;
}
