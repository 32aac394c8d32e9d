#!/usr/bin/python3
# A pupil's whole keyboard session under the real screen reader, with nothing
# in the program's environment that turns accessibility on: Orca started after
# the program ("after") or before it ("before"). Every field is reached with
# Tab and read whole, by character, word and line; a hit, an undershoot and an
# overshoot; Set target and Load gun; every dialog opened and closed. After
# each step Orca must have spoken the expected lines, exactly, and the program
# must still answer.
#   test_orca_session.py path/to/zalpomer orca-log after|before [record]
import subprocess
import sys
import time

import pyatspi

import desktop
from desktop import check, say
from test_orca import Orca

# A shot from Fire gives the range the focus: Orca reads its name, then its
# description, which starts with the result.
RANGE = "Поле с танком-целью; после выстрела на нём видны путь снаряда и место разрыва."
HIT = ["Стрельбище.", "МОЛОДЕЦ ! Бей фашистских оккупантов! Награда: медаль «Золотая Звезда». " + RANGE]
UNDERSHOOT = ["Стрельбище.", "НЕДОЛЕТ ! Лучше целься ! " + RANGE]
OVERSHOOT = ["Стрельбище.", "ПЕРЕЛЕТ ! Лучше целься ! " + RANGE]
LOADED = "notification Орудие заряжено. Готово! Кнопка «Огонь» доступна."
DESCRIPTION = "Стрельбище: поле с танком-целью; после выстрела на нём видны путь снаряда и место разрыва."
INSTRUCTION = ('Укажите расстояние до цели и нажмите кнопку "Установить цель". Рассчитайте и введите в '
               'соответствующие окна, подходящие параметры')
ABOUT = ("Залпомер Версия 2.0 Учебный тренажёр по физике Курс физики, кинематика Бросок под углом к горизонту "
         "Тренажер отработки навыков стрельбы по наземным целям 65 -ти летию Великой ПОБЕДЫ ПОСВЯЩАЕТСЯ!")


def target_at(metres):
    return "notification Цель на расстоянии %d м." % metres


FIELDS = [("Расстояние до цели, м", "Расстояние до цели"), ("Скорость вылета снаряда, м/с", " Скорость вылета снаряда"),
          ("Угол наклона ствола, градусы", "Угол наклона ствола")]


# A step: what it is, how it gets there (keys, or Tab until a control has the
# focus), and the lines Orca must say, in order (a tuple: any one of them).
def field_moves(value):
    """Reading one field by character, word and line; a value is never read
    short of its last digit."""
    return [
        ("Home", ["Home"], [value[0]]),
        ("Right", ["Right"], [value[1]]),
        # A word move is read as the word; where Orca takes the key for a
        # plain caret move it reads the character there instead.
        ("Ctrl+Right", ["ctrl+Right"], [(value, "blank")]),
        ("Ctrl+Left", ["ctrl+Left"], [(value, value[0])]),
        ("End", ["End"], ["blank"]),
        ("Home again", ["Home"], [value[0]]),
    ]


def shot(distance, result, from_fire_enabled=False):
    return [
        ("distance", ("tab to", FIELDS[0][0]), [FIELDS[0][1] + " text."]),
        ("type %d" % distance, ["ctrl+a"] + list(str(distance)), [str(distance)[-1] + " "]),
        ("to Set target", ("tab to", "Установить цель"), ["Установить цель push button."]),
        ("Set target", ["Return"], [target_at(distance)]),
        ("to Load gun", ("tab to", "Зарядить орудие"), ["Зарядить орудие push button."]),
        ("Load gun", ["Return"], [LOADED]),
        ("to Fire", ("tab to", "Огонь"), ["Огонь push button."]),
        ("Fire", ["Return"], result),
    ]


def session_steps(values):
    steps = []
    for i, ((name, caption), value) in enumerate(zip(FIELDS, values)):
        # The first field has the focus from the start, and was read then.
        steps += [("to " + caption.strip(), ("tab to", name), [caption + " text.", value + " selected."] if i else [])]
        steps += [("%s: %s" % (caption.strip(), what), keys, said) for what, keys, said in field_moves(value)]
    steps += [(what + " (hit)", how, said) for what, how, said in shot(800, HIT)]
    steps += [(what + " (overshoot)", how, said) for what, how, said in shot(500, OVERSHOOT)]
    steps += [(what + " (undershoot)", how, said) for what, how, said in shot(1200, UNDERSHOOT)]
    steps += [("back to the distance", ("tab to", FIELDS[0][0]), [FIELDS[0][1] + " text.", "1200 selected."])]
    dialogs = [
        (1, "О программе", ["alert О программе.", ABOUT]),
        (2, "Инструкция", ["alert Инструкция.", INSTRUCTION]),
        (3, "Немного теории", ["alert Немного теории.", "Страница с выводом формулы дальности полёта L = v₀²·sin 2α / g."]),
        (4, "Немного истории", ["alert Немного истории.", "БИТВА НА КУРСКОЙ ДУГЕ."]),
    ]
    entries = ["О программе", "Инструкция", "Немного теории", "Немного истории"]
    for downs, entry, opened in dialogs:
        # One key at a time, each heard before the next: the reader may take
        # a while with each key, and the menu must not run ahead of it.
        steps += [("menu bar for " + entry, ["alt"], ["Меню."])]
        steps += [("menu: " + entries[i], ["Down"], [entries[i] + "."]) for i in range(downs)]
        steps += [("open " + entry, ["Return"], opened + ["OK push button."])]
        steps += [("close " + entry, ["Return"], ["Залпомер frame.", FIELDS[0][1] + " text.", "1200."])]
    return steps


def matches(line, wanted):
    if isinstance(wanted, tuple):
        return line in wanted
    # The instruction is long: its start is enough.
    return line == wanted or (wanted == INSTRUCTION and line.startswith(wanted))


def contains_in_order(lines, expected):
    at = 0
    for line in lines:
        if at < len(expected) and matches(line, expected[at]):
            at += 1
    return at == len(expected)


# The fields' values read one digit short, as Orca joined empty attribute runs.
SHORT = ["80.", "80 selected.", "10.", "10 selected.", "2 selected.", "120.", "120 selected.", "50.", "50 selected."]


def test(program_path, log_path, order, record):
    orca = Orca(log_path) if order == "before" else None
    env = desktop.unforced_environment()
    transcript = []

    def body(program):
        nonlocal orca
        frame = program.frame
        if orca is None:
            orca = Orca(log_path)
        program.focus()
        # The window's first reading: when Orca came first it reads the window
        # as it opens; when it came later, a Tab and a Shift+Tab make it look.
        if order == "after":
            desktop.keys("Tab", "shift+Tab")
        first = desktop.wait_for("the field read at the start", lambda: (lambda s: s if contains_in_order(
            s, ["Расстояние до цели text.", "800 selected."]) else None)(orca.speech()))
        # Orca may still be catching up with the window: wait until it is quiet.
        heard = -1
        while heard != len(orca.speech()):
            heard = len(orca.speech())
            desktop.pump(1.0)
        transcript.extend(orca.speech())
        for what, how, expected in session_steps(["800", "100", "27"]):
            mark = len(orca.speech())
            if isinstance(how, tuple):
                target = next(n for n in desktop.walk(frame) if n.name == how[1] and n.getRole() in (
                    pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON))
                for _ in range(8):
                    if target.getState().contains(pyatspi.STATE_FOCUSED):
                        break
                    desktop.keys("Tab")
                    desktop.pump(0.2)
                check(target.getState().contains(pyatspi.STATE_FOCUSED), "%s: Tab never reached %s" % (what, how[1]))
            elif how == ["alt"]:
                # A tap of Alt is a press and a release with nothing between;
                # a loaded machine may deliver them late, as a pupil's slow
                # finger would, and the pupil taps again when nothing is said.
                for _ in range(3):
                    desktop.keys("alt")
                    try:
                        desktop.wait_for("the menu bar", lambda: contains_in_order(orca.speech()[mark:], expected),
                                         timeout=5)
                        break
                    except desktop.Failure:
                        pass
            else:
                desktop.keys(*how)
            if record:
                desktop.pump(1.5)
                lines = orca.speech()[mark:]
                say("%-32s %r" % (what, lines))
            else:
                try:
                    desktop.wait_for("Orca to say %r after %s" % (expected, what),
                                     lambda: contains_in_order(orca.speech()[mark:], expected))
                except desktop.Failure:
                    raise desktop.Failure("%s: Orca said %r, expected %r" % (what, orca.speech()[mark:], expected))
                # Whatever comes just after belongs to this step too.
                desktop.pump(0.3)
                lines = orca.speech()[mark:]
            transcript.append("[%s]" % what)
            transcript.extend(lines)
            # The program still answers.
            check(frame.name == "Залпомер" and program.process.poll() is None, "the program answers after " + what)
            check(not any(line in SHORT for line in lines), "%s: a value read short: %r" % (what, lines))
            if isinstance(how, tuple):
                # Tab selects a field's text and leaving deselects it: the
                # reader hears the field once, with its selection, and
                # nothing of the fields it passed.
                readings = [i for i, line in enumerate(lines) if line.endswith(" text.")]
                before = lines[:readings[0]] if readings else lines
                check(not any(line.rstrip(" .") in ("800", "100", "27", "500", "1200", "selected") for line in before),
                      "%s: a field's value heard before its reading: %r" % (what, lines))
                check("Text unselected." not in lines, "%s: a deselection said on the way: %r" % (what, lines))
            check(DESCRIPTION not in lines,
                  "%s: the window's introduction again: %r" % (what, lines))

    try:
        status = desktop.run(body, program_path, env)
    finally:
        if orca is not None:
            orca.close()
    say("Orca's lines, one keyboard session (reader started %s the program):" % order)
    for line in transcript:
        say("  " + line)
    return status


if __name__ == "__main__":
    sys.exit(test(sys.argv[1], sys.argv[2], sys.argv[3], len(sys.argv) > 4 and sys.argv[4] == "record"))
