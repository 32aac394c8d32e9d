#!/usr/bin/python3
# The program started before any screen reader, with nothing in its
# environment that turns accessibility on: once a reader says it is there
# (the bus's ScreenReaderEnabled, as Orca sets it), the program is on the
# AT-SPI desktop and its fields are read; the same when the bus's address
# comes from AT_SPI_BUS_ADDRESS.
#   test_late_reader.py path/to/zalpomer     (inside stack.sh)
import subprocess
import sys
import time

import pyatspi

import desktop
from desktop import check, say


def window_up(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^Залпомер$"],
                           capture_output=True, text=True)
    return found.stdout.split()


def on_desktop(pid):
    root = pyatspi.Registry.getDesktop(0)
    root.clear_cache()
    for app in root:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def check_read(app, what):
    frame = desktop.wait_for("%s: the main window" % what, lambda: desktop.find(app, pyatspi.ROLE_FRAME, "Залпомер"))
    field = desktop.wait_for("%s: the distance field" % what,
                             lambda: desktop.find(frame, pyatspi.ROLE_TEXT, "Расстояние до цели, м"))
    value = field.queryText().getText(0, -1)
    check(value.isdigit(), "%s: the distance field reads %r" % (what, value))


def case(program_path, what, env, reader_later):
    desktop.set_screen_reader_enabled(False)
    process = subprocess.Popen([program_path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        desktop.wait_for("%s: the window" % what, lambda: window_up(process.pid))
        if reader_later:
            desktop.set_screen_reader_enabled(True)
        since = time.monotonic()
        app = desktop.wait_for("%s: the program on the AT-SPI desktop" % what, lambda: on_desktop(process.pid))
        found = time.monotonic() - since
        check_read(app, what)
        say("%s: on the desktop, found %.2f s after the reader came" % (what, found))
    finally:
        desktop.stop(process)


def test(program_path):
    try:
        case(program_path, "reader started after the program", desktop.unforced_environment(), True)
        case(program_path, "bus address in the environment",
             desktop.unforced_environment(AT_SPI_BUS_ADDRESS=desktop.a11y_bus_address()), True)
    except desktop.Failure as failure:
        print("FAIL: " + str(failure), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(test(sys.argv[1]))
