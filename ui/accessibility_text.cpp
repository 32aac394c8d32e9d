#include "accessibility_text.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

bool isBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Where the pieces of type begin in text[from, to), in order: always from,
// never to. Every kind of piece ends at a paragraph's end, so the caller
// passes one paragraph and a long text is not searched as a whole.
std::vector<int> pieceStarts(const QString& text, int from, int to, QAccessible::TextBoundaryType type)
{
    std::vector<int> starts{from};
    auto byFinder = [&](QTextBoundaryFinder::BoundaryType finderType, bool wordStartsOnly) {
        QTextBoundaryFinder finder(finderType, text.constData() + from, to - from);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < to - from; at = finder.toNextBoundary()) {
            // A word runs from its start to the next word's start, so the
            // spaces and signs after it belong to it.
            if (!wordStartsOnly || (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) != 0) {
                starts.push_back(from + static_cast<int>(at));
            }
        }
    };
    switch (type) {
    case QAccessible::CharBoundary:
        byFinder(QTextBoundaryFinder::Grapheme, false);
        break;
    case QAccessible::WordBoundary:
        byFinder(QTextBoundaryFinder::Word, true);
        break;
    case QAccessible::SentenceBoundary:
        byFinder(QTextBoundaryFinder::Sentence, false);
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::NoBoundary:
        break;
    }
    return starts;
}

}  // namespace

TextPiece pieceAt(const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    const int length = static_cast<int>(text.size());
    offset = std::clamp(offset, 0, length);
    if (offset == length && (type == QAccessible::CharBoundary || length == 0)) {
        return {length, length};
    }
    // At the length, the last piece: the one holding the last character.
    const int inside = std::min(offset, length - 1);
    if (type == QAccessible::NoBoundary) {
        return {0, length};
    }
    int from = inside;
    while (from > 0 && !isBreak(text[from - 1])) {
        --from;
    }
    int to = inside;
    while (to < length && !isBreak(text[to])) {
        ++to;
    }
    to = std::min(to + 1, length);  // with its line break
    const std::vector<int> starts = pieceStarts(text, from, to, type);
    const auto next = std::upper_bound(starts.begin(), starts.end(), inside);
    return {*std::prev(next), next == starts.end() ? to : *next};
}

TextPiece pieceBefore(const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    const TextPiece at = pieceAt(text, offset, type);
    return at.start == 0 ? TextPiece{0, 0} : pieceAt(text, at.start - 1, type);
}

TextPiece pieceAfter(const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    const int length = static_cast<int>(text.size());
    const TextPiece at = pieceAt(text, offset, type);
    return at.end >= length ? TextPiece{length, length} : pieceAt(text, at.end, type);
}

namespace {

QString answer(const QString& text, TextPiece piece, int* start, int* end)
{
    *start = piece.start;
    *end = piece.end;
    return text.mid(piece.start, piece.end - piece.start);
}

}  // namespace

QString textAt(const QString& text, int offset, QAccessible::TextBoundaryType type, int* start, int* end)
{
    return answer(text, pieceAt(text, offset, type), start, end);
}

QString textBefore(const QString& text, int offset, QAccessible::TextBoundaryType type, int* start, int* end)
{
    return answer(text, pieceBefore(text, offset, type), start, end);
}

QString textAfter(const QString& text, int offset, QAccessible::TextBoundaryType type, int* start, int* end)
{
    return answer(text, pieceAfter(text, offset, type), start, end);
}

}  // namespace ui
