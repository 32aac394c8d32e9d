#!/usr/bin/python3
# A pupil who missed the result finds it again with Orca's own review
# commands, after a hit and after a miss: browse mode from the top of the
# page reaches the verdict with Down, past the menu bar; D (the next live
# region) and Where am I on it read the region's words, not only its role;
# say all from the top keeps every painted label a phrase of its own.
#   orca_reread.py chromium|firefox page.html orca-log [transcript]   (inside orca_stack.sh)
import sys
import shutil
import tempfile

from orca_page import (DISTANCE, FIRE, HIT, LOAD, LOADED, RANGE, SET_TARGET, SHORT, SPEED, TARGET_SET, Orca,
                       Session, angle, browser, fired, heard, keys, stop, type_text, wait_for)

# Each shot: the barrel's angle and the result said.
SHOTS = [(27, HIT), (20, SHORT)]
# Down presses allowed from the top before the verdict must have come.
DOWN_LIMIT = 20


def verdict_and_slogan(result):
    verdict, slogan = result.split(" ! ", 1)
    return f"{verdict} !", slogan


def from_top(value, result):
    """The page from the top, line by line, up to the result, as browse mode
    reads it: the window's title, each field between its label and its unit,
    the buttons (Fire greyed after the shot), then the verdict and the slogan,
    each a phrase of its own."""
    return [
        ["Залпомер heading level 1."],
        [RANGE[0], "Расстояние до цели.", "Расстояние до цели, м entry 800.", "метров."],
        ["Скорость вылета снаряда.", "Скорость вылета снаряда, м/с entry 100.", "метров в секунду."],
        ["Угол наклона ствола.", f"Угол наклона ствола, градусы entry {value}.", "градусов."],
        [FIRE[0].replace(".", " grayed."), FIRE[1]],
        SET_TARGET,
        LOAD,
        list(verdict_and_slogan(result)),
    ]


# The painted labels as say all must read them, in order, each alone.
def labels_read(result):
    return ["Расстояние до цели", "метров", "Скорость вылета снаряда", "метров в секунду", "Угол наклона ствола",
            "градусов", *verdict_and_slogan(result)]


LABELS = {"Расстояние до цели", "Скорость вылета снаряда", "Угол наклона ствола", "метров", "метров в секунду",
          "градусов", "МОЛОДЕЦ !", "НЕДОЛЕТ !", "ПЕРЕЛЕТ !", "Бей фашистских оккупантов!", "Лучше целься !"}


def glued(said):
    """The utterances in which two labels run into each other."""
    return [s for s in said if any(a + b in s or f"{a}{b.lower()}" in s for a in LABELS for b in LABELS)]


def browse_from_top(session, value, result):
    """Ctrl+Home, then Down until the verdict is heard (or the limit):
    every line on the way, exactly."""
    verdict, _ = verdict_and_slogan(result)
    expected = from_top(value, result)
    mark = len(session.orca.speech())
    keys("ctrl+Home")
    lines = [heard(session.quiet_after(mark, 1))]
    while verdict not in lines[-1] and len(lines) <= DOWN_LIMIT:
        mark = len(session.orca.speech())
        keys("Down")
        lines.append(heard(session.quiet_after(mark, 1)))
    what = f"{result}: Ctrl+Home, then Down to the verdict"
    session.transcript.append((what, [" | ".join(line) for line in lines]))
    print(f"{what}: {lines}", flush=True)
    if lines != expected:
        session.failures.append(f"{what}:\n    expected {expected}\n    heard    {lines}")


def browse_mode(session):
    """Orca in browse mode, whichever mode the focus left it in: Orca+A
    toggles, and says which mode it entered."""
    for _ in range(2):
        mark = len(session.orca.speech())
        keys("Insert+a")
        said = session.quiet_after(mark, 1)
        if "Browse mode" in said:
            return
    raise AssertionError(f"Orca+A never entered browse mode: {said}")


def main(name, page, log_path, transcript_path=None):
    orca = Orca(log_path)
    profile = tempfile.mkdtemp(prefix=f"zalpomer-reread-{name}-")
    shown = browser(name, page, profile)
    session = Session(orca)
    try:
        # The page is up once Orca has read the focused distance field, or,
        # when the browser finished loading after the focus was given, once
        # Orca's reading of the page on load has come to its end (the menu
        # bar's last entry). A busy machine takes minutes to start a browser.
        wait_for("the page", lambda: DISTANCE[0] in orca.speech() or "Выход" in orca.speech(), 240)
        session.quiet_after(0, 0)
        step = session.step
        previous = 27
        for value, result in SHOTS:
            # A shot by keyboard: Set target, Load gun, Fire.
            step("Tab", lambda: keys("Tab"), SPEED)
            step("Tab", lambda: keys("Tab"), angle(previous))
            if value != previous:
                step(f"angle {value}", lambda v=value: type_text(str(v)), [])
                previous = value
            step("Tab", lambda: keys("Tab"), SET_TARGET)
            step("Set target", lambda: keys("Return"), [TARGET_SET])
            step("Tab", lambda: keys("Tab"), LOAD)
            step("Load gun", lambda: keys("Return"), [LOADED])
            step("Shift+Tab", lambda: keys("shift+Tab"), SET_TARGET)
            step("Shift+Tab", lambda: keys("shift+Tab"), FIRE)
            step(f"Fire: {result}", lambda: keys("Return"), RANGE + [result], fired(RANGE + [result]))
            # The result found again: browse mode from the top, the live
            # region (D), say all.
            browse_mode(session)
            browse_from_top(session, value, result)
            step("Ctrl+Home", lambda: keys("ctrl+Home"), ["Залпомер heading level 1."])
            step("D: the live region", lambda: keys("d"), [f"{result} statusbar."])
            step("Where am I on it", lambda: keys("KP_Enter"), [f"{result} statusbar."])
            step("say all", lambda: keys("ctrl+Home", "KP_Add"), labels_read(result),
                 lambda said, r=result: [s for s in said if s in LABELS] == labels_read(r) and not glued(said)
                 and "Выход" in said, raw=True)
            step("Tab", lambda: keys("Tab"), DISTANCE)
    finally:
        stop(shown)
        stop(orca.process)
        shutil.rmtree(profile, ignore_errors=True)
    session.report(transcript_path)


if __name__ == "__main__":
    main(*sys.argv[1:])
