#!/usr/bin/python3
# The real screen reader: Orca runs on the test's desktop with its debug log,
# which records every utterance ("SPEECH OUTPUT: '...'") whether or not a
# synthesiser is there to say it. A shot fired from the keyboard and one from
# the mouse must each have their result spoken exactly once, and opening the
# instruction must read its text.
#   test_orca.py path/to/zalpomer orca-log     (inside stack.sh)
import os
import re
import subprocess
import sys
import time

import pyatspi

import desktop
from desktop import check, say

HERE = os.path.dirname(os.path.abspath(__file__))
HIT = "МОЛОДЕЦ ! Бей фашистских оккупантов!"
OVERSHOOT = "ПЕРЕЛЕТ ! Лучше целься !"
RESULTS = ("МОЛОДЕЦ", "ПЕРЕЛЕТ", "НЕДОЛЕТ")
INSTRUCTION_START = "Укажите расстояние до цели"


class Orca:
    def __init__(self, log_path):
        self.log_path = log_path
        # A log left by an earlier run would look like this Orca's.
        if os.path.exists(log_path):
            os.remove(log_path)
        # Orca ends or refuses to start beside every Orca of the same user,
        # whatever its session (it looks them up with pgrep); in a process
        # namespace of its own it sees, and can end, only itself.
        self.process = subprocess.Popen(
            ["unshare"] + (["--map-root-user"] if os.getuid() != 0 else []) +  # a user may not make one otherwise
            ["--pid", "--fork", "--mount-proc", "--kill-child",
             sys.executable, os.path.join(HERE, "orca_logged.py"), "--disable", "braille", "--debug-file", log_path],
            stdout=subprocess.DEVNULL, stderr=open(log_path + ".stderr", "w"))
        desktop.wait_for("Orca to start", lambda: "Screen reader on." in self.speech(), timeout=60)

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def speech(self):
        # Flat review's lines are logged with a list of voices after them.
        return re.findall(r"SPEECH OUTPUT: '(.*?)' ?(?:\{|\[\{| voice=|$)", self.log(), re.M)

    def close(self):
        desktop.stop(self.process)


def spoken_after(orca, mark, what, probe):
    """Waits until the speech since mark satisfies probe; returns that speech."""
    return desktop.wait_for(what, lambda: (lambda s: s if probe(s) else None)(orca.speech()[mark:]))


def results_in(lines):
    return [line for line in lines if any(r in line for r in RESULTS)]


def test(program_path, log_path):
    # The reader runs first, as on a pupil's desktop: the program's bridge
    # then finds every event the reader listens to.
    orca = Orca(log_path)

    def body(program):
        frame = program.frame
        program.focus()
        edit1 = desktop.find(frame, pyatspi.ROLE_TEXT, "Расстояние до цели, м")
        spoken_after(orca, 0, "Orca to speak the focused field", lambda s: any("Расстояние до цели" in x for x in s))
        set_target = desktop.find(frame, pyatspi.ROLE_PUSH_BUTTON, "Установить цель")
        fire = desktop.find(frame, pyatspi.ROLE_PUSH_BUTTON, "Огонь")

        def shot(how, result, load, aim, press_fire):
            load()
            desktop.wait_for("Fire enabled", lambda: fire.getState().contains(pyatspi.STATE_ENABLED))
            aim()
            mark = len(orca.speech())
            press_fire()
            spoken_after(orca, mark, "the result spoken after %s Fire" % how, results_in)
            # A later command whose speech comes after all of the shot's.
            desktop.click(set_target)

            def sentinel(lines):
                first = min(i for i, x in enumerate(lines) if results_in([x]))
                return any("Установить цель" in x for x in lines[first:])

            lines = spoken_after(orca, mark, "Установить цель spoken after the result", sentinel)
            lines = lines[:max(i for i, x in enumerate(lines) if "Установить цель" in x)]
            said = results_in(lines)
            for line in lines:
                say("  %s Fire, Orca said: %r" % (how, line))
            check(len(said) == 1, "%s Fire: the result spoken %d times: %s" % (how, len(said), said))
            check(result in said[0], "%s Fire: Orca said %r, not %r" % (how, said[0], result))

        # Keyboard: Tab from the distance to Load gun, press it; Shift+Tab
        # twice to Fire, press it.
        def aim_by_keys():
            desktop.keys("shift+Tab", "shift+Tab")
            desktop.wait_for("focus on Fire", lambda: fire.getState().contains(pyatspi.STATE_FOCUSED))
            spoken_after(orca, 0, "Orca to speak Fire",
                         lambda s: bool(s) and ("Огонь" in s[-1] or "Произвести выстрел" in s[-1]))

        shot("keyboard", HIT, lambda: desktop.keys("Tab", "Tab", "Tab", "Tab", "space"), aim_by_keys,
             lambda: desktop.keys("space"))

        # Mouse: a distance of 500 is overshot.
        desktop.click(edit1)
        desktop.keys("ctrl+a", "5", "0", "0")
        load = desktop.find(frame, pyatspi.ROLE_PUSH_BUTTON, "Зарядить орудие")
        shot("mouse", OVERSHOOT, lambda: desktop.click(load), lambda: None, lambda: desktop.click(fire))

        # The instruction is read when it opens, here from the keyboard as a
        # reader's user opens it: the menu, then its second entry.
        menu = desktop.find(frame, pyatspi.ROLE_MENU_ITEM, "Меню")
        desktop.click(menu)
        desktop.wait_for("the menu open", lambda: next(
            (n for n in desktop.walk(frame)
             if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == "Инструкция" and desktop.showing(n)), None))
        desktop.keys("Down", "Down")
        spoken_after(orca, 0, "Orca to speak the entry", lambda s: bool(s) and "Инструкция" in s[-1] or
                     len(s) > 1 and "Инструкция" in s[-2])
        mark = len(orca.speech())
        desktop.keys("Return")
        lines = spoken_after(orca, mark, "Orca to read the instruction", lambda s: any(INSTRUCTION_START in x for x in s))
        say("  Инструкция opened, Orca said: %r" % [x for x in lines if INSTRUCTION_START in x][0][:120])
        desktop.keys("Return")

    try:
        return desktop.run(body, program_path, desktop.unforced_environment())
    finally:
        orca.close()


if __name__ == "__main__":
    sys.exit(test(sys.argv[1], sys.argv[2]))
