#!/usr/bin/env python3
"""Prints what a Windows shortcut (.lnk) stores, one field a line:
   target    the path in its link information (the local base path, Unicode
             when the shortcut has it, else the ANSI one as Latin-1)
   ansi      the ANSI local base path, as Latin-1
   workdir   its "Start in" folder
   lnk.py <file.lnk>"""
import struct
import sys

HAS_IDLIST, HAS_LINKINFO, HAS_NAME, HAS_RELPATH, HAS_WORKDIR, HAS_ARGS, HAS_ICON, UNICODE = (
    1 << n for n in range(8))


def cstring(data, at, wide):
    if wide:
        end = at
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[at:end].decode("utf-16-le")
    return data[at:data.index(b"\0", at)].decode("latin-1")


def main(path):
    data = open(path, "rb").read()
    if data[:4] != b"\x4c\0\0\0":
        sys.exit(f"{path}: not a shortcut")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & HAS_IDLIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    ansi = unicode = ""
    if flags & HAS_LINKINFO:
        size, header, _, _, local = struct.unpack_from("<5I", data, at)
        if local:
            ansi = cstring(data, at + local, False)
        if header >= 0x24:
            local_w = struct.unpack_from("<I", data, at + 0x1C)[0]
            if local_w:
                unicode = cstring(data, at + local_w, True)
        at += size
    strings = {}
    for flag, name in ((HAS_NAME, "name"), (HAS_RELPATH, "relpath"), (HAS_WORKDIR, "workdir"),
                       (HAS_ARGS, "args"), (HAS_ICON, "icon")):
        if flags & flag:
            count = struct.unpack_from("<H", data, at)[0]
            width = 2 if flags & UNICODE else 1
            raw = data[at + 2:at + 2 + count * width]
            strings[name] = raw.decode("utf-16-le" if width == 2 else "latin-1")
            at += 2 + count * width
    print("target\t" + (unicode or ansi))
    print("ansi\t" + ansi)
    print("workdir\t" + strings.get("workdir", ""))


if __name__ == "__main__":
    main(sys.argv[1])
