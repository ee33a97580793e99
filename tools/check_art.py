#!/usr/bin/python3
"""Check the committed images against what the game's loader and renderer need.

    /usr/bin/python3 tools/check_art.py [DATA_DIR]

Exit status 0 when every check holds.  The names are the exact paths the game
opens (with "\\" turned into "/"), so a wrong letter case fails here rather
than as a silently untextured piece on a case-sensitive file system.
"""

import os
import struct
import sys

from PIL import Image

FACES = [
    "Textures\\bking.bmp", "Textures\\bassist.bmp", "Textures\\Bbishop.bmp", "Textures\\Bkngt.bmp",
    "Textures\\Brook.bmp", "Textures\\Bgunner.bmp", "Textures\\BPAWN.bmp",
    "Textures\\Rking.bmp", "Textures\\Rassist.bmp", "Textures\\Rbishop.bmp", "Textures\\Rkngt.bmp",
    "Textures\\Rrook.bmp", "Textures\\Rgunner.bmp", "Textures\\RPAWN.bmp",
] + ["Textures\\FEN2BMP\\B%s%s.bmp" % (c, k) for c in "BW" for k in "KQBNRCP"]
BOARD = "Textures\\board2.bmp"
HAND = "Textures\\Finger\\Finger.bmp"
CHECK = "Textures\\check.bmp"
ICON = "res\\Banner.ico"
ALL = [CHECK, BOARD] + FACES + [HAND, ICON]

ALPHA_REF = 0.09 * 255       # alpha test: fragments at or below this are dropped
MAX_ART_BYTES = 8 * 1024 * 1024

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
    return ok


def local(data, name):
    return os.path.join(data, *name.split("\\"))


def exists_exact(data, name):
    """True when every path component exists with exactly this letter case."""
    here = data
    for part in name.split("\\"):
        if not os.path.isdir(here) or part not in os.listdir(here):
            return False
        here = os.path.join(here, part)
    return True


def read_bmp24(path):
    """Check the header is a plain bottom-up 24-bit BI_RGB BMP; return the picture."""
    with open(path, "rb") as f:
        raw = f.read()
    ok = raw[:2] == b"BM" and len(raw) >= 54
    if ok:
        size, = struct.unpack_from("<I", raw, 2)
        off, hsize, w, h, planes, bpp, comp = struct.unpack_from("<IIiiHHI", raw, 10)
        stride = (w * 3 + 3) & ~3
        ok = (hsize == 40 and bpp == 24 and comp == 0 and planes == 1 and h > 0 and w > 0
              and size == len(raw) and off + stride * h <= len(raw))
    check(ok, "%s: not an uncompressed bottom-up 24-bit BMP" % path)
    img = Image.open(path).convert("RGB")
    w, h = img.size
    check(w & (w - 1) == 0 and h & (h - 1) == 0, "%s: %dx%d is not a power-of-two size" % (path, w, h))
    return img


def keyed(img):
    """The loader's white-background key and brightness alpha: a list of rows of (r, g, b, a)."""
    w, h = img.size
    px = img.load()
    corners = [px[0, 0], px[w - 1, 0], px[0, h - 1], px[w - 1, h - 1]]
    avg = [sum(c[i] for c in corners) >> 2 for i in range(3)]
    key = sum(avg) // 3 > 250
    out = []
    for y in range(h):
        row = []
        for x in range(w):
            r, g, b = px[x, y]
            if key and (r + g + b) // 3 > 232:
                r = g = b = 0
            row.append((r, g, b, (r + g + b) // 3))
        out.append(row)
    return key, out


def check_face(name, img):
    w, h = img.size
    check(w == h and w >= 64, "%s: faces must be square, at least 64 pixels" % name)
    key, px = keyed(img)
    if not check(key, "%s: corners are not white, so the background would not be keyed" % name):
        return
    c, R = w / 2, w / 2
    holes = outside = 0
    for y in range(h):
        for x in range(w):
            d = ((x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2) ** 0.5
            a = px[y][x][3]
            # the 20-sided top disk covers the texture out to cos(9 deg) of the radius at least
            if d < 0.97 * R and a <= ALPHA_REF:
                holes += 1
            if d > R + 1 and a != 0:
                outside += 1
    check(holes == 0, "%s: %d texels inside the disc fail the alpha test (too dark or keyed)" % (name, holes))
    check(outside == 0, "%s: %d texels outside the disc survive the key" % (name, outside))


def check_board(img):
    w, h = img.size
    key, _ = keyed(img)
    check(not key, "board: white corners would make the loader key the board")
    px = img.convert("L").load()
    # every point must sit on a crossing: ink at the point and a few pixels along its rank and its file,
    # against bare wood half a file aside (clear of marks, diagonals and river words)
    misses = []
    step = 5 * w / 1024
    for by in range(10):
        for bx in range(9):
            u = (0.56 + 0.485 * bx) * w / 5
            v = (0.73 + 0.42 * by) * h / 5
            su = -1 if bx == 8 else 1
            sv = -1 if by in (4, 9) else 1
            cell_u = (0.56 + 0.485 * (bx + 0.5 * su)) * w / 5
            cell_v = (0.73 + 0.42 * (by + 0.12 * sv)) * h / 5
            wood = px[int(cell_u), int(cell_v)]
            ink = (px[int(u), int(v)], px[int(u + su * step), int(v)], px[int(u), int(v + sv * step)])
            if max(ink) > wood - 60:
                misses.append((bx, by))
    check(not misses, "board: no grid crossing under %d points, e.g. %s" % (len(misses), misses[:4]))


def check_hand(img):
    w, h = img.size
    key, px = keyed(img)
    if not check(key, "hand: corners are not white, so the background would not be keyed"):
        return
    # the quad puts the picture's bottom-right corner on the hovered point: the fingertip belongs there
    near = [px[y][x][3] for y in range(h - 8, h) for x in range(w - 8, w)]
    check(max(near) > ALPHA_REF, "hand: nothing drawn at the bottom-right corner, where the pointer is")
    for x, y in ((0, 0), (w - 1, 0), (0, h - 1)):
        check(px[y][x][3] == 0, "hand: corner (%d, %d) is not transparent" % (x, y))
    holes = sum(1 for row in px for (r, g, b, a) in row if 0 < a <= ALPHA_REF)
    check(holes < w * h // 200, "hand: %d drawn texels too dark for the alpha test" % holes)


def check_icon(path):
    with open(path, "rb") as f:
        raw = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", raw, 0)
    if not check(reserved == 0 and kind == 1 and count > 0, "icon: not an icon file"):
        return
    sizes = set()
    for i in range(count):
        w, h, _, _, planes, bpp, n, off = struct.unpack_from("<BBBBHHII", raw, 6 + 16 * i)
        check(off + n <= len(raw), "icon: entry %d runs past the end of the file" % i)
        sizes.add(w or 256)
    check({16, 32, 48} <= sizes, "icon: sizes %s lack 16, 32 or 48" % sorted(sizes))
    Image.open(path).load()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data")

    for name in ALL:
        check(exists_exact(data, name), "missing, or wrong letter case: %s" % name)
    if failures:
        return report()

    for name in FACES:
        check_face(name, read_bmp24(local(data, name)))
    check_board(read_bmp24(local(data, BOARD)))
    check_hand(read_bmp24(local(data, HAND)))
    chk = read_bmp24(local(data, CHECK))
    check(not keyed(chk)[0], "check image: white corners would key it to black")
    check_icon(local(data, ICON))

    total = sum(os.path.getsize(local(data, n)) for n in ALL)
    check(total <= MAX_ART_BYTES, "art is %.1f MB, over the %d MB budget" % (total / 2 ** 20, MAX_ART_BYTES >> 20))
    print("art: %d files, %.2f MB" % (len(ALL), total / 2 ** 20))
    return report()


def report():
    for f in failures:
        print("FAIL:", f)
    print("art check: %s" % ("ok" if not failures else "%d failed" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
