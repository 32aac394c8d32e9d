#pragma once
// Every colour a front-end may need by name: the desktop's named colours as
// this program fixes them, and the colours of what the page draws in place
// of a desktop theme (menu bar, button states, dialog frames). The page gets
// them all, exported to JSON, and styles itself only from these.

#include "contrast.h"
#include "form.h"

namespace forms {

struct NamedColour {
    const char* name;
    Rgb rgb;
    int opacity = 100;  // per cent; shadows are see-through
};

inline constexpr NamedColour Palette[] = {
    {"GrayText", colours::GrayText},
    {"ButtonShadow", colours::ButtonShadow},
    {"ButtonFace", colours::ButtonFace},
    {"ButtonHighlight", colours::ButtonHighlight},
    {"ActiveBorder", colours::ActiveBorder},
    {"Window", colours::Window},
    {"WindowText", colours::WindowText},
    {"Red", colours::Red},
    {"Maroon", colours::Maroon},
    // The page's own controls and frames.
    {"MenuBarEdge", 0xD8D8D8},
    {"HotTrack", 0xCCE4F7},         // a pressed button
    {"Menu", 0xF2F2F2},             // an open drop-down
    {"MenuEdge", 0x999999},
    // A menu title or drop-down entry under the pointer or focus: dark enough
    // to stand 3 : 1 against the bar and the drop-down, with light text on it.
    {"MenuHighlight", 0x005A9E},
    {"MenuHighlightText", 0xFFFFFF},
    {"MenuShadow", 0x000000, 30},
    {"FieldEdge", 0xE3E3E3},        // fields' and memos' sunken frame
    {"Highlight", 0x0078D7},        // focus, the default button, a hovered button's frame
    {"Button", 0xE1E1E1},
    {"ButtonEdge", 0xADADAD},
    {"ButtonHover", 0xE5F1FB},
    {"DisabledText", 0x838383},
    {"DisabledButton", 0xCCCCCC},
    {"DisabledEdge", 0xBFBFBF},
    {"DialogEdge", 0x7A7A7A},
    {"DialogShadow", 0x000000, 45},
    {"TitleBar", 0xFFFFFF},
    {"CloseHover", 0xE81123},       // a dialog's close box under the pointer
    {"CloseHoverText", 0xFFFFFF},
    {"InverseText", 0xFFFFFF},      // text straight on the grey (the ended and cannot-start pages)
    {"Paper", 0xFFFFFF},            // around the window in a print
    {"FocusRing", FocusRing},
    {"FocusRingInside", FocusRingInside},
};

}  // namespace forms
