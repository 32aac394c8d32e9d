"""The desktop program's scenarios on the Windows program under Wine: start
state, the four situations, odd field texts, Tab and Enter, every dialog
from the menu (centred, modal, Enter closes, the history text kept) and
"Выход". Results are read by pixel probes of the screen and by what Windows'
accessibility interface (MSAA) reports of the window, through a11y_probe.exe.

    e2e.py <zalpomer.exe> <native core_table> <work folder> <a11y_probe.exe>
"""
import os
import subprocess
import sys

from screen import CLIENT_H, CLIENT_W, Client, RED, check, finish, geometry, outside_fields, settled, wait_for

EXE, CORE, WORK, PROBE = sys.argv[1:5]
SCREEN_W, SCREEN_H = 1280, 1024
ENV = dict(os.environ)


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, check=False).stdout


def eventually(predicate, timeout=10.0):
    """Whether the state comes within the timeout (a check, not a step)."""
    try:
        return wait_for(predicate, "", timeout)
    except SystemExit:
        return None


def visible_window(title):
    ids = run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$").split()
    return ids[0] if ids else None


def frame_extents(window):
    out = run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    if "=" not in out:
        return (0, 0, 0, 0)
    return tuple(int(v) for v in out.split("=")[1].split(","))


# MSAA roles and states.
ROLE_CLIENT, ROLE_GRAPHIC, ROLE_STATICTEXT, ROLE_TEXT, ROLE_PUSHBUTTON = 10, 40, 41, 42, 43
UNAVAILABLE, FOCUSED, INVISIBLE = 0x1, 0x4, 0x8000
FIELDS_NAMED = ["Расстояние до цели, м", "Скорость вылета снаряда, м/с", "Угол наклона ствола, градусы"]
FIRE, SET_TARGET, LOAD = "Огонь", "Установить цель", "Зарядить орудие"
VERDICT_TEXTS = {0: "МОЛОДЕЦ !", 1: "НЕДОЛЕТ !", 2: "ПЕРЕЛЕТ !"}
HIT_TEXT, MISS_TEXT = "Бей фашистских оккупантов!", "Лучше целься !"


class Accessible:
    """The main window as a screen reader reads it: the client object and its children."""

    def __init__(self):
        out = subprocess.run(["wine", PROBE, "Залпомер"], capture_output=True, check=False).stdout.decode()
        rows = [line.split("\t") for line in out.splitlines() if line.count("\t") == 5]
        self.objects = [{"depth": int(r[0]), "role": int(r[1]), "state": int(r[2], 16), "name": r[3], "value": r[4]}
                        for r in rows]
        self.client = self.objects[0] if self.objects else {}
        self.children = [o for o in self.objects if o["depth"] == 1]

    def named(self, name, role=None):
        found = [o for o in self.children if o["name"] == name and (role is None or o["role"] == role)]
        return found[0] if found else None

    def results(self):
        """The result texts shown, as they are read out."""
        return [o["name"] for o in self.children if o["role"] == ROLE_STATICTEXT and not o["state"] & INVISIBLE]


def check_controls(said, when, values, fire_enabled):
    check(said.client.get("name") == "Стрельбище" and said.client.get("role") == ROLE_CLIENT,
          f"{when}: the client area is read as Стрельбище ({said.client.get('name')!r})")
    for name, value in zip(FIELDS_NAMED, values):
        field = said.named(name, ROLE_TEXT)
        check(field is not None and field["value"] == value,
              f"{when}: the field {name!r} is read with {value!r} ({field and field['value']!r})")
    for name, enabled in ((FIRE, fire_enabled), (SET_TARGET, True), (LOAD, True)):
        button = said.named(name, ROLE_PUSHBUTTON)
        check(button is not None and (not button["state"] & UNAVAILABLE) == enabled,
              f"{when}: the button {name!r} read as {'enabled' if enabled else 'unavailable'}")


class Shot:
    """The whole screen, for the dialogs."""

    def __init__(self):
        path = f"{WORK}/shot.rgb"
        subprocess.run(["import", "-window", "root", "-depth", "8", f"rgb:{path}"], check=True)
        with open(path, "rb") as f:
            self.data = f.read()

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


subprocess.run(["xdotool", "mousemove", "1270", "1010"], check=True)  # the pointer out of the way
program = subprocess.Popen(["wine", EXE], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
wait_for(lambda: visible_window("Залпомер"), "the main window")


def framed():
    """The main window once the window manager has framed it. Asked afresh
    each time: on a loaded machine the first window with the title may not
    be the one that stays."""
    window = visible_window("Залпомер")
    extents = frame_extents(window) if window else (0, 0, 0, 0)
    return (window, extents) if any(extents) else None


main, frame = wait_for(framed, "the frame", timeout=180)


def placed():
    """The window's place once the manager has stopped moving it: read twice alike."""
    first = geometry(ENV, main)
    return first if geometry(ENV, main) == first else None


mx, my, mw, mh = wait_for(placed, "the window in its place")
left, right, top, bottom = frame
check(mw == CLIENT_W and mh > CLIENT_H, f"client area {mw}x{CLIENT_H} below a menu bar of {mh - CLIENT_H} px")
# Wine frames the window with its own borders, the manager with its own: the
# frame lands within a few pixels of the declared corner.
check(abs(mx - left - 2) <= 4 and abs(my - top - 97) <= 4,
      f"frame at {mx - left},{my - top}, declared 2,97")


def client():
    return Client(ENV, main, WORK)


def on_screen(x, y):
    """A client point on the screen, where the window stands now."""
    wx, wy, _, wh = geometry(ENV, main)
    return (wx + x, wy + wh - CLIENT_H + y)


TANK = (768, 368, 113, 41)
GUN = (0, 368, 97, 65)
MEDAL = (904, 104, 73, 113)
READY = (8, 352, 61, 23)  # "Готово!"
RESULT = (40, 0, 300, 34)
EDIT2 = (232, 80, 49, 24)


def tank_painted(shot):
    return shot.pixel(TANK[0] + 56, TANK[1] + 30) != shot.pixel(TANK[0] - 30, TANK[1] + 30)


start = settled(client, tank_painted, "the first frame")
medal_background = start.crop(*MEDAL)
start_tank = start.crop(*TANK)
check(start.red(0, 0, 600, 34) == 0, "start: no result text")
check(start.red(*READY) == 0, "start: the gun is not loaded")
# Keys sent before the window has the keyboard are lost. It has when the X
# server's input focus is on it and the first field reports the focus
# (which Wine does before the window is even shown).
said = eventually(lambda: run("xdotool", "getwindowfocus").strip() == main and
                  (lambda a: a if (a.named(FIELDS_NAMED[0]) or {}).get("state", 0) & FOCUSED else None)(Accessible()),
                  timeout=60)
check(said is not None, "start: the window and its first field have the focus")
said = said or Accessible()
check_controls(said, "start", ["800", "100", "27"], fire_enabled=False)
check(said.results() == [], f"start: no result is read ({said.results()})")


def fire(d, v, a, texts=None, probe_loaded=False):
    """Types the fields (Edit1 has the focus), sets the target, loads and fires, by keyboard."""
    texts = texts or (str(d), str(v), str(a))
    for i, text in enumerate(texts):
        if i:
            keys("Tab")  # Tab selects the next field's text
        type_text(text)
    keys("Tab", "Return")        # Fire is disabled: Tab reaches "Установить цель"
    keys("Tab", "Return")        # "Зарядить орудие !"
    # Keys are taken in order: once "Готово!" shows, the target was set too.
    target = (d - 40, 380, 113, 41)
    loaded = settled(client, lambda s: s.red(*READY) > 20 and s.red(*RESULT) == 0 and s.crop(*target) == start_tank,
                     f"{d},{v},{a}: the target at {d - 40} and Готово!")
    if probe_loaded:
        said = Accessible()
        check_controls(said, f"{d},{v},{a} loaded", list(texts), fire_enabled=True)
        check(said.results() == [], f"{d},{v},{a} loaded: no result is read ({said.results()})")
    keys("shift+Tab", "shift+Tab", "Return")  # back to Fire, enabled now
    shot = settled(client, lambda s: s.red(*READY) == 0 and s.red(*RESULT) > 30, f"{d},{v},{a}: the shot")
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
    _, shot = fire(d, v, a, probe_loaded=name == "hit")
    said = Accessible()
    check_controls(said, name, [str(d), str(v), str(a)], fire_enabled=False)
    expected = [VERDICT_TEXTS[verdict], HIT_TEXT if verdict == 0 else MISS_TEXT]
    check(said.results() == expected, f"{name}: the result is read as {expected} ({said.results()})")
    probed = 0
    for left_, top_ in solution["markers"]:
        if not covered(left_ + 4, top_ + 4, solution, d):
            probed += 1
            check(shot.pixel(left_ + 4, top_ + 4) == RED, f"{name}: marker at {left_},{top_} is red")
    if solution["markers"]:
        check(probed >= 3, f"{name}: {probed} markers in the open")
    check(shot.red(*RESULT) > 30, f"{name}: the result is shown")
    check((shot.crop(*MEDAL) != medal_background) == (verdict == 0), f"{name}: the medal {'shown' if verdict == 0 else 'hidden'}")
    if name == "hit":
        hit_tank = shot.crop(760, 380, 113, 41)

# Odd texts: hexadecimal, blanks and trailing junk are read as the desktop program reads them.
_, odd = fire(800, 100, 27, texts=("$320", " 100abc", "0x1B"))
check(odd.crop(760, 380, 113, 41) == hit_tank, "odd field texts: the same shot as 800, 100, 27")
check(odd.red(*RESULT) > 30, "odd field texts: the result is shown")
said = Accessible()
check_controls(said, "odd field texts", ["$320", " 100abc", "0x1B"], fire_enabled=False)
check(said.results() == [VERDICT_TEXTS[0], HIT_TEXT], f"odd field texts: the hit is read ({said.results()})")


# Enter in a field presses nothing: the main window has no default button.
# Tab after it selects the next field's text: once that shows, the Enter has
# been taken.
type_text("300")
before = settled(client, lambda s: True, "the field typed")
keys("Return", "Tab")
after = settled(client, lambda s: s.crop(*EDIT2) != before.crop(*EDIT2), "the next field selected")
check(outside_fields(after) == outside_fields(before), "Enter in a field changes nothing")

DIALOGS = [("О программе", 0), ("Инструкция", 1), ("Немного теории", 2), ("Немного истории", 3)]
# The theory page as MSAA gives it: a picture named by its heading, described
# by its derivation (the probe shows line breaks as blanks), in this order.
THEORY = "Движение тела, брошенного под углом к горизонту"
THEORY_LINES = ["Проекции начальной скорости: v0x = v0·cos α, v0y = v0·sin α.",
                "Координата y в момент t: y = v0·sin α·t − (g·t²)/2.",
                "Отсюда tпл = 0 (момент вылета) или tпл = (2·v0·sin α)/g.",
                "L = v0·cos α·(2·v0·sin α)/g = (v0²·sin 2α)/g."]


def theory_read():
    out = subprocess.run(["wine", PROBE, "Немного теории"], capture_output=True, check=False).stdout.decode()
    rows = [line.split("\t") for line in out.splitlines() if line.count("\t") == 5]
    pages = [r[5] for r in rows if r[0] == "1" and int(r[1]) == ROLE_GRAPHIC and r[3] == THEORY]
    return pages[0] if len(pages) == 1 else None


for title, index in DIALOGS:
    before_range = outside_fields(settled(client, lambda s: True, "the main window before " + title))
    keys("F10", "Down", *(["Down"] * index), "Return")
    dialog = wait_for(lambda: visible_window(title), title)
    fl, fr, ft, fb = wait_for(lambda: frame_extents(dialog) if any(frame_extents(dialog)) else None, f"{title}: its frame")
    x, y, w, h = wait_for(lambda: (lambda g: g if g == geometry(ENV, dialog) else None)(geometry(ENV, dialog)),
                          f"{title} in its place")
    centre = (x - fl + (w + fl + fr) / 2, y - ft + (h + ft + fb) / 2)
    # Wine centres by its own idea of the frame; the window manager draws its
    # own, whose title bar height follows the system's fonts (with the full
    # Noto set the theory page stood 1.5 px off).
    check(abs(centre[0] - SCREEN_W / 2) <= 2 and abs(centre[1] - SCREEN_H / 2) <= 2,
          f"{title}: frame centred (centre {centre})")
    # Modal: a click on the main window's "Установить цель" (Edit1 holds 300 now) does nothing.
    bx, by = on_screen(344 + 76, 48 + 12)
    if not (x - fl <= bx < x + w + fr and y - ft <= by < y + h + fb):
        subprocess.run(["xdotool", "mousemove", str(bx), str(by), "click", "1"], check=True)
        subprocess.run(["xdotool", "mousemove", "1270", "1010"], check=True)  # no button drawn as hovered
        check(visible_window(title) is not None, f"{title}: stays open over the main window")
    if title == "Немного теории":
        described = eventually(theory_read) or ""
        check(described != "", "theory: the page is a picture named by its heading, with a description")
        at = [described.find(line) for line in THEORY_LINES]
        check(all(a >= 0 for a in at) and at == sorted(at), f"theory: its description is the derivation: {described!r}")
    if title == "Немного истории":
        memo = (x + 16 + 8, y + 16 + 80, 681, 353)
        keys("Tab", "ctrl+End")
        untouched = Shot().crop(*memo)
        type_text(" Kursk 1943")
        wait_for(lambda: Shot().crop(*memo) != untouched, "typing")
        keys("shift+Tab")
        # Without the focus the memo shows no blinking caret: a still picture.
        typed_memo = wait_for(lambda: (lambda a, b: a if a == b else None)(Shot().crop(*memo), Shot().crop(*memo)),
                              "the memo without its caret")
    keys("Return")
    wait_for(lambda: visible_window(title) is None, f"{title} closed by Enter")
    # Once the main window has drawn again where the dialog stood.
    check(eventually(lambda: outside_fields(client()) == before_range),
          f"{title}: the main window took no click while it was open")

# The history text is kept for the next time.
keys("F10", "Down", "Down", "Down", "Down", "Return")
dialog = wait_for(lambda: visible_window("Немного истории"), "the history again")
x, y, w, h = wait_for(lambda: (lambda g: g if g == geometry(ENV, dialog) else None)(geometry(ENV, dialog)),
                      "the history in its place")
check(eventually(lambda: Shot().crop(x + 24, y + 96, 681, 353) == typed_memo), "history: the typed text is kept")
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

finish()
