#!/usr/bin/env python3
"""The Windows archive and the icons, as a user and Windows see them:
- the zip unpacks into one folder Zalpomer-<version> holding the program, and
  its .txt files have Windows line ends only;
- the .ico holds 16, 24, 32, 48 and 256 px images, each of its stated size;
- the PNGs zalpomer-<N>.png are N x N, and the small ones (up to 32 px) are
  drawn on the pixel grid: no pixel half transparent, as a scaled-down big
  picture would have along every edge;
- the installer carries version information: the product's name and version.
   packages.py <zip> <icon.ico> <folder of zalpomer-N.png> <setup.exe>
Prints every fault and exits 1 if there was any."""
import pathlib
import re
import struct
import sys
import zipfile
import zlib

faults = []


def fault(text):
    faults.append(text)
    print("FAIL " + text)


def check_zip(path):
    version = re.fullmatch(r"zalpomer-(.+)-windows-x64\.zip", path.name)
    if not version:
        return fault(f"{path.name}: not named zalpomer-<version>-windows-x64.zip")
    top = f"Zalpomer-{version.group(1)}/"
    with zipfile.ZipFile(path) as archive:
        names = archive.namelist()
        outside = [n for n in names if not n.startswith(top)]
        if outside:
            fault(f"{path.name}: entries outside {top}: {', '.join(outside)}")
        if top + "zalpomer.exe" not in names:
            fault(f"{path.name}: no {top}zalpomer.exe")
        texts = [n for n in names if n.lower().endswith(".txt")]
        if not texts:
            fault(f"{path.name}: no .txt files")
        for name in texts:
            data = archive.read(name)
            bare = data.replace(b"\r\n", b"").count(b"\n")
            if bare or b"\r\n" not in data:
                fault(f"{name}: {bare} lines end without CR")


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", data[16:24])


def check_ico(path, wanted=(16, 24, 32, 48, 256)):
    data = path.read_bytes()
    reserved, kind, count = struct.unpack_from("<HHH", data)
    if reserved != 0 or kind != 1:
        return fault(f"{path}: not an icon file")
    sizes = []
    for i in range(count):
        w, h, _, _, _, _, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        w, h = w or 256, h or 256
        image = data[offset:offset + length]
        actual = png_size(image)
        if actual is None:  # a BMP: its height counts the mask too
            bw, bh = struct.unpack_from("<ii", image, 4)
            actual = (bw, bh // 2)
        if actual != (w, h):
            fault(f"{path}: image {i} says {w}x{h} but is {actual[0]}x{actual[1]}")
        sizes.append(w)
    for size in wanted:
        if size not in sizes:
            fault(f"{path}: no {size} px image (has {sorted(sizes)})")


def rgba_rows(data):
    """The rows of an 8-bit RGBA, non-interlaced PNG, unfiltered."""
    width, height = png_size(data)
    at, chunks, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            chunks += body
        at += 12 + length
    if header[8] != 8 or header[9] != 6 or header[12] != 0:
        raise ValueError("not an 8-bit RGBA PNG")
    raw, stride, rows, prev = zlib.decompress(chunks), width * 4, [], bytes(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b, c = prev[x], prev[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return rows


def check_pngs(folder, sizes=(16, 24, 32, 48, 64, 128, 256), small=32):
    for size in sizes:
        path = folder / f"zalpomer-{size}.png"
        if not path.exists():
            fault(f"no {path}")
            continue
        data = path.read_bytes()
        if png_size(data) != (size, size):
            fault(f"{path}: {png_size(data)} instead of {size}x{size}")
            continue
        if size <= small:
            try:
                rows = rgba_rows(data)
            except ValueError as error:
                fault(f"{path}: {error}")
                continue
            half = sum(1 for row in rows for alpha in row[3::4] if 0 < alpha < 255)
            if half:
                fault(f"{path}: {half} half-transparent pixels (scaled down, not drawn for {size} px)")


def version_value(data, key):
    """A string of the version resource: the key, NUL, padding, the value (UTF-16)."""
    at = data.find((key + "\0").encode("utf-16-le"))
    if at < 0:
        return None
    at += 2 * (len(key) + 1)
    while data[at:at + 2] == b"\0\0":
        at += 2
    end = data.find(b"\0\0", at)
    while end >= 0 and (end - at) % 2:
        end = data.find(b"\0\0", end + 1)
    return data[at:end].decode("utf-16-le")


def check_setup(path, version):
    data = path.read_bytes()
    for key, wanted in (("ProductName", "Залпомер"), ("ProductVersion", version), ("FileVersion", version)):
        value = version_value(data, key)
        if value != wanted:
            fault(f"{path.name}: version information {key} is {value!r}, not {wanted!r}")


def main(zip_path, ico_path, png_folder, setup_path):
    version = re.fullmatch(r"zalpomer-(.+)-windows-x64-setup\.exe", pathlib.Path(setup_path).name)
    check_setup(pathlib.Path(setup_path), version.group(1) if version else "?")
    check_zip(pathlib.Path(zip_path))
    check_ico(pathlib.Path(ico_path))
    check_pngs(pathlib.Path(png_folder))
    if faults:
        sys.exit(1)
    print("ok   the installer's version information; the archive's single top folder and CRLF texts;"
          " the icon's images 16 to 256 px")


if __name__ == "__main__":
    main(*sys.argv[1:])
