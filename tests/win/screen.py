"""Screen reading shared by the Windows program's tests: a program's client
area captured where its window stands now, and waits for the state a step
needs, never for a fixed time.

A loaded machine draws late: a capture right after a key may show the
previous frame, or a frame half flushed to the X server. So every wait asks
for the state it needs and for the same picture twice in a row.
"""
import os
import subprocess
import sys
import time

CLIENT_W, CLIENT_H = 1013, 497
RED = (255, 0, 0)

failures = []


def check(condition, what):
    """One judgement, printed; a failed one is kept for the exit status."""
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def finish():
    """Ends the test: it failed if any check did."""
    print(f"{len(failures)} failures")
    sys.exit(1 if failures else 0)


def run(env, *args):
    return subprocess.run(args, env=env, capture_output=True, text=True, check=False).stdout


def wait_for(predicate, what, timeout=60.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit(f"FAIL timed out waiting for {what}")


def geometry(env, window):
    """Absolute top left, width and height of an X window, as it stands now."""
    values = {}
    for line in run(env, "xwininfo", "-id", window).splitlines():
        if ":" in line:
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


class Client:
    """A capture of a window's client area: the rows below its menu bar."""

    def __init__(self, env, window, work):
        x, y, w, h = geometry(env, window)
        path = os.path.join(work, f"client-{window}.rgb")
        # The window alone: where it stands on the screen does not matter.
        subprocess.run(["import", "-window", window, "-depth", "8", f"rgb:{path}"], env=env, check=True)
        with open(path, "rb") as f:
            data = f.read()
        self.origin = (x, y + h - CLIENT_H)  # the client area lies below the menu bar
        self.top = h - CLIENT_H
        self.width = w
        if len(data) != w * h * 3 or w < CLIENT_W or h < CLIENT_H:
            self.rows = None  # resized between the two looks: take another
            return
        self.rows = [data[((self.top + r) * w) * 3:((self.top + r) * w + CLIENT_W) * 3] for r in range(CLIENT_H)]

    def pixel(self, x, y):
        return tuple(self.rows[y][x * 3:x * 3 + 3])

    def crop(self, x, y, w, h):
        return b"".join(self.rows[r][x * 3:(x + w) * 3] for r in range(y, y + h))

    def red(self, x, y, w, h):
        """Pixels of the red result texts (and markers) in a box."""
        count = 0
        for yy in range(y, y + h):
            row = self.rows[yy]
            for xx in range(x, x + w):
                r, g, b = row[xx * 3:xx * 3 + 3]
                count += r > 200 and g < 80 and b < 80
        return count

    def markers(self):
        """Pure red pixels below the labels: the trajectory markers' insides."""
        found = set()
        for y in range(170, CLIENT_H):
            row = self.rows[y]
            start = 0
            while (i := row.find(b"\xff\x00\x00", start)) >= 0:
                if i % 3 == 0:
                    found.add((i // 3, y))
                start = i + 1
        return found


FIELDS = (232, 48, 49, 88)  # the three fields, one below the other


def outside_fields(shot):
    """All but the fields, where a caret may blink."""
    left, top, width, height = FIELDS
    return shot.crop(0, 0, left, CLIENT_H) + shot.crop(left + width, 0, CLIENT_W - left - width, CLIENT_H)


def settled(capture, predicate, what, timeout=120.0, part=outside_fields):
    """The first capture that shows the wanted state and that the next
    capture repeats (in part of it: no blinking caret): the window has drawn
    that frame whole."""
    previous = [None]

    def step():
        shot = capture()
        if shot.rows is None:
            return None
        key = part(shot)
        done = key == previous[0] and predicate(shot)
        previous[0] = key
        return shot if done else None

    return wait_for(step, what, timeout)
