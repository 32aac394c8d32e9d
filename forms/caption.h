#pragma once
// Captions of buttons and menu entries are shown as declared: no character
// in them marks an accelerator. The toolkits (Qt and Windows alike) read one
// "&" as that mark and show "&&" as one "&", so each is doubled.

#include <string>
#include <string_view>

namespace forms {

// The caption as UTF-8 with each "&" doubled ("&" is one byte in UTF-8).
inline std::string literalCaption(std::string_view caption)
{
    std::string out;
    out.reserve(caption.size());
    for (char c : caption) {
        out += c;
        if (c == '&') {
            out += c;
        }
    }
    return out;
}

}  // namespace forms
