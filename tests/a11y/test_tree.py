#!/usr/bin/python3
# What a screen reader finds through AT-SPI: every painted label and picture
# of every window, in painting order, with its text (pictures: their
# description); the fields labelled by their captions; and, after Fire, one
# announcement of the result, no text changes in fields nobody edited, and
# no focus passing through "Установить цель".
#   test_tree.py path/to/zalpomer path/to/windows.json     (inside stack.sh)
import json
import sys

import pyatspi

import desktop
from desktop import check, say

DIALOGS = {  # menu entry -> declared window
    "О программе": "AboutBox1",
    "Инструкция": "OKBottomDlg",
    "Немного теории": "OKBottomDlg2",
    "Немного истории": "OKBottomDlg1",
}
FIELDS = [("Расстояние до цели, м", "Label1"), ("Скорость вылета снаряда, м/с", "Label2"),
          ("Угол наклона ствола, градусы", "Label3")]
HIT = "МОЛОДЕЦ ! Бей фашистских оккупантов!"
PAINTED_ROLES = (pyatspi.ROLE_LABEL, pyatspi.ROLE_IMAGE)


def expected_painted(window):
    """(role, name) of what a reader should find, in tree order: each holder's
    painted elements in table order, then its controls' (panels recursively,
    static texts as labels)."""
    elements = window["elements"]

    def of(holder):
        out = []
        for e in elements:
            if e["parent"] != holder:
                continue
            if e["kind"] == "Label":
                out.append((pyatspi.ROLE_LABEL, e["text"]))
            elif e["kind"] == "Marker" or (e["kind"] == "Picture" and e["picture"] and e["description"]):
                out.append((pyatspi.ROLE_IMAGE, e["description"]))
        for e in elements:
            if e["parent"] == holder and e["kind"] == "Panel":
                out += of(e["name"])
            elif e["parent"] == holder and e["kind"] == "StaticText":
                out.append((pyatspi.ROLE_LABEL, e["text"]))
        return out

    return of("")


def found_painted(window):
    return [(node.getRole(), node.name) for node in desktop.walk(window) if node.getRole() in PAINTED_ROLES]


def pretty(entry):
    return "" if entry is None else "%s %r" % (pyatspi.Role(entry[0]).value_nick, entry[1])


def compare_painted(title, window, declared):
    want = expected_painted(declared)
    got = found_painted(window)
    if got != want:
        lines = ["%s: painted elements differ from the declaration" % title]
        for i in range(max(len(got), len(want))):
            g = got[i] if i < len(got) else None
            w = want[i] if i < len(want) else None
            mark = "  " if g == w else "!!"
            lines.append("%s %-60s | %s" % (mark, pretty(w), pretty(g)))
        raise desktop.Failure("\n".join(lines))
    for role, name in want:
        check(role == pyatspi.ROLE_LABEL or name, "%s: a picture has no description" % title)
    say("%s: %d labels and pictures, in painting order, with their texts" % (title, len(got)))


def check_fields(frame):
    for field_name, caption_name in FIELDS:
        field = desktop.find(frame, pyatspi.ROLE_TEXT, field_name)
        check(field is not None, "no field named " + field_name)
        labels = [r for r in field.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        check(labels, field_name + " is labelled by nothing")
        targets = [labels[0].getTarget(i) for i in range(labels[0].getNTargets())]
        captions = [t.name.strip() for t in targets if t.getRole() == pyatspi.ROLE_LABEL]
        check(captions, field_name + ": labelled by no label")
        say("%s: labelled by %s" % (field_name, captions))
        # and the caption says what it labels
        caption = targets[0]
        back = [r for r in caption.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABEL_FOR]
        check(back and any(back[0].getTarget(i).name == field_name for i in range(back[0].getNTargets())),
              "%s does not say it labels %s" % (caption.name, field_name))
    # The captions are the painted ones, by text.
    names = {desktop.find(frame, pyatspi.ROLE_TEXT, f).getRelationSet()[0].getTarget(0).name.strip()
             for f, _ in FIELDS}
    check(names == {"Расстояние до цели", "Скорость вылета снаряда", "Угол наклона ствола"},
          "fields labelled by %s" % names)


def open_dialog(program, entry):
    menu = desktop.find(program.frame, pyatspi.ROLE_MENU_ITEM, "Меню")
    desktop.click(menu)
    item = desktop.wait_for("the menu entry " + entry, lambda: next(
        (n for n in desktop.walk(program.frame)
         if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == entry and desktop.showing(n)), None))
    desktop.click(item)
    return desktop.wait_for("the dialog " + entry,
                            lambda: (lambda d: d if d is not None and desktop.showing(d) else None)(program.dialog(entry)))


class Recorder:
    """AT-SPI events of the program, in the order the bus delivers them."""

    TYPES = ["object:text-changed", "object:state-changed:showing", "object:state-changed:focused",
             "object:property-change:accessible-name"]

    def __init__(self, program):
        self.pid = program.process.pid
        self.events = []
        pyatspi.Registry.registerEventListener(self.on_event, *self.TYPES)

    def on_event(self, event):
        try:
            if event.host_application.get_process_id() != self.pid:
                return
            role = event.source.getRole()
            self.events.append((event.type, role, event.source.name,
                                event.detail1, str(event.any_data) if isinstance(event.any_data, str) else "",
                                event.source.description if role == pyatspi.ROLE_FILLER else ""))
        except Exception:
            pass

    def since(self, start):
        return self.events[start:]

    def close(self):
        pyatspi.Registry.deregisterEventListener(self.on_event, *self.TYPES)


def announcements(events):
    """A notification appearing, or the focus coming to the range, whose
    description then starts with what it announces."""
    return [e for e in events if e[3] == 1 and (
        (e[0] == "object:state-changed:showing" and e[1] == pyatspi.ROLE_NOTIFICATION) or
        (e[0] == "object:state-changed:focused" and e[1] == pyatspi.ROLE_FILLER))]


def announced(event):
    return event[2] if event[1] == pyatspi.ROLE_NOTIFICATION else event[5]


def focused(events, name):
    return [e for e in events if e[0] == "object:state-changed:focused" and e[3] == 1 and e[2] == name]


def check_shot(program, recorder, load, fire, result, how):
    """Load and fire; the events up to the next command's focus are the shot's."""
    frame = program.frame
    start = len(recorder.events)
    load()
    button = desktop.find(frame, pyatspi.ROLE_PUSH_BUTTON, "Огонь")
    desktop.wait_for("Fire enabled", lambda: button.getState().contains(pyatspi.STATE_ENABLED))
    fire()
    desktop.wait_for("the result announced after %s Fire" % how, lambda: announcements(recorder.since(start)))
    set_target = desktop.find(frame, pyatspi.ROLE_PUSH_BUTTON, "Установить цель")
    # A command whose focus event comes after all of the shot's events.
    desktop.click(set_target)
    desktop.wait_for("focus on Установить цель", lambda: focused(recorder.since(start), "Установить цель"))
    shot = recorder.since(start)
    end = max(i for i, e in enumerate(shot) if focused([e], "Установить цель"))
    shot = shot[:end]
    texts = [e for e in shot if e[0].startswith("object:text-changed") and e[1] == pyatspi.ROLE_TEXT]
    check(not texts, "%s: text changes in fields nobody edited: %s" % (how, texts))
    fired = max(i for i, e in enumerate(shot) if focused([e], "Огонь"))
    shot = shot[fired:]
    said = announcements(shot)
    check(len(said) == 1, "%s Fire: %d announcements %s" % (how, len(said), said))
    check(announced(said[0]).startswith(result), "%s Fire announced %r, not %r" % (how, announced(said[0]), result))
    check(not focused(shot, "Установить цель"), "%s Fire: focus passed through Установить цель" % how)
    say("%s: load and fire: %r announced once; no field text changed; no focus on Установить цель"
        % (how, result))


def test(program_path, windows_path):
    with open(windows_path, encoding="utf-8") as f:
        windows = {w["name"]: w for w in json.load(f)["windows"]}

    def body(program):
        frame = program.frame
        compare_painted("Залпомер", frame, windows["Form1"])
        check_fields(frame)

        program.focus()
        recorder = Recorder(program)
        edit1 = desktop.find(frame, pyatspi.ROLE_TEXT, FIELDS[0][0])
        desktop.wait_for("focus on Edit1", lambda: edit1.getState().contains(pyatspi.STATE_FOCUSED))
        # The pupil types the distance again: the field now has undo history.
        desktop.keys("8", "0", "0")
        desktop.wait_for("the typing seen", lambda: len(
            [e for e in recorder.events if e[0] == "object:text-changed:insert" and e[2] == FIELDS[0][0]]) >= 3)
        fire = desktop.find(frame, pyatspi.ROLE_PUSH_BUTTON, "Огонь")
        load = desktop.find(frame, pyatspi.ROLE_PUSH_BUTTON, "Зарядить орудие")
        check_shot(program, recorder, lambda: desktop.click(load), lambda: desktop.click(fire), HIT, "mouse")

        # By keys: the focus is on Установить цель; Tab to Load gun and press
        # it, Shift+Tab twice to Fire and press it.
        def load_by_keys():
            desktop.keys("Tab", "space")

        def fire_by_keys():
            desktop.keys("shift+Tab", "shift+Tab")
            desktop.wait_for("focus on Fire", lambda: fire.getState().contains(pyatspi.STATE_FOCUSED))
            desktop.keys("space")

        check_shot(program, recorder, load_by_keys, fire_by_keys, HIT, "keyboard")
        recorder.close()

        for entry, name in DIALOGS.items():
            dialog = open_dialog(program, entry)
            compare_painted(entry, dialog, windows[name])
            desktop.keys("Return")
            desktop.wait_for("the dialog %s to close" % entry, lambda: not desktop.showing(dialog))

    return desktop.run(body, program_path)


if __name__ == "__main__":
    sys.exit(test(sys.argv[1], sys.argv[2]))
