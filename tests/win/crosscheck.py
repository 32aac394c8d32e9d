"""Plays the same shots on the Windows program and on the Qt program and
compares what the range shows, pixel by pixel where both draw the same way.

    crosscheck.py <zalpomer.exe> <Qt zalpomer> <work folder> <wine display> <Qt display> <a11y_probe.exe>
"""
import os
import subprocess
import time
import sys

from screen import CLIENT_H, CLIENT_W, Client, check, finish, run, settled, wait_for

EXE, QT, WORK, WINE_DISPLAY, QT_DISPLAY, PROBE = sys.argv[1:7]
START_TANK = (768, 368, 113, 41)  # where the target stands before the first Set target
READY = (8, 352, 61, 23)  # "Готово!"
RESULT = (40, 0, 300, 34)


class Program:
    def __init__(self, command, display, name):
        # A pixel check needs no screen reader: NO_AT_BRIDGE keeps the Qt
        # program off the accessibility bus, which another suite's reader
        # may be using, so that only drawing is timed here.
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", NO_AT_BRIDGE="1")
        self.name = name
        self.process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Wine starts its own services first: on a loaded machine that takes a while.
        self.window = wait_for(self.visible, f"{name}: the main window", timeout=180)
        # --sync waits for the window to become active; the keyboard waits
        # below make sure it has, so a manager that never says so cannot hang the test.
        run(self.env, "timeout", "30", "xdotool", "windowactivate", "--sync", self.window)
        self.activated = time.monotonic()
        run(self.env, "xdotool", "mousemove", "1270", "1010")  # the pointer stays out of the pictures
        start = settled(self.client, lambda s: s.pixel(824, 398) != s.pixel(738, 398), f"{name}: the first frame")
        self.tank = start.crop(*START_TANK)

    def has_x_focus(self):
        """The window holds the X input focus. A busy manager may have let the
        activation asked for at start go by: it is asked again every five
        seconds until the focus is there."""
        if run(self.env, "xdotool", "getwindowfocus").strip() == self.window:
            return True
        now = time.monotonic()
        if now - self.activated > 5:
            self.activated = now
            run(self.env, "xdotool", "windowactivate", self.window)
        return False

    def wait_for_focus(self):
        """The Qt window holds the X input focus: keys sent before are lost."""
        wait_for(self.has_x_focus, f"{self.name}: the keyboard", timeout=180)

    def read_out(self):
        """The window's objects as a Windows screen reader reads them."""
        out = subprocess.run(["wine", PROBE, "Залпомер"], env=self.env, capture_output=True).stdout.decode()
        return [line.split("\t") for line in out.splitlines() if line.count("\t") == 5]

    def wait_for_keyboard(self):
        """Under Wine, keys sent before the window has the keyboard are lost.
        It has when both say so: Wine, whose first field reports the focus
        through MSAA (Wine does that before the window is even shown), and
        the X server, whose input focus is on the window."""
        def focused():
            return (self.has_x_focus()
                    and any(r[0] == "1" and r[1] == "42" and int(r[2], 16) & 0x4 for r in self.read_out()))
        wait_for(focused, f"{self.name}: the keyboard", timeout=180)

    def settled(self, predicate, what, parts):
        """settled() on this window; when it times out, what the window shows
        and reads out instead, so that a failure says which step was lost."""
        last = [None]

        def capture():
            last[0] = self.client()
            return last[0]
        try:
            return settled(capture, predicate, what, timeout=180)
        except SystemExit:
            shot = last[0]
            if shot is not None and shot.rows is not None:
                print("seen: " + ", ".join(f"{name} {value(shot)}" for name, value in parts.items()), flush=True)
            print(f"X input focus on {run(self.env, 'xdotool', 'getwindowfocus', 'getwindowname').strip()!r}", flush=True)
            if self.name == "wine":
                for row in self.read_out():
                    print("read out: " + " | ".join(row[:5]), flush=True)
            raise

    def visible(self):
        ids = run(self.env, "xdotool", "search", "--onlyvisible", "--name", "^Залпомер$").split()
        return ids[0] if ids else None

    def client(self):
        return Client(self.env, self.window, WORK)

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "40", *names], env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "40", text], env=self.env, check=True)

    def shoot(self, d, v, a):
        for i, text in enumerate((d, v, a)):
            if i:
                self.keys("Tab")
            self.type(str(text))
        self.keys("Tab", "Return", "Tab", "Return")  # Set target, then Load gun
        # Keys are taken in order: once "Готово!" shows, the target was set.
        target = (d - 40, 380, 113, 41)
        seen = {"red pixels of Готово!": lambda s: s.red(*READY), "of the result": lambda s: s.red(*RESULT),
                "the target in place": lambda s: s.crop(*target) == self.tank, "markers": lambda s: len(s.markers())}
        self.settled(lambda s: s.red(*READY) > 20 and s.crop(*target) == self.tank,
                     f"{self.name} {d},{v},{a}: the target at {d - 40} and the gun loaded", seen)
        self.keys("shift+Tab", "shift+Tab", "Return")
        shot = self.settled(lambda s: s.red(*READY) == 0 and s.red(*RESULT) > 30 and s.markers(),
                            f"{self.name} {d},{v},{a}: the shot", seen)
        self.keys("Tab")
        return shot


def differing(a, b, box, dx=0, dy=0):
    x0, y0, w, h = box
    count = 0
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            p, q = a.pixel(x, y), b.pixel(x + dx, y + dy)
            count += max(abs(p[i] - q[i]) for i in range(3)) > 40
    return count / (w * h)


wine = Program(["wine", EXE], WINE_DISPLAY, "wine")
wine.wait_for_keyboard()
qt = Program([QT], QT_DISPLAY, "qt")
qt.wait_for_focus()
for d, v, a, medal in [(800, 100, 27, True), (800, 100, 45, False), (600, 80, 40, False)]:
    ours, theirs = wine.shoot(d, v, a), qt.shoot(d, v, a)
    m_ours, m_theirs = ours.markers(), theirs.markers()
    check(len(m_theirs) > 0 and m_ours == m_theirs,
          f"{d},{v},{a}: the markers' red pixels agree ({len(m_ours)} and {len(m_theirs)})")
    tank = (d - 40, 380, 113, 41)
    # The two decoders scale the picture differently, so its pixels differ a
    # little; it stands at the same place when no shift matches it better.
    shares = {(dx, dy): differing(ours, theirs, tank, dx, dy) for dx in (-2, -1, 0, 1, 2) for dy in (-2, -1, 0, 1, 2)}
    best = min(shares, key=shares.get)
    check(best == (0, 0) and shares[best] < 0.10,
          f"{d},{v},{a}: the tank at the same place ({shares[(0, 0)]:.1%} of its pixels differ, best shift {best})")
    check(differing(ours, theirs, (904, 104, 73, 113)) < 0.05, f"{d},{v},{a}: the medal {'shown' if medal else 'hidden'} alike")
    check(differing(ours, theirs, (0, 200, CLIENT_W, CLIENT_H - 200)) < 0.02, f"{d},{v},{a}: the range below the labels alike")
wine.process.kill()
qt.process.kill()
finish()
