#!/usr/bin/python3
# A pupil who missed the spoken result finds it again with the reader's own
# review commands: after each shot, Orca's flat review of the window (its top
# line, then line by line to its last) must meet the verdict, the slogan, the
# burst and the path's markers, the medal after a hit, and nothing of the
# shot before; Where am I on the range must say the result. Orca is started
# after the program ("after") or before it ("before"), with nothing in the
# program's environment that turns accessibility on. F10 opens the menu.
#   test_orca_review.py path/to/zalpomer orca-log after|before
import sys

import pyatspi

import desktop
from desktop import check, say
from test_orca import Orca
from test_orca_session import contains_in_order

HIT = ["МОЛОДЕЦ !", "Бей фашистских оккупантов!", "Награда: медаль «Золотая Звезда»"]
UNDERSHOOT = ["НЕДОЛЕТ !", "Лучше целься !"]
OVERSHOOT = ["ПЕРЕЛЕТ !", "Лучше целься !"]
EVERY_SHOT = ["Разрыв снаряда", "Отметка пути снаряда"]
FIELD = "Расстояние до цели, м"
F10_SAYS = ["Меню.", "Сведения о программе, инструкция, теория и история."]

# (distance, what the review must find, what it must not: the shot before's)
SHOTS = [
    (1200, UNDERSHOOT, HIT),
    (800, HIT, UNDERSHOOT),
    (500, OVERSHOOT, HIT),
]


def heard(lines, phrase):
    return any(phrase in line for line in lines)


def test(program_path, log_path, order):
    orca = Orca(log_path) if order == "before" else None
    env = desktop.unforced_environment()
    transcript = []

    def body(program):
        nonlocal orca
        frame = program.frame
        if orca is None:
            orca = Orca(log_path)
        program.focus()
        if order == "after":
            desktop.keys("Tab", "shift+Tab")
        desktop.wait_for("the field read at the start", lambda: heard(orca.speech(), "Расстояние до цели"))

        def handled(key):
            # Orca logs the end of each command it runs for a key.
            return orca.log().count("^^^^^ CONSUME ATSPI_KEY_PRESSED_EVENT: '%s'" % key)

        def next_lines(what, keys, key):
            """Presses keys; once Orca has handled key, what it said for it
            (nothing at the end of a review)."""
            mark, before = len(orca.speech()), handled(key)
            desktop.keys(*keys)
            desktop.wait_for("Orca to handle " + what, lambda: handled(key) > before)
            desktop.pump(0.3)  # what comes just after belongs to the same key
            lines = orca.speech()[mark:]
            transcript.append("[%s] %r" % (what, lines))
            return lines

        def focus_on(name):
            target = next(n for n in desktop.walk(frame) if n.name == name and n.getRole() in (
                pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON))
            for _ in range(8):
                if target.getState().contains(pyatspi.STATE_FOCUSED):
                    return
                desktop.keys("Tab")
                desktop.pump(0.2)
            check(target.getState().contains(pyatspi.STATE_FOCUSED), "Tab never reached " + name)

        def flat_review():
            # From the window's top line, line by line until a line says nothing.
            lines = next_lines("review: top line", ["Insert+KP_Home"], "KP_Home")
            check(lines, "flat review's top line said nothing")
            for _ in range(80):
                line = next_lines("review: next line", ["KP_Page_Up"], "KP_Page_Up")
                if not line:
                    return lines
                lines += line
            raise desktop.Failure("flat review never reached its last line: %r" % lines)

        for distance, found, gone in SHOTS:
            focus_on(FIELD)
            desktop.keys("ctrl+a", *list(str(distance)))
            for button in ("Установить цель", "Зарядить орудие", "Огонь"):
                focus_on(button)
                mark = len(orca.speech())
                desktop.keys("Return")
                desktop.wait_for("Orca to answer " + button, lambda: orca.speech()[mark:])
            desktop.wait_for("the result spoken", lambda: heard(orca.speech()[mark:], found[0]))
            desktop.pump(0.5)
            said = orca.speech()[mark:]
            transcript.append("[Fire at %d] %r" % (distance, said))
            # Spoken once, by the announcement alone.
            check(sum(found[0] in line for line in said) == 1, "the result not said once at the shot: %r" % said)

            review = flat_review()
            for phrase in found + EVERY_SHOT:
                check(heard(review, phrase), "flat review after the shot at %d m misses %r: %r" % (
                    distance, phrase, review))
            for phrase in gone:
                if phrase not in found:
                    check(not heard(review, phrase), "flat review after the shot at %d m still finds %r: %r" % (
                        distance, phrase, review))

            # Orca logs KP_Enter by the character it gives: Return.
            where = [line for line in next_lines("Where am I", ["KP_Enter"], "Return") if line != "return "]
            check(len(where) == 1 and where[0].startswith("Стрельбище ") and where[0].count("Стрельбище") == 1,
                  "Where am I is not the range named once: %r" % where)
            for phrase in found:
                check(phrase in where[0], "Where am I on the range misses %r: %r" % (phrase, where))
            for phrase in gone:
                if phrase not in found:
                    check(phrase not in where[0], "Where am I still says %r: %r" % (phrase, where))

        # F10 opens the menu bar as Alt does (Orca reads its first entry);
        # Escape twice goes back to the field.
        focus_on(FIELD)
        mark = len(orca.speech())
        desktop.keys("F10")
        try:
            desktop.wait_for("Orca to say %r after F10" % F10_SAYS, lambda: contains_in_order(orca.speech()[mark:], F10_SAYS))
        except desktop.Failure:
            raise desktop.Failure("F10: Orca said %r, not %r" % (orca.speech()[mark:], F10_SAYS))
        transcript.append("[F10] %r" % orca.speech()[mark:])
        field = next(n for n in desktop.walk(frame) if n.name == FIELD and n.getRole() == pyatspi.ROLE_TEXT)
        # Escape closes the menu, a second one leaves the bar, as after Alt.
        desktop.keys("Escape")
        desktop.wait_for("the menu closed", lambda: not any(
            desktop.showing(n) for n in desktop.walk(frame) if n.getRole() == pyatspi.ROLE_MENU_ITEM
            and n.name == "О программе"))
        desktop.keys("Escape")
        desktop.wait_for("the field focused after Escape", lambda: field.getState().contains(pyatspi.STATE_FOCUSED))

    try:
        status = desktop.run(body, program_path, env)
    finally:
        if orca is not None:
            orca.close()
    say("Orca's lines (reader started %s the program):" % order)
    for line in transcript:
        say("  " + line)
    return status


if __name__ == "__main__":
    sys.exit(test(sys.argv[1], sys.argv[2], sys.argv[3]))
