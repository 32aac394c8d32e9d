"""The desktop program's scenarios on the Windows program under Wine: start
state, the four situations, odd field texts, Tab and Enter, every dialog
from the menu (centred, modal, Enter closes, the history text kept) and
"Выход". Results are read by pixel probes of the screen.

    e2e.py <zalpomer.exe> <native core_table> <work folder>
"""
import subprocess
import sys
import time

EXE, CORE, WORK = sys.argv[1:4]
CLIENT_W, CLIENT_H = 1013, 497
SCREEN_W, SCREEN_H = 1280, 1024
RED = (255, 0, 0)
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, check=False).stdout


def wait_for(predicate, what, timeout=60.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise SystemExit(f"FAIL timed out waiting for {what}")


def visible_window(title):
    ids = run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$").split()
    return ids[0] if ids else None


def geometry(window):
    """Absolute top left, width and height of an X window."""
    info = run("xwininfo", "-id", window)
    values = {}
    for line in info.splitlines():
        if ":" in line:
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


def frame_extents(window):
    out = run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    if "=" not in out:
        return (0, 0, 0, 0)
    return tuple(int(v) for v in out.split("=")[1].split(","))


class Shot:
    def __init__(self):
        path = f"{WORK}/shot.rgb"
        subprocess.run(["import", "-window", "root", "-depth", "8", f"rgb:{path}"], check=True)
        with open(path, "rb") as f:
            self.data = f.read()

    def pixel(self, x, y):
        i = (y * SCREEN_W + x) * 3
        return tuple(self.data[i:i + 3])

    def crop(self, x, y, w, h):
        return b"".join(self.data[((y + r) * SCREEN_W + x) * 3:((y + r) * SCREEN_W + x + w) * 3] for r in range(h))


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)


def solve(d, v, a):
    fields = run(CORE, "shot", str(d), str(v), str(a)).split()
    markers = [tuple(int(n) for n in m.split(",")) for m in fields[9:]]
    return {"range": int(fields[4]), "verdict": int(fields[5]), "markers": markers}


program = subprocess.Popen(["wine", EXE], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
main = wait_for(lambda: visible_window("Залпомер"), "the main window")
mx, my, mw, mh = geometry(main)
cx, cy = mx, my + mh - CLIENT_H  # Wine's X window holds the menu bar and the client area
check(mw == CLIENT_W and mh > CLIENT_H, f"client area {mw}x{mh - (mh - CLIENT_H)} below a menu bar of {mh - CLIENT_H} px")
left, right, top, bottom = wait_for(lambda: frame_extents(main) if any(frame_extents(main)) else None, "the frame")
# Wine frames the window with its own borders, the manager with its own: the
# frame lands within a few pixels of the declared corner.
check(abs(mx - left - 2) <= 4 and abs(my - top - 97) <= 4,
      f"frame at {mx - left},{my - top}, declared 2,97")

TANK = (768, 368, 113, 41)
GUN = (0, 368, 97, 65)
MEDAL = (904, 104, 73, 113)


def at(x, y):
    return (cx + x, cy + y)


def tank_painted(shot):
    return shot.pixel(*at(TANK[0] + 56, TANK[1] + 30)) != shot.pixel(*at(TANK[0] - 30, TANK[1] + 30))


start = wait_for(lambda: (lambda s: s if tank_painted(s) else None)(Shot()), "the first frame")
medal_background = start.crop(*at(MEDAL[0], MEDAL[1]), MEDAL[2], MEDAL[3])


def red_pixels(shot, x, y, w, h):
    count = 0
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            r, g, b = shot.pixel(*at(xx, yy))
            count += r > 200 and g < 80 and b < 80
    return count


check(red_pixels(start, 0, 0, 600, 34) == 0, "start: no result text")
check(red_pixels(start, 8, 352, 61, 23) == 0, "start: the gun is not loaded")


def fire(d, v, a, texts=None):
    """Types the fields (Edit1 has the focus), sets the target, loads and fires, by keyboard."""
    texts = texts or (str(d), str(v), str(a))
    for i, text in enumerate(texts):
        if i:
            keys("Tab")  # Tab selects the next field's text
        type_text(text)
    keys("Tab", "Return")        # Fire is disabled: Tab reaches "Установить цель"
    keys("Tab", "Return")        # "Зарядить орудие !"
    loaded = wait_for(lambda: (lambda s: s if red_pixels(s, 8, 352, 61, 23) > 20 else None)(Shot()), "Готово!")
    keys("shift+Tab", "shift+Tab", "Return")  # back to Fire, enabled now
    shot = wait_for(lambda: (lambda s: s if red_pixels(s, 8, 352, 61, 23) == 0 else None)(Shot()), "the shot")
    keys("Tab")  # Fire disabled itself: Tab starts again at the first field
    return loaded, shot


def covered(x, y, solution, d):
    # The gun, the tank, the burst, the medal, and the labels and controls along the top.
    boxes = [GUN, (d - 40, 380, 113, 41), (solution["range"] - 50, 270, 100, 130), MEDAL, (0, 0, 1013, 160)]
    return any(bx <= x < bx + bw and by <= y < by + bh for bx, by, bw, bh in boxes)


situations = [
    ("hit", 800, 100, 27, 0),
    ("overshoot", 800, 100, 45, 2),
    ("undershoot", 800, 80, 45, 1),
    ("no flight", 800, 0, 45, 1),
]
for name, d, v, a, verdict in situations:
    solution = solve(d, v, a)
    check(solution["verdict"] == verdict, f"{name}: the drill's verdict is {verdict}")
    _, shot = fire(d, v, a)
    probed = 0
    for left_, top_ in solution["markers"]:
        if not covered(left_ + 4, top_ + 4, solution, d):
            probed += 1
            check(shot.pixel(*at(left_ + 4, top_ + 4)) == RED, f"{name}: marker at {left_},{top_} is red")
    if solution["markers"]:
        check(probed >= 3, f"{name}: {probed} markers in the open")
    check(red_pixels(shot, 40, 0, 300, 34) > 30, f"{name}: the result is shown")
    medal = shot.crop(*at(MEDAL[0], MEDAL[1]), MEDAL[2], MEDAL[3])
    check((medal != medal_background) == (verdict == 0), f"{name}: the medal {'shown' if verdict == 0 else 'hidden'}")
    if name == "hit":
        hit_tank = shot.crop(*at(760, 380), 113, 41)

# Odd texts: hexadecimal, blanks and trailing junk are read as the desktop program reads them.
_, odd = fire(800, 100, 27, texts=("$320", " 100abc", "0x1B"))
check(odd.crop(*at(760, 380), 113, 41) == hit_tank, "odd field texts: the same shot as 800, 100, 27")
check(red_pixels(odd, 40, 0, 300, 34) > 30, "odd field texts: the result is shown")

# Enter in a field presses nothing: the main window has no default button.
type_text("300")
before = Shot()
keys("Return")
check(Shot().crop(*at(0, 0), CLIENT_W, CLIENT_H) == before.crop(*at(0, 0), CLIENT_W, CLIENT_H),
      "Enter in a field changes nothing")

DIALOGS = [("О программе", 0), ("Инструкция", 1), ("Немного теории", 2), ("Немного истории", 3)]
for title, index in DIALOGS:
    before_tank = Shot().crop(*at(0, 360), CLIENT_W, 70)
    keys("F10", "Down", *(["Down"] * index), "Return")
    dialog = wait_for(lambda: visible_window(title), title)
    x, y, w, h = geometry(dialog)
    fl, fr, ft, fb = frame_extents(dialog)
    centre = (x - fl + (w + fl + fr) / 2, y - ft + (h + ft + fb) / 2)
    check(abs(centre[0] - SCREEN_W / 2) <= 1 and abs(centre[1] - SCREEN_H / 2) <= 1,
          f"{title}: frame centred (centre {centre})")
    # Modal: a click on the main window's "Установить цель" (Edit1 holds 300 now) does nothing.
    bx, by = at(344 + 76, 48 + 12)
    if not (x - fl <= bx < x + w + fr and y - ft <= by < y + h + fb):
        subprocess.run(["xdotool", "mousemove", str(bx), str(by), "click", "1"], check=True)
        check(visible_window(title) is not None, f"{title}: stays open over the main window")
    if title == "Немного истории":
        memo = (x + 16 + 8, y + 16 + 80, 681, 353)
        keys("Tab", "ctrl+End")
        untouched = Shot().crop(*memo)
        type_text(" Kursk 1943")
        typed = wait_for(lambda: (lambda s: s if s.crop(*memo) != untouched else None)(Shot()), "typing")
        time.sleep(0.5)  # the caret blinks: a still picture needs the caret's phase too
        typed_memo = Shot().crop(*memo)
        keys("shift+Tab")
    keys("Return")
    wait_for(lambda: visible_window(title) is None, f"{title} closed by Enter")
    after_tank = Shot().crop(*at(0, 360), CLIENT_W, 70)
    check(after_tank == before_tank, f"{title}: the main window took no click while it was open")

# The history text is kept for the next time.
keys("F10", "Down", "Down", "Down", "Down", "Return")
dialog = wait_for(lambda: visible_window("Немного истории"), "the history again")
x, y, w, h = geometry(dialog)
again = wait_for(lambda: (lambda s: s if s.crop(x + 24, y + 96, 681, 353) == typed_memo else None)(Shot()),
                 "the typed history text", timeout=10)
check(again is not None, "history: the typed text is kept")
keys("Return")
wait_for(lambda: visible_window("Немного истории") is None, "the history closed")

# "Выход" ends the program.
keys("F10", "Right", "Return")
try:
    code = program.wait(timeout=30)
    check(code == 0, f"Выход: the program ended with {code}")
except subprocess.TimeoutExpired:
    check(False, "Выход: the program ended")
    program.kill()

print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
