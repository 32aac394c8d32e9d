#pragma once
// Texts that carry sub- and superscripts, marked as _{..} and ^{..} (the
// theory page's derivation): as plain text for readers that take no markup,
// and cut into the lines a reader reads one at a time.

#include <string>
#include <string_view>
#include <vector>

namespace forms {

// A subscript follows its base ("v_{0x}" reads "v0x"); a superscript of
// digits becomes superscript digits ("t^{2}" reads "t²"), any other keeps a
// caret ("e^{x}" reads "e^x").
inline std::string plainText(std::string_view marked)
{
    static constexpr const char* Superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string out;
    out.reserve(marked.size());
    std::size_t at = 0;
    while (at < marked.size()) {
        const bool sub = marked.substr(at, 2) == "_{";
        const bool sup = marked.substr(at, 2) == "^{";
        const std::size_t close = (sub || sup) ? marked.find('}', at + 2) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += marked[at++];
            continue;
        }
        const std::string_view inner = marked.substr(at + 2, close - at - 2);
        const bool digits = !inner.empty() && inner.find_first_not_of("0123456789") == std::string_view::npos;
        if (sub) {
            out += inner;
        } else if (digits) {
            for (const char d : inner) {
                out += Superscripts[d - '0'];
            }
        } else {
            out += '^';
            out += inner;
        }
        at = close + 1;
    }
    return out;
}

// The lines of a text, without their line breaks; no empty last line.
inline std::vector<std::string> textLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

}  // namespace forms
