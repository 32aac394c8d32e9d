// The native side of the differential test: the same field conversion and
// shot solution as the page's WebAssembly core, over inputs that the test
// writes, with results in the same form as the page's core gives them.
//   native_core shots <inputs> <results>    int32 d, v, a per shot -> one row per shot
//   native_core fields <inputs> <results>   uint32 length + UTF-8 per text -> int32 per text
// A shot's row is written by the page core's own encoder (shot_row.h).

#include "shot_row.h"
#include "trajectory.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<char> readAll(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename T>
T take(const std::vector<char>& bytes, std::size_t& at)
{
    T value{};
    std::copy_n(bytes.data() + at, sizeof value, reinterpret_cast<char*>(&value));
    at += sizeof value;
    return value;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("usage: native_core shots|fields <inputs> <results>\n", stderr);
        return 2;
    }
    const std::string_view mode = argv[1];
    const std::vector<char> input = readAll(argv[2]);
    std::vector<std::int32_t> output;
    std::size_t at = 0;
    if (mode == "shots") {
        while (at + 12 <= input.size()) {
            const auto d = take<std::int32_t>(input, at);
            const auto v = take<std::int32_t>(input, at);
            const auto a = take<std::int32_t>(input, at);
            shotrow::Row row{};
            const std::size_t i = shotrow::write(range::solveShot(d, v, a), row);
            output.insert(output.end(), row.begin(), row.begin() + static_cast<std::ptrdiff_t>(i));
        }
    } else if (mode == "fields") {
        while (at + 4 <= input.size()) {
            const auto length = take<std::uint32_t>(input, at);
            output.push_back(range::readIntegerField(std::string_view(input.data() + at, length)));
            at += length;
        }
    } else {
        std::fputs("native_core: unknown mode\n", stderr);
        return 2;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<const char*>(output.data()), static_cast<std::streamsize>(output.size() * sizeof(std::int32_t)));
    return out ? 0 : 1;
}
