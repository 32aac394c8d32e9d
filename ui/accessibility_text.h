#pragma once
// Pieces of a text as assistive technology asks for them (a character, a word,
// a sentence, a line, a paragraph at an offset). Qt's own answer loops for ever
// when a word or a sentence is asked for at the end of a line edit's text; this
// one answers every offset, the text's length included, and any text.

#include <QAccessible>
#include <QString>

namespace ui {

struct TextPiece {
    int start = 0;
    int end = 0;
};

// The piece of boundary type around offset (an offset out of range is
// clamped). At the text's length it is the last piece, except for characters,
// where it is empty. Lines and paragraphs end after their line break.
[[nodiscard]] TextPiece pieceAt(const QString& text, int offset, QAccessible::TextBoundaryType type);
// The piece just before / just after the one at offset (empty at either end).
[[nodiscard]] TextPiece pieceBefore(const QString& text, int offset, QAccessible::TextBoundaryType type);
[[nodiscard]] TextPiece pieceAfter(const QString& text, int offset, QAccessible::TextBoundaryType type);

// The same, as QAccessibleTextInterface's textAtOffset and its siblings answer.
QString textAt(const QString& text, int offset, QAccessible::TextBoundaryType type, int* start, int* end);
QString textBefore(const QString& text, int offset, QAccessible::TextBoundaryType type, int* start, int* end);
QString textAfter(const QString& text, int offset, QAccessible::TextBoundaryType type, int* start, int* end);

}  // namespace ui
