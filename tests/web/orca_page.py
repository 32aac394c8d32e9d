#!/usr/bin/python3
# The page under the real screen reader: Orca (with its debug log, which
# records every utterance) and a browser showing the page on this test's own
# desktop (orca_stack.sh), driven by real keys and clicks (xdotool). One
# whole session, one table of utterances for every browser: Tab through
# every field and button, each read whole and by character, word and line;
# Set target, Load gun, a hit, the
# same hit again, an overshoot and an undershoot, each said once; every
# dialog opened from the menu by keyboard and by mouse, read whole once,
# closed, and the focus back in the field. Exact words, nothing twice.
#   orca_page.py chromium|firefox page.html orca-log [transcript]   (inside orca_stack.sh)
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
# Orca takes long over a dialog the first time (the history's long text).
TIMEOUT = 60
# How long Orca must stay silent before a step's speech counts as ended.
QUIET = 1.0

# What the controls say when they take the focus (name, role, value, description).
DISTANCE = ["Расстояние до цели, м entry 800 selected.", "Расстояние до вражеского танка в метрах."]
SPEED = ["Скорость вылета снаряда, м/с entry 100 selected.", "Начальная скорость снаряда в метрах в секунду."]
ANGLE = ["Угол наклона ствола, градусы entry {} selected.", "Угол возвышения ствола над горизонтом в градусах."]
SET_TARGET = ["Установить цель push button.", "Поставить танк на указанном расстоянии и убрать следы прошлого выстрела."]
LOAD = ["Зарядить орудие push button.", "Зарядить орудие; после этого становится доступна кнопка «ОГОНЬ !!!!»"]
FIRE = ["Огонь push button.", "Произвести выстрел; кнопка доступна после заряжания орудия."]
# Fire disables itself: the focus goes to the range, as on the desktop.
RANGE = ["Стрельбище panel.", "Стрельбище: поле с танком-целью; после выстрела на нём видны путь снаряда и место разрыва."]
TARGET_SET = "Цель на расстоянии 800 м"
LOADED = "Орудие заряжено. Готово! Кнопка «Огонь» доступна"
HIT = "МОЛОДЕЦ ! Бей фашистских оккупантов!"
OVER = "ПЕРЕЛЕТ ! Лучше целься !"
SHORT = "НЕДОЛЕТ ! Лучше целься !"
OK = ["OK push button.", "Закрыть окно."]
# The menu bar from the keyboard (F10) and with the mouse, and its entries as Down reaches them.
MENU_BAR = ["Меню collapsed.", "Сведения о программе, инструкция, теория и история.", "opens menu"]
MENU_BAR_CLICKED = ["Меню expanded.", "Сведения о программе, инструкция, теория и история.", "opens menu"]
ENTRIES = [["О программе.", "Название, версия и назначение программы."],
           ["Инструкция.", "Как установить цель, зарядить орудие и выстрелить."],
           ["Немного теории.", "Вывод формулы дальности полёта снаряда."],
           ["Немного истории.", "Рассказ о Курской битве с картой."]]
# Back from a dialog: the field that had the focus.
BACK = DISTANCE


def angle(value):
    return [ANGLE[0].format(value), ANGLE[1]]


# Reading a field just entered (its text selected) by character, word and
# line, as the desktop session does: each move says the character at the
# caret ("blank" past the end), the word, or the line, and a value is never
# read short of its last digit. The desktop session's alternatives for word
# moves hold here too, in both browsers: Orca may take Ctrl+Right for a
# caret move past the end ("blank") and Ctrl+Left for one to the start (the
# first character) instead of reading the word.
def field_moves(value):
    at = lambda i: value[i] if i < len(value) else "blank"
    return [
        # The first move drops the selection: Firefox reports that, and Orca
        # says "Text unselected." in place of the character.
        ("Home", ["Home"], ([value[0]], ["Text unselected."])),
        ("Right", ["Right"], [at(1)]),
        ("Right", ["Right"], [at(2)]),
        ("Left", ["Left"], [value[1]]),
        ("Ctrl+Right", ["ctrl+Right"], ([value], ["blank"])),
        ("Ctrl+Left", ["ctrl+Left"], ([value], [value[0]])),
        ("End", ["End"], ["blank"]),
        ("Home", ["Home"], [value[0]]),
        ("Down", ["Down"], [value]),
    ]


# Each dialog: its menu entry's place and caption, and what it says when it
# opens, however it was opened: the focused OK, then the dialog whole (its
# title, its texts and pictures in order, its summary), once.
def opened(reading):
    return OK + [reading]


DIALOGS = [
    (0, "О программе", opened(
        "О программе. Медаль «Золотая Звезда» на красной колодке. Залпомер. Версия 2.0. Учебный тренажёр по "
        "физике. Тренажер отработки навыков стрельбы по наземным целям. Бросок под углом к горизонту. 65 -ти "
        "летию Великой ПОБЕДЫ. ПОСВЯЩАЕТСЯ! Курс физики, кинематика. Название, версия и назначение программы.")),
    (1, "Инструкция", opened(
        "Инструкция. Укажите расстояние до цели и нажмите кнопку \"Установить цель\". Рассчитайте и введите в "
        "соответствующие окна, подходящие параметры скорости вылета снаряда и угла наклона ствола. Нажмите "
        "кнопку \"Зарядить орудие\". Произведите выстрел, нажав на кнопку \"ОГОНЬ !!!!\" В случае попадания в "
        "фашистский танк, Вы будете награждены \"Золотой Звездой\". Порядок действий при стрельбе.")),
    (2, "Немного теории", opened(
        "Немного теории. Движение тела, брошенного под углом к горизонту. Страница с выводом формулы дальности "
        "полёта L = v₀²·sin 2α / g.")),
    (3, "Немного истории", opened(
        "Немного истории. Георгиевская лента. Карта боёв на Курской дуге у Прохоровки с обозначениями армий и "
        "стрелками ударов. БИТВА НА КУРСКОЙ ДУГЕ. Рассказ о Курской битве 1943 года с картой; текст можно "
        "дополнять.")),
]

def dialog_read(caption, expected, clicked=False):
    """The dialog read whole exactly once; the focused OK at most once (a
    busy Orca drops the focus's words when the dialog's come at once); and
    at most once the dialog's name and role, which Orca says when it saw
    the focus come from a node still there (it depends on the order of the
    browser's events). A menu entry clicked with the mouse may be read
    first, once, when Orca takes its focus before the dialog's."""
    entered = f"{caption} dialog"
    allowed = OK + [entered] + ([f"{caption}."] if clicked else [])
    return lambda said: no_mode_change(said) and (lambda kept: [s for s in kept if s not in allowed]
                                                 == [expected[-1]] and all(kept.count(s) <= 1 for s in allowed))(heard(said))


def no_mode_change(said):
    """A dialog keeps Orca in the focus mode it came with, from the menu or a
    field: neither its opening nor its closing says "Browse mode" or "Focus mode"."""
    return "Browse mode" not in said and "Focus mode" not in said


def back_in_field(said):
    """The field read again, with its text selected as it was left; Firefox
    reports the selection only after the focus, and Orca then reads the
    field without it. Orca stays in focus mode."""
    return no_mode_change(said) and heard(said) in (DISTANCE, [DISTANCE[0].replace(" selected.", "."), DISTANCE[1]])


def into_field(expected):
    """A field read whole once. When the focus comes back to a field whose
    text was typed, Chromium may report the text's selection before the
    focus, and Orca then says the selected text first ("45", "selected")."""
    value = expected[0].split(" entry ", 1)[1].removesuffix(" selected.")
    return lambda said: said == expected or said == [value, "selected"] + expected


def fired(expected):
    """The range's focus and the result, each once; Firefox may report the
    result before the focus."""
    return lambda said: sorted(said) == sorted(expected)


def menu_opened(said):
    """A click on the menu: the entry's words, each at most once (Orca says
    less when the focus was on it already, and may read the entry before it
    reports it expanded), and always that it opened."""
    words = MENU_BAR_CLICKED + ["Меню collapsed.", "expanded"]
    opened = "Меню expanded." in said or "expanded" in said
    return opened and all(s in words and said.count(s) == 1 for s in said)


# Orca's own words for where the focus is: the landmarks and panels it
# leaves and enters, the menu's role, its browse and focus modes, and
# Firefox's report that a field just left has its text no longer selected
# (Firefox hides the selection of a field without the focus). They come in
# the order of each browser's events, so they are left out of the
# comparison; everything the page says is compared exactly.
CONTEXT = {"leaving panel.", "leaving main content.", "leaving navigation.", "main content Залпомер", "menu", "menu.",
           "Browse mode", "Focus mode", "Text unselected."}


def heard(said):
    """What was said, without Orca's words for where the focus is: the
    range's name too where it only leads to a field inside it."""
    kept = [s for s in said if s not in CONTEXT]
    return [s for i, s in enumerate(kept)
            if not (s == RANGE[0] and i + 1 < len(kept) and " entry " in kept[i + 1])]


def wait_for(what, probe, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


class Orca:
    def __init__(self, log_path):
        self.log_path = log_path
        if os.path.exists(log_path):
            os.remove(log_path)
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "orca_private.py"), "--disable", "braille", "--debug-file", log_path],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("Orca to start", lambda: "ORCA: Starting registry" in self.log())

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def speech(self):
        """Every utterance so far, Orca's echo of the keys pressed left out
        (it ends in a space: 'tab ', 'return '). A single character is
        logged with a space before its voice ('8' {...})."""
        said = re.findall(r"SPEECH OUTPUT: '(.*?)' ?(?:\{| voice=|$)", self.log(), re.M)
        return [s.replace("\u00a0", " ").strip() for s in said if not s.endswith(" ")]


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)


def find(role, name):
    """The page's accessible of that role and name, through AT-SPI."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        found = pyatspi.findDescendant(app, lambda a: a is not None and a.getRole() == role and a.name == name)
        if found is not None:
            return found
    return None


def click(role, name):
    """A left click in the middle of the page's control, as a mouse user makes it."""
    control = wait_for(f"{name} on the screen", lambda: find(role, name))
    box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)


def stop(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def browser(name, page, profile):
    url = "file://" + os.path.abspath(page)
    if name == "chromium":
        return subprocess.Popen(
            ["chromium", "--no-sandbox", "--disable-gpu", "--no-first-run", "--force-renderer-accessibility",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             f"--user-data-dir={profile}", "--window-size=1100,700", "--window-position=0,0", "--app=" + url],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(os.path.join(profile, "user.js"), "w") as prefs:
        prefs.write('user_pref("browser.shell.checkDefaultBrowser", false);\n'
                    'user_pref("datareporting.policy.dataSubmissionEnabled", false);\n'
                    'user_pref("browser.aboutwelcome.enabled", false);\n'
                    'user_pref("accessibility.force_disabled", -1);\n'
                    # No first-run or welcome tab over the page.
                    'user_pref("datareporting.policy.firstRunURL", "");\n'
                    'user_pref("browser.startup.homepage_override.mstone", "ignore");\n'
                    'user_pref("startup.homepage_welcome_url", "");\n'
                    'user_pref("startup.homepage_welcome_url.additional", "");\n')
    return subprocess.Popen(["firefox-esr", "--no-remote", "--profile", profile, "--kiosk", url],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Session:
    def __init__(self, orca):
        self.orca = orca
        self.transcript = []
        self.failures = []

    def quiet_after(self, mark, count):
        """Waits for at least count utterances after mark and then for Orca to
        fall silent; returns what it said."""
        seen = [len(self.orca.speech()), time.monotonic()]

        def settled():
            now = len(self.orca.speech())
            if now != seen[0]:
                seen[:] = [now, time.monotonic()]
                return False
            return now - mark >= count and time.monotonic() - seen[1] >= QUIET

        try:
            wait_for(f"{count} utterances", settled)
        except AssertionError:
            pass  # judged below, with what was said
        return self.orca.speech()[mark:]

    def step(self, what, action, expected, judge=None, raw=False):
        """Runs the action; what Orca then says must be expected, word for
        word, or satisfy judge(heard) where a step allows more than one form
        (judge(said), all of Orca's words, with raw)."""
        if judge is None and expected and " entry " in expected[0]:
            judge = into_field(expected)
        mark = len(self.orca.speech())
        action()
        said = self.quiet_after(mark, len(expected))
        self.transcript.append((what, said))
        print(f"{what}: {said}", flush=True)
        if not (judge(said if raw else heard(said)) if judge else heard(said) == expected):
            self.failures.append(f"{what}:\n    expected {expected}\n    heard    {heard(said)}\n    (all:    {said})")


    def report(self, transcript_path=None):
        """Writes what was said at each step, where asked, and ends the test:
        failed if any step was."""
        if transcript_path:
            with open(transcript_path, "w", encoding="utf-8") as out:
                for what, said in self.transcript:
                    out.write(f"# {what}\n")
                    out.writelines(f"{s}\n" for s in said)
        if self.failures:
            print("FAILED:\n  " + "\n  ".join(self.failures))
            sys.exit(1)
        print("passed")


def main(name, page, log_path, transcript_path=None):
    orca = Orca(log_path)
    profile = tempfile.mkdtemp(prefix=f"zalpomer-orca-{name}-")
    shown = browser(name, page, profile)
    session = Session(orca)
    try:
        # The page is up once Orca has read the focused distance field, or
        # the page's loading if the browser came up slower than the page's
        # focus (the focus is on that field all the same).
        wait_for("the page", lambda: DISTANCE[0] in orca.speech() or "Finished loading Залпомер." in orca.speech(), 120)
        try:
            wait_for("the first field read", lambda: DISTANCE[0] in orca.speech(), 15)
        except AssertionError:
            pass  # the browser came up after the focus was given: nothing reads it
        start = session.quiet_after(0, 0)
        session.transcript.append(("start", start))
        print(f"start: {start}", flush=True)
        # Nothing but the focused field is read, and no browser offer to
        # translate the Russian page: the page says it is not to be
        # translated. One allowance: when Orca handles the browser's end of
        # loading after the focus came, it looks for its place in the page
        # just past the focused field's selected text (the caret is at its
        # end, as on the desktop) and reads the next field there, unfocused,
        # before the focus's own words. (A caret at the selection's start
        # avoids that, but then Home moves nothing and says nothing.)
        fields = [s for s in start if " entry " in s]
        early = SPEED[0].replace(" selected.", ".")
        if fields not in ([], [DISTANCE[0]], [early, DISTANCE[0]]) \
                or any("ranslat" in s or "еревести" in s for s in start):
            session.failures.append(f"start:\n    expected at most {DISTANCE[0]!r}, nothing offered\n    heard    {start}")
        step = session.step
        # Round the window by Tab (Fire is skipped while disabled), each
        # field read by character, word and line on the way.
        def read_field(value):
            for what, how, expected in field_moves(value):
                if isinstance(expected, tuple):
                    step(f"{what} in {value}", lambda h=how: keys(*h), expected[0], lambda said, e=expected: said in e,
                         raw=True)
                else:
                    step(f"{what} in {value}", lambda h=how: keys(*h), expected)

        read_field("800")
        step("Tab", lambda: keys("Tab"), SPEED)
        read_field("100")
        step("Tab", lambda: keys("Tab"), angle(27))
        read_field("27")
        step("Tab", lambda: keys("Tab"), SET_TARGET)
        step("Tab", lambda: keys("Tab"), LOAD)
        step("Tab", lambda: keys("Tab"), DISTANCE)
        step("Shift+Tab", lambda: keys("shift+Tab"), LOAD)
        step("Shift+Tab", lambda: keys("shift+Tab"), SET_TARGET)
        step("Set target", lambda: keys("Return"), [TARGET_SET])
        # Set target again: the same words, said again.
        step("Set target again", lambda: keys("Return"), [TARGET_SET])
        step("Tab", lambda: keys("Tab"), LOAD)
        step("Load gun", lambda: keys("Return"), [LOADED])
        step("Shift+Tab", lambda: keys("shift+Tab"), SET_TARGET)
        step("Shift+Tab", lambda: keys("shift+Tab"), FIRE)
        step("Fire: a hit", lambda: keys("Return"), RANGE + [HIT], fired(RANGE + [HIT]))
        # Load and Fire again: the same result, said again.
        step("Tab", lambda: keys("Tab"), DISTANCE)
        step("Shift+Tab", lambda: keys("shift+Tab"), LOAD)
        step("Load gun", lambda: keys("Return"), [LOADED])
        step("Shift+Tab", lambda: keys("shift+Tab"), SET_TARGET)
        step("Shift+Tab", lambda: keys("shift+Tab"), FIRE)
        step("Fire: the hit again", lambda: keys("Return"), RANGE + [HIT], fired(RANGE + [HIT]))
        # A steeper barrel overshoots, a flatter one falls short.
        previous = 27
        for value, result, words in ((45, "an overshoot", OVER), (20, "an undershoot", SHORT)):
            step("Tab", lambda: keys("Tab"), DISTANCE)
            step("Tab", lambda: keys("Tab"), SPEED)
            step("Tab", lambda: keys("Tab"), angle(previous))
            step(f"angle {value}", lambda v=value: type_text(str(v)), [])
            previous = value
            step("Tab", lambda: keys("Tab"), SET_TARGET)
            step("Tab", lambda: keys("Tab"), LOAD)
            step("Load gun", lambda: keys("Return"), [LOADED])
            step("Shift+Tab", lambda: keys("shift+Tab"), SET_TARGET)
            step("Shift+Tab", lambda: keys("shift+Tab"), FIRE)
            step(f"Fire: {result}", lambda: keys("Return"), RANGE + [words], fired(RANGE + [words]))
        step("Tab", lambda: keys("Tab"), DISTANCE)

        # Every dialog from the keyboard and with the mouse: read whole once;
        # OK (Enter, or a click) closes it and the field is read again.
        for entry, caption, reading in DIALOGS:
            step("F10", lambda: keys("F10"), MENU_BAR)
            step("Down", lambda: keys("Down"), ENTRIES[0])
            for below in ENTRIES[1:entry + 1]:
                step("Down", lambda: keys("Down"), below)
            step(f"{caption} by keyboard", lambda: keys("Return"), reading, dialog_read(caption, reading), raw=True)
            step(f"{caption} closed", lambda: keys("Return"), BACK, back_in_field, raw=True)
            step("Меню by mouse", lambda: click(pyatspi.ROLE_MENU_ITEM, "Меню"), MENU_BAR_CLICKED, menu_opened)
            step(f"{caption} by mouse", lambda c=caption: click(pyatspi.ROLE_MENU_ITEM, c), reading,
                 dialog_read(caption, reading, clicked=True), raw=True)
            step(f"{caption} closed by mouse", lambda: click(pyatspi.ROLE_PUSH_BUTTON, "OK"), BACK, back_in_field, raw=True)
    finally:
        stop(shown)
        stop(orca.process)
        shutil.rmtree(profile, ignore_errors=True)
    session.report(transcript_path)


if __name__ == "__main__":
    main(*sys.argv[1:])
