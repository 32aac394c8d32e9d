# What the accessibility tests share: the program under test seen through
# AT-SPI (pyatspi), and real X input (xdotool). Run inside stack.sh.
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

DEFAULT_TIMEOUT = 20.0


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump(seconds=0.0):
    """Lets AT-SPI deliver what it has (and waits up to seconds for more)."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(what, probe, timeout=DEFAULT_TIMEOUT):
    """Polls probe() until it returns something true; returns that."""
    end = time.monotonic() + timeout
    while True:
        pump()
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def walk(node):
    """The node and all below it, depth first, in child order."""
    yield node
    try:
        children = list(node)
    except Exception:
        return
    for child in children:
        if child is not None:
            yield from walk(child)


def find(root, role, name=None):
    for node in walk(root):
        try:
            if node.getRole() == role and (name is None or node.name == name):
                return node
        except Exception:
            continue
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def centre(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, stdout=subprocess.DEVNULL)


def click(node):
    x, y = centre(node)
    xdotool("mousemove", str(x), str(y), "click", "1")


def keys(*names):
    xdotool("key", "--delay", "30", *names)


def stop(process):
    """Ends a child process: politely first, then for good."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Program:
    """The program, started on the test's desktop and found on the AT-SPI bus."""

    def __init__(self, path, env=None):
        # What the program prints (Qt's AT-SPI bridge complains when a key
        # event's reply is late) is shown only when the test fails.
        self.output = tempfile.TemporaryFile(mode="w+")
        self.started = time.monotonic()
        self.process = subprocess.Popen([path], stdout=self.output, stderr=subprocess.STDOUT, env=env)
        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            # The desktop's child list may be cached from before the program
            # registered, if its announcement crossed the first look.
            desktop.clear_cache()
            for app in desktop:
                try:
                    if app is not None and app.get_process_id() == self.process.pid:
                        return app
                except Exception:
                    continue
            return None

        try:
            self.app = wait_for("the program on the accessibility bus", application)
        except Failure as failure:
            self.output.seek(0)
            self.close()
            raise Failure("%s (the program %s; it printed: %s)" % (
                failure, "is running" if self.process.returncode is None else "ended with %s" % self.process.returncode,
                self.output.read()[-2000:])) from None
        self.frame = wait_for(
            "the main window", lambda: find(self.app, pyatspi.ROLE_FRAME, "Залпомер"))
        self.window_id = wait_for("the main window on the X server", self._window_id)

    def _window_id(self):
        result = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), "--name", "^Залпомер$"],
            capture_output=True, text=True)
        ids = result.stdout.split()
        return ids[0] if ids else None

    def focus(self):
        xdotool("windowfocus", self.window_id)

    def dialog(self, title):
        # The information windows are alerts: a reader reads all their labels.
        return find(self.app, pyatspi.ROLE_ALERT, title)

    def close(self):
        stop(self.process)


def unforced_environment(**extra):
    """The environment without what makes Qt talk to the bus unasked, as on
    a pupil's desktop, with extra variables set."""
    env = {k: v for k, v in os.environ.items() if k not in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY")}
    env.update(extra)
    return env


def set_screen_reader_enabled(enabled):
    """What a screen reader does when it starts: sets the bus's status."""
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:ScreenReaderEnabled",
                    "variant:boolean:" + ("true" if enabled else "false")], check=True, stdout=subprocess.DEVNULL)


def a11y_bus_address():
    return subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                           "org.a11y.Bus.GetAddress"], check=True, capture_output=True, text=True).stdout.strip()


def run(test, program_path, env=None):
    """Runs test(program) and reports like the other suites; exit status 0 or 1."""
    start = time.monotonic()
    program = None
    try:
        program = Program(program_path, env)
        test(program)
    except Failure as failure:
        print("FAIL: " + str(failure), file=sys.stderr)
        if program is not None:
            program.output.seek(0)
            print("the program printed:\n" + program.output.read(), file=sys.stderr)
        return 1
    finally:
        if program is not None:
            program.close()
    print("passed in %.1f s" % (time.monotonic() - start))
    return 0


def say(line):
    print(line, flush=True)


# The program and the reader read Russian texts; a locale that is UTF-8.
os.environ.setdefault("LANG", "C.UTF-8")
