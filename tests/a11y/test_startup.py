#!/usr/bin/python3
# The platform choices a desktop profile may make: a list falls back as Qt
# does, and a platform that cannot be loaded gives the two-line message and
# status 1, never an abort with a core file.
#   test_startup.py path/to/zalpomer     (inside stack.sh: an X server, no Wayland)
import os
import subprocess
import sys
import tempfile

import desktop
from desktop import check, say

MESSAGE = ("Залпомер: для работы программы нужен графический рабочий стол (X11 или Wayland).\n"
           "Zalpomer: this program needs a graphical desktop (X11 or Wayland).\n")

# (what, QT_QPA_PLATFORM, whether the window comes up)
CASES = [
    ("Wayland first, X11 after it, on X11 alone", "wayland;xcb", True),
    ("an unknown platform before X11", "bogus;xcb", True),
    ("X11 with options", "xcb:nograb", True),
    ("X11 before an unknown platform", "xcb;bogus", True),
    ("an unknown platform", "bogus", False),
    ("two unknown platforms", "bogus;other", False),
    ("Wayland alone, with no compositor", "wayland", False),
    ("an empty entry and Wayland", ";wayland", False),
]


def window_of(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^Залпомер$"],
                           capture_output=True, text=True)
    return found.stdout.split()


def run_case(program, what, platform, comes_up):
    env = dict(os.environ, QT_QPA_PLATFORM=platform)
    env.pop("WAYLAND_DISPLAY", None)
    with tempfile.TemporaryFile(mode="w+") as err:
        process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=err)
        try:
            if comes_up:
                desktop.wait_for("the window with %s" % what,
                                 lambda: window_of(process.pid) or process.poll() is not None)
                check(process.poll() is None, "%s: the program ended with %s" % (what, process.returncode))
                say("%s (%r): the window is up" % (what, platform))
            else:
                status = process.wait(60)
                err.seek(0)
                printed = err.read()
                check(status == 1, "%s: status %s, not 1 (%r)" % (what, status, printed))
                check(printed == MESSAGE, "%s: printed %r" % (what, printed))
                say("%s (%r): status 1 and the two lines" % (what, platform))
        finally:
            desktop.stop(process)


def main(program):
    try:
        for case in CASES:
            run_case(program, *case)
    except desktop.Failure as failure:
        print("FAIL: " + str(failure), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
