"""The Windows program under Wine with Windows' high-contrast setting off:
a hit's verdict and slogan keep their declared red on the window's grey
(nothing asked for contrast), and Escape closes each of the four dialogs
from the menu. (Wine 8 answers SPI_GETHIGHCONTRAST with the setting off
whatever its registry says, and refuses SPI_SETHIGHCONTRAST: the setting
on cannot be tried here.)

    contrast.py <work folder>
"""
import os
import subprocess
import sys

from screen import CLIENT_H, Client, check, finish, geometry, settled, wait_for

WORK = sys.argv[1]
ENV = dict(os.environ)


def visible_window(title):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                         capture_output=True, text=True, check=False).stdout.split()
    return out[0] if out else None


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def text_colours(shot, x, y, w, h):
    """What is behind a text (the commonest colour of its box) and its ink
    (the commonest colour far from that)."""
    counts = {}
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            p = shot.pixel(xx, yy)
            counts[p] = counts.get(p, 0) + 1
    ranked = sorted(counts, key=counts.get, reverse=True)
    behind = ranked[0]
    far = [c for c in ranked if sum((a - b) ** 2 for a, b in zip(c, behind)) > 60 ** 2]
    return behind, far[0] if far else behind


# contrast.sh started the program and waited for its keyboard.
main = wait_for(lambda: visible_window("Залпомер"), "the main window", timeout=180)


def client():
    return Client(ENV, main, WORK)


def click(x, y):
    wx, wy, _, wh = geometry(ENV, main)
    subprocess.run(["xdotool", "mousemove", str(wx + x), str(wy + wh - CLIENT_H + y), "click", "1"], check=True)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True)


# Set target, Load gun, Fire with the start texts: a hit.
click(344 + 76, 48 + 12)
click(344 + 76, 80 + 12)
settled(client, lambda s: s.red(8, 352, 61, 23) > 20, "Готово! shown")
click(344 + 76, 112 + 20)
subprocess.run(["xdotool", "mousemove", "1270", "1010"], check=True)
GREY = (0x6D, 0x6D, 0x6D)
shot = settled(client, lambda s: text_colours(s, 624, 2, 280, 30)[0] != text_colours(s, 624, 2, 280, 30)[1],
               "the slogan shown")
for name, box in [("verdict", (43, 2, 150, 30)), ("slogan", (624, 2, 280, 30))]:
    behind, ink = text_colours(shot, *box)
    print(f"{name}: {ratio(behind, ink):.2f} : 1 ({ink} on {behind})")
    check((behind, ink) == (GREY, (255, 0, 0)), f"{name}: the declared red on grey ({ink} on {behind})")


def main_has_keyboard():
    out = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True, text=True, check=False)
    return out.stdout.strip() == "Залпомер"


for title, index in [("О программе", 0), ("Инструкция", 1), ("Немного теории", 2), ("Немного истории", 3)]:
    wait_for(main_has_keyboard, f"the main window's keyboard before {title}", timeout=60)
    keys("F10", "Down", *(["Down"] * index), "Return")
    wait_for(lambda: visible_window(title), title)
    keys("Escape")
    wait_for(lambda: visible_window(title) is None, f"{title} closed by Escape", timeout=60)
    print(f"ok   {title} closed by Escape", flush=True)

finish()
