#!/usr/bin/python3
# Runs the installed Orca for this test's own session only: its debug log
# written line by line (a test follows it while Orca runs), and without
# Orca's check for other Orca processes of the same user, which would see
# (and with --replace, end) the screen readers of other sessions on this
# machine. This one talks only to its own session and AT-SPI buses.
import builtins
import sys


def open_by_lines(file, mode="r", *args, **kwargs):
    if "b" not in mode:
        kwargs.setdefault("buffering", 1)
    return builtins.open(file, mode, *args, **kwargs)


sys.argv = ["orca"] + sys.argv[1:]
namespace = {"__name__": "orca_private", "__file__": "/usr/bin/orca", "open": open_by_lines}
with builtins.open("/usr/bin/orca", encoding="utf-8") as source:
    exec(compile(source.read(), "/usr/bin/orca", "exec"), namespace)
namespace["otherOrcas"] = lambda: []
sys.exit(namespace["main"]())
