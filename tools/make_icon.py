#!/usr/bin/env python3
"""The desktop icons: every image of data/res/Banner.ico as packaging/icons/hicolor/<size>/apps/jadeboard.png.

Reads the 32-bit BGRA images the art generator writes and writes plain RGBA PNGs with the standard
library only, so it runs wherever Python does.

    python3 tools/make_icon.py [ICO] [OUTPUT_FOLDER]
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def read_ico(raw):
    """[(size, rows of RGBA bytes, top row first)] for each 32-bit square DIB image of the file."""
    if len(raw) < 6:
        raise ValueError("not an icon file: too short")
    reserved, kind, count = struct.unpack_from("<HHH", raw, 0)
    if reserved != 0 or kind != 1 or count == 0:
        raise ValueError("not an icon file")
    if 6 + 16 * count > len(raw):
        raise ValueError("icon directory runs past the end of the file")
    images = []
    for i in range(count):
        _, _, _, _, _, _, length, offset = struct.unpack_from("<BBBBHHII", raw, 6 + 16 * i)
        if offset + length > len(raw) or length < 40:
            raise ValueError("icon entry %d runs past the end of the file" % i)
        header, width, height2, planes, bits, compression = struct.unpack_from("<IiiHHI", raw, offset)
        if raw[offset:offset + 8].startswith(b"\x89PNG"):
            raise ValueError("icon entry %d is a PNG; only DIB entries are read" % i)
        if header < 40 or bits != 32 or compression != 0 or width <= 0 or height2 != 2 * width:
            raise ValueError("icon entry %d is not a 32-bit square image" % i)
        stride = width * 4
        pixels = offset + header
        if pixels + stride * width > offset + length:
            raise ValueError("icon entry %d: pixels run past the entry" % i)
        rows = []
        for y in range(width - 1, -1, -1):  # bottom-up
            bgra = raw[pixels + y * stride:pixels + (y + 1) * stride]
            rgba = bytearray(stride)
            rgba[0::4], rgba[1::4], rgba[2::4], rgba[3::4] = bgra[2::4], bgra[1::4], bgra[0::4], bgra[3::4]
            rows.append(bytes(rgba))
        images.append((width, rows))
    return images


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    body = b"".join(b"\x00" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(body, 9)) + chunk(b"IEND", b"")


def main(argv):
    ico = argv[1] if len(argv) > 1 else os.path.join(ROOT, "data", "res", "Banner.ico")
    out = argv[2] if len(argv) > 2 else os.path.join(ROOT, "packaging", "icons", "hicolor")
    with open(ico, "rb") as f:
        images = read_ico(f.read())
    for size, rows in images:
        folder = os.path.join(out, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "jadeboard.png"), "wb") as f:
            f.write(png(size, rows))
        print("%dx%d" % (size, size))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except (OSError, ValueError) as e:
        sys.exit("make_icon: %s" % e)
