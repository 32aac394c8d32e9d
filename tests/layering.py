#!/usr/bin/env python3
"""Which way the folders depend on each other, read from their includes.

    layering.py SOURCE_DIR           checks the rules below; status 1 on a breach
    layering.py SOURCE_DIR --list    prints each folder's imports: project folders and outside headers

The rules: forms/ and range/ include only the standard library and each
other's headers (no toolkit, no system header); range/ reaches no header of
forms/ that speaks of fonts, colours, pictures or what a screen reader hears;
forms/ includes nothing of range/ or of a front-end; the page's script and
style name no colour of their own.
"""

import re
import sys
from pathlib import Path

FOLDERS = ["forms", "range", "ui", "web", "win"]
SOURCES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
IMPORT = re.compile(r'^\s*import\s+(?:[\w{}*,\s]+\s+from\s+)?["\']([^"\']+)["\']', re.M)
# A C++ standard header is a bare lowercase word: <vector>, <string_view>.
STANDARD = re.compile(r"^[a-z_]+$")
# What the drill must not see: looks and screen-reader texts (comments aside).
LOOKS = re.compile(r"\b(Font|Face|Rgb|colours?|Colour|picture|accessibleName|description|announcement|Palette)\b")
COLOUR_LITERAL = re.compile(r"#[0-9a-fA-F]{3,8}\b(?![\w-])|\b(?:rgba?|hsla?)\(")


def without_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def sources(root, folder):
    return sorted(p for p in (root / folder).rglob("*") if p.suffix in SOURCES and p.is_file())


def resolve(root, including, name):
    """The project file an include names: beside the includer, then in forms/ or range/."""
    for candidate in (including.parent / name, root / "forms" / name, root / "range" / name):
        if candidate.is_file():
            return candidate
    return None


def folder_of(root, path):
    return path.relative_to(root).parts[0]


def imports(root, folder):
    project, outside = set(), set()
    for path in sources(root, folder):
        for quote, name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            found = resolve(root, path, name) if quote == '"' else None
            if found is not None:
                project.add(folder_of(root, found))
            else:
                outside.add(name)
    if folder == "web":
        for path in sorted((root / "web").rglob("*.mjs")):
            outside.update(IMPORT.findall(path.read_text(encoding="utf-8")))
    project.discard(folder)
    return project, outside


def reached(root, start):
    """Every project header start includes, directly or not."""
    seen, todo = set(), [start]
    while todo:
        path = todo.pop()
        for quote, name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            found = resolve(root, path, name) if quote == '"' else None
            if found is not None and found not in seen:
                seen.add(found)
                todo.append(found)
    return seen


def breaches(root):
    out = []
    for folder in ("forms", "range"):
        project, outside = imports(root, folder)
        for name in sorted(outside):
            if not STANDARD.match(name):
                out.append(f"{folder}/ includes <{name}>, not a standard C++ header")
        for other in sorted(project - {"forms", "range"}):
            out.append(f"{folder}/ includes from {other}/")
    if "range" in imports(root, "forms")[0]:
        out.append("forms/ includes from range/")
    for path in sources(root, "range"):
        for header in sorted(reached(root, path)):
            if folder_of(root, header) != "forms":
                continue
            words = sorted(set(m.group(1) for m in LOOKS.finditer(without_comments(header.read_text(encoding="utf-8")))))
            if words:
                out.append(f"{path.relative_to(root)} reaches {header.relative_to(root)}, which names {', '.join(words)}")
    for path in sorted((root / "web" / "src").glob("*.js")) + [root / "web" / "page.css"]:
        for number, line in enumerate(without_comments(path.read_text(encoding="utf-8")).splitlines(), 1):
            if COLOUR_LITERAL.search(line):
                out.append(f"{path.relative_to(root)}:{number}: a colour of its own: {line.strip()}")
    return out


def main():
    root = Path(sys.argv[1]).resolve()
    if "--list" in sys.argv[2:]:
        for folder in FOLDERS:
            project, outside = imports(root, folder)
            print(f"{folder}/: project {', '.join(sorted(project)) or '-'}; outside {', '.join(sorted(outside)) or '-'}")
        return 0
    found = breaches(root)
    for line in found:
        print(line)
    print(f"{len(found)} breach(es) of the folders' layering" if found else "the folders' layering holds")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
