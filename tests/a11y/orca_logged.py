#!/usr/bin/python3
# Runs the installed Orca with its debug log written line by line, so that a
# test can follow what it speaks while it runs (Orca leaves the file block
# buffered). Arguments are Orca's own.
import builtins
import runpy
import sys


def open_by_lines(file, mode="r", *args, **kwargs):
    if "b" not in mode:
        kwargs.setdefault("buffering", 1)
    return builtins.open(file, mode, *args, **kwargs)


sys.argv = ["orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", init_globals={"open": open_by_lines}, run_name="__main__")
