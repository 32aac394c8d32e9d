#!/usr/bin/python3
# Every text control answers every question a screen reader may ask of its
# text: each boundary type at each offset (0 and the length included) of a
# table of texts, before, at and after the offset, and its attribute runs.
# Each call has a timeout, so a control that loops fails the test instead of
# stopping the suite.
#   test_text.py path/to/zalpomer     (inside stack.sh)
import sys

import pyatspi
from gi.repository import Atspi, GLib

import desktop
from desktop import check, say

# Generous for a loaded machine; a call that loops never answers at all.
CALL_TIMEOUT_MS = 5000

BOUNDARIES = [
    ("char", pyatspi.TEXT_BOUNDARY_CHAR),
    ("word start", pyatspi.TEXT_BOUNDARY_WORD_START),
    ("word end", pyatspi.TEXT_BOUNDARY_WORD_END),
    ("sentence start", pyatspi.TEXT_BOUNDARY_SENTENCE_START),
    ("sentence end", pyatspi.TEXT_BOUNDARY_SENTENCE_END),
    ("line start", pyatspi.TEXT_BOUNDARY_LINE_START),
    ("line end", pyatspi.TEXT_BOUNDARY_LINE_END),
]

LONG_LINE = ("Слово e\u0301 \U0001F3AF. " * 3000)[:40000]
FIELD_TEXTS = ["", "8", "800", "1500", "  12 м/с  ", "e\u0301\u0302x", "a\U0001F3AFb\U0001F3AF", LONG_LINE]
MEMO_TEXTS = FIELD_TEXTS + ["Раз. Два!\nТри?\n\nЧетыре\n", ("Строка, e\u0301. Ещё одна.\n" * 1600)[:40000]]

# What a reader hears when it reads the word at the caret after Ctrl+Right
# or End in a field: (text, offset, boundary) -> the word.
WORDS = [
    ("800", 3, pyatspi.TEXT_BOUNDARY_WORD_START, "800"),
    ("800", 0, pyatspi.TEXT_BOUNDARY_WORD_START, "800"),
    ("800", 3, pyatspi.TEXT_BOUNDARY_SENTENCE_START, "800"),
    ("1500", 4, pyatspi.TEXT_BOUNDARY_LINE_START, "1500"),
    ("1500", 2, pyatspi.TEXT_BOUNDARY_CHAR, "0"),
    ("  12 м/с  ", 2, pyatspi.TEXT_BOUNDARY_WORD_START, "12 "),
    ("  12 м/с  ", 10, pyatspi.TEXT_BOUNDARY_WORD_START, "с  "),
]


# Qt's bridge counts offsets in UTF-16 code units, as Qt's strings do: a
# character outside the BMP takes two.
def units(value):
    return len(value.encode("utf-16-le")) // 2


def piece_of(value, start, end):
    return value.encode("utf-16-le")[2 * start:2 * end].decode("utf-16-le", errors="replace")


def offsets(length):
    """Every offset of a short text; of a long one, both ends, a stride, and
    the neighbours of the marks and pairs near its start."""
    if length <= 64:
        return list(range(length + 1))
    picked = set(range(0, 24)) | set(range(length - 4, length + 1)) | set(range(0, length, 4999))
    return sorted(picked)


def call(what, function, *args):
    try:
        return function(*args)
    except GLib.Error as error:
        raise desktop.Failure("%s: no answer (%s)" % (what, error.message)) from None


def check_control(name, node, texts):
    editable = node.queryEditableText()
    text = node.queryText()
    calls = 0
    for value in texts:
        call("%s: set text" % name, editable.setTextContents, value)
        desktop.wait_for("%s to hold the new text" % name,
                         lambda: text.characterCount == units(value) and text.getText(0, -1) == value)
        length = units(value)
        label = "%s, text of %d characters %r" % (name, length, value[:12])
        for offset in offsets(length):
            for boundary_name, boundary in BOUNDARIES:
                where = "%s, %s at %d" % (label, boundary_name, offset)
                piece, start, end = call(where, text.getTextAtOffset, offset, boundary)
                check(0 <= start <= end <= length, "%s: piece (%d, %d)" % (where, start, end))
                check(piece == piece_of(value, start, end), "%s: %r is not the text's (%d, %d)" % (where, piece, start, end))
                check(start <= offset <= end, "%s: piece (%d, %d) misses the offset" % (where, start, end))
                if boundary != pyatspi.TEXT_BOUNDARY_CHAR and 0 < length:
                    check(start < end, "%s: empty piece" % where)
                _, before_start, before_end = call(where + " (before)", text.getTextBeforeOffset, offset, boundary)
                check(before_end <= max(start, 0) and before_start <= before_end,
                      "%s: the piece before is (%d, %d)" % (where, before_start, before_end))
                _, after_start, after_end = call(where + " (after)", text.getTextAfterOffset, offset, boundary)
                check(after_start >= end and after_start <= after_end <= length,
                      "%s: the piece after is (%d, %d)" % (where, after_start, after_end))
                calls += 3
            _, run_start, run_end = call(label + ", attribute run", text.getAttributeRun, offset, False)
            check((run_start, run_end) == (0, length),
                  "%s: attribute run at %d is (%d, %d), not the whole text" % (label, offset, run_start, run_end))
            calls += 1
    say("%s: %d texts, %d calls answered" % (name, len(texts), calls))


def check_words(name, node):
    editable = node.queryEditableText()
    text = node.queryText()
    for value, offset, boundary, word in WORDS:
        editable.setTextContents(value)
        desktop.wait_for("%s to hold %r" % (name, value), lambda: text.getText(0, -1) == value)
        piece = call(name, text.getTextAtOffset, offset, boundary)[0]
        check(piece == word, "%s: %r at %d gave %r, not %r" % (name, value, offset, piece, word))


def test(program_path):
    Atspi.set_timeout(CALL_TIMEOUT_MS, 30000)

    def body(program):
        fields = [desktop.find(program.frame, pyatspi.ROLE_TEXT, n)
                  for n in ("Расстояние до цели, м", "Скорость вылета снаряда, м/с", "Угол наклона ствола, градусы")]
        check(all(fields), "the three fields")
        for node in fields:
            check_words(node.name, node)
            check_control(node.name, node, FIELD_TEXTS)

        # The history's text box, in its dialog.
        # Opened with the mouse: a dialog opened through an action would keep
        # the action's call unanswered while it is open.
        program.focus()
        desktop.click(desktop.find(program.frame, pyatspi.ROLE_MENU_ITEM, "Меню"))
        entry = desktop.wait_for("the history's menu entry", lambda: next(
            (n for n in desktop.walk(program.frame)
             if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == "Немного истории" and desktop.showing(n)), None))
        desktop.click(entry)
        dialog = desktop.wait_for("the history dialog", lambda: program.dialog("Немного истории"))
        memo = desktop.wait_for("the history's text", lambda: desktop.find(dialog, pyatspi.ROLE_TEXT))
        original = memo.queryText().getText(0, -1)
        check(len(original) > 100, "the history's text is there")
        check_control("history", memo, [original] + MEMO_TEXTS)

    return desktop.run(body, program_path)


if __name__ == "__main__":
    sys.exit(test(sys.argv[1]))
