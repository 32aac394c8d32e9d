#pragma once
// The multi-line text box's limits, the same on every front-end: a text no
// pupil reaches (about seventy pages), so that no paste keeps the window busy,
// and the characters inserted and removed that undo remembers before it forgets.

namespace forms {

inline constexpr int MemoMaxLength = 200000;
inline constexpr int MemoUndoBudget = 20000;

}  // namespace forms
