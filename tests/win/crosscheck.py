"""Plays the same shots on the Windows program and on the Qt program and
compares what the range shows, pixel by pixel where both draw the same way.

    crosscheck.py <zalpomer.exe> <Qt zalpomer> <work folder> <wine display> <Qt display>
"""
import os
import subprocess
import sys
import time

EXE, QT, WORK, WINE_DISPLAY, QT_DISPLAY = sys.argv[1:6]
CLIENT_W, CLIENT_H = 1013, 497
SCREEN_W = 1280
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


class Program:
    def __init__(self, command, display, name):
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        self.name = name
        self.process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = self.wait(lambda: self.visible(), "the main window")
        self.run("xdotool", "windowactivate", "--sync", self.window)
        self.run("xdotool", "mousemove", "1270", "1010")  # the pointer stays out of the pictures
        info = self.run("xwininfo", "-id", self.window)
        values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        x, y = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
        height = int(values["Height"])
        self.origin = (x, y + height - CLIENT_H)  # the client area lies below the menu bar

    def run(self, *args):
        return subprocess.run(args, env=self.env, capture_output=True, text=True, check=False).stdout

    def visible(self):
        ids = self.run("xdotool", "search", "--onlyvisible", "--name", "^Залпомер$").split()
        return ids[0] if ids else None

    def wait(self, predicate, what, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = predicate()
            if value:
                return value
            time.sleep(0.1)
        raise SystemExit(f"FAIL {self.name}: timed out waiting for {what}")

    def client(self):
        path = f"{WORK}/{self.name}.rgb"
        subprocess.run(["import", "-window", "root", "-depth", "8", f"rgb:{path}"], env=self.env, check=True)
        with open(path, "rb") as f:
            data = f.read()
        ox, oy = self.origin
        return [data[((oy + y) * SCREEN_W + ox) * 3:((oy + y) * SCREEN_W + ox + CLIENT_W) * 3] for y in range(CLIENT_H)]

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "40", *names], env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "40", text], env=self.env, check=True)

    def shoot(self, d, v, a):
        for i, text in enumerate((d, v, a)):
            if i:
                self.keys("Tab")
            self.type(str(text))
        self.keys("Tab", "Return", "Tab")
        before = self.client()
        self.keys("Return")  # loads: "Готово!" appears
        self.wait(lambda: self.client() != before, "the loaded gun")
        loaded = self.client()
        self.keys("shift+Tab", "shift+Tab", "Return")
        self.wait(lambda: self.client() != loaded, "the shot")
        time.sleep(0.3)  # the frame after the shot's one repaint
        shot = self.client()
        self.keys("Tab")
        return shot


def pixel(rows, x, y):
    return tuple(rows[y][x * 3:x * 3 + 3])


def markers(rows):
    """Pure red pixels below the labels: the trajectory markers' insides."""
    return {(x, y) for y in range(170, CLIENT_H) for x in range(CLIENT_W) if pixel(rows, x, y) == (255, 0, 0)}


def differing(a, b, box, dx=0, dy=0):
    x0, y0, w, h = box
    count = 0
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            p, q = pixel(a, x, y), pixel(b, x + dx, y + dy)
            count += max(abs(p[i] - q[i]) for i in range(3)) > 40
    return count / (w * h)


wine = Program(["wine", EXE], WINE_DISPLAY, "wine")
qt = Program([QT], QT_DISPLAY, "qt")
for d, v, a, medal in [(800, 100, 27, True), (800, 100, 45, False), (600, 80, 40, False)]:
    ours, theirs = wine.shoot(d, v, a), qt.shoot(d, v, a)
    m_ours, m_theirs = markers(ours), markers(theirs)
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
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
