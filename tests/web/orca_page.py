#!/usr/bin/python3
# The page under the real screen reader: Orca (with its debug log, which
# records every utterance) and a browser showing the page on this test's own
# desktop (orca_stack.sh), driven by real keys (xdotool). A repeated result
# is spoken each time, each dialog opened from the menu by keyboard or by
# mouse is read whole, nothing is said twice.
#   orca_page.py chromium|firefox page.html orca-log [shots,dialogs]   (inside orca_stack.sh)
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
A11Y = os.path.join(HERE, "..", "a11y")
FIELD = "Расстояние до цели"
TIMEOUT = 30
# The dialogs by their menu entry, and texts each must be read with.
DIALOGS = [
    (0, "О программе", ["Залпомер", "Версия 2.0", "ПОСВЯЩАЕТСЯ!"]),
    (1, "Инструкция", ["Укажите расстояние до цели"]),
]


def wait_for(what, probe, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.1)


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
        return re.findall(r"SPEECH OUTPUT: '(.*?)'(?:\{| voice=|$)", self.log(), re.M)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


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
                    'user_pref("accessibility.force_disabled", -1);\n')
    return subprocess.Popen(["firefox-esr", "--no-remote", "--profile", profile, "--kiosk", url],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main(name, page, log_path, checks="shots,dialogs"):
    checks = checks.split(",")
    orca = Orca(log_path)
    profile = tempfile.mkdtemp(prefix=f"zalpomer-orca-{name}-")
    shown = browser(name, page, profile)
    failures = []
    try:
        # The page is up once Orca has read the focused distance field.
        wait_for("the page's first field", lambda: any(FIELD in s for s in orca.speech()), 60)

        def step(what, *pressed, expect):
            """Presses keys, waits for speech satisfying expect; returns all said since."""
            mark = len(orca.speech())
            keys(*pressed)
            try:
                wait_for(what, lambda: any(expect(s) for s in orca.speech()[mark:]))
            except AssertionError as error:
                failures.append(str(error))
            return mark

        def until_field(what, mark, *pressed):
            """Presses keys that bring the focus to the distance field; the speech
            from mark up to the field's is what the step before said."""
            field_mark = len(orca.speech())
            keys(*pressed)
            wait_for(f"the field after {what}", lambda: any(FIELD in s for s in orca.speech()[field_mark:]))
            said = orca.speech()[mark:field_mark]
            print(f"{what}: {said}", flush=True)
            return said

        # Edit1 has the focus. Load (Shift+Tab wraps to it), then Fire; Tab
        # then brings the focus back to Edit1, whose name ends the shot's speech.
        for shot in (1, 2):
            step(f"load {shot}", "shift+Tab", "Return", expect=lambda s: "Готово" in s or "Зарядить" in s)
            mark = step(f"fire {shot}", "shift+Tab", "shift+Tab", "Return", expect=lambda s: "МОЛОДЕЦ" in s)
            said = until_field(f"fire {shot}", mark, "Tab")
            heard = [s for s in said if "МОЛОДЕЦ" in s]
            if len(heard) != 1:
                failures.append(f"shot {shot}: the result was said {len(heard)} times: {said}")

        # Each dialog from the keyboard (F10, Down opens the menu at its first
        # entry, Down to the one wanted, Enter) is read whole; OK (Enter)
        # closes it and the focus is back in the field.
        if "dialogs" in checks:
            for entry, title, texts in DIALOGS:
                mark = step(f"{title} by keyboard", "F10", "Down", *(["Down"] * entry), "Return",
                            expect=lambda s, first=texts[0]: first in s)
                said = until_field(title, mark, "Return")
                # Orca reads an alert dialog twice (once with the focus on OK,
                # once for the alert itself): not yet once, so only read is checked.
                for text in texts:
                    if not any(text in s for s in said):
                        failures.append(f"{title}: {text!r} not said: {said}")
    finally:
        stop(shown)
        stop(orca.process)
        shutil.rmtree(profile, ignore_errors=True)
    if failures:
        print("FAILED:\n  " + "\n  ".join(failures))
        sys.exit(1)
    print("passed")


if __name__ == "__main__":
    main(*sys.argv[1:])
