#pragma once
// What a window's elements are and where they stand, without any look: the
// part of a declaration the drill reads. form.h adds fonts, colours,
// pictures and what screen readers hear.

#include <cstdint>

namespace forms {

// What an element is. Painted kinds are drawn by their window (or panel) in
// table order, later over earlier; the others are controls above them.
enum class Kind : std::uint8_t {
    Picture,     // painted: a stored JPEG stretched to its box, unsmoothed
    Label,       // painted: text, sized to it; opaque unless Transparent
    Marker,      // painted: a red dot with a black ring filling its box
    Bevel,       // painted: an etched rectangular frame
    Field,       // control: single-line text entry
    Button,      // control: push button
    Panel,       // control: holds elements of its own, with a fill and bevels
    Memo,        // control: multi-line text the user may edit
    StaticText,  // control: a fixed line of text on its own background
};

enum Flag : unsigned {
    NoFlags = 0,
    Hidden = 1U << 0,       // not shown at start
    Disabled = 1U << 1,     // greyed at start
    Transparent = 1U << 2,  // label: no background fill
    WordWrap = 1U << 3,     // label: wraps at its box's width
    Centred = 1U << 4,      // label: centres its lines
    Default = 1U << 5,      // button: the one Enter presses
    Raised = 1U << 6,       // panel: raised outer bevel
    Lowered = 1U << 7,      // panel: lowered outer bevel
    InnerRaised = 1U << 8,  // panel: raised inner bevel
};

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;   // labels that size themselves to their text give 0 × 0
    int height = 0;
};

// An element without its looks: what the drill may see and change.
struct Placed {
    const char* name;
    Kind kind;
    Box box;
    const char* text = "";  // UTF-8: caption, label text, field or memo text
    unsigned flags = NoFlags;
};

}  // namespace forms
