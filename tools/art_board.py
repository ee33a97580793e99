"""The wooden board texture, Textures/board2.bmp.

Where the grid must fall.  The board is one quad on the plane Y = 0 spanning
X 0..5 and Z 0..5 with texture coordinates s = X / 5 and t = Z / 5.  The image
loader reverses the BMP's bottom-up rows, so t = 0 is the picture's TOP row:
the picture lies on the board as seen from the default camera (which looks
from +Z towards -Z), its top edge at the far side (Black's back rank) and its
left edge at X = 0.  A piece at board point (x 0..8, y 0..9) stands at
X = 0.56 + 0.485 x, Z = 0.73 + 0.42 y, hence in a SIZE x SIZE picture at
    column u = (0.56 + 0.485 x) * SIZE / 5      (x = 0 at the left)
    row    v = (0.73 + 0.42  y) * SIZE / 5      (y = 0 at the top)
in continuous pixel units (pixel k covers [k, k + 1)).  For SIZE 1024 that is
u = 114.688 + 99.328 x and v = 149.504 + 86.016 y.  Cells are wider than tall
and the grid is not centred vertically (margins 0.73 above, 0.49 below).

Lighting note: the scene's one light has only an ambient term, attenuated by
distance, so the lit board shows at roughly 0.3..0.5 of the texture's
brightness; the wood is therefore kept light and the ink dark for contrast.
"""

import math
import random

from PIL import Image, ImageDraw

from art_common import cjk_font, glyph_mask, fit_mask, smooth_noise, save_bmp24

SIZE = 1024
SS = 4  # supersampling factor for the ink layer
BOARD_UNITS = 5.0

INK = (46, 26, 14)
WOOD_LIGHT = (248, 198, 124)
WOOD_DARK = (194, 118, 52)
RIM_DARK = (120, 72, 36)


def point_px(x, y, size=SIZE):
    """Continuous pixel position of board point (x, y)."""
    k = size / BOARD_UNITS
    return (0.56 + 0.485 * x) * k, (0.73 + 0.42 * y) * k


def _wood(size, seed):
    """Light, straight-grained wood running along the board's width, with slow tone changes."""
    rnd = random.Random(seed)
    broad = smooth_noise((size, size), (5, 5), seed + 1).load()
    warp = smooth_noise((size, size), (4, 9), seed + 2).load()
    warp2 = smooth_noise((size, size), (12, 30), seed + 3).load()
    # streaks: fast variation across the grain (rows), slow along it (columns)
    fibre = smooth_noise((size, size), (10, 420), seed + 4).load()
    fibre2 = smooth_noise((size, size), (40, 900), seed + 5).load()
    speck = [rnd.random() for _ in range(4096)]

    rings = 17.0
    out = bytearray(size * size * 3)
    i = 0
    for py in range(size):
        v = py / size
        for px in range(size):
            u = px / size
            t = v * rings + (warp[px, py] / 255.0 - 0.5) * 2.2 \
                + (warp2[px, py] / 255.0 - 0.5) * 0.5 \
                + 0.25 * math.sin(u * 4.3 + 1.3) + 0.12 * math.sin(u * 9.7)
            # late wood: soft darker bands, sharper on one side like sawn growth rings
            r = t - math.floor(t)
            c = 0.5 + 0.5 * math.cos(2 * math.pi * (r ** 1.6))
            g = 0.34 * c * c * c
            g += (fibre[px, py] / 255.0 - 0.5) * 0.42 + (fibre2[px, py] / 255.0 - 0.5) * 0.26
            g += (speck[(px * 7 + py * 131) & 4095] - 0.5) * 0.06
            g = min(1.0, max(0.0, g + 0.20))
            tone = 0.93 + 0.11 * (broad[px, py] / 255.0)
            for c in range(3):
                val = (WOOD_LIGHT[c] + (WOOD_DARK[c] - WOOD_LIGHT[c]) * g) * tone
                out[i + c] = 255 if val > 255 else int(val)
            i += 3
    return Image.frombytes("RGB", (size, size), bytes(out))


def _rect(draw, x0, y0, x1, y1):
    """Fill a float rectangle given in final-pixel units on the supersampled mask."""
    draw.rectangle([round(x0 * SS), round(y0 * SS), round(x1 * SS) - 1, round(y1 * SS) - 1], fill=255)


def _hline(draw, x0, x1, y, w):
    _rect(draw, x0 - w / 2, y - w / 2, x1 + w / 2, y + w / 2)


def _vline(draw, x, y0, y1, w):
    _rect(draw, x - w / 2, y0 - w / 2, x + w / 2, y1 + w / 2)


def _segment(draw, a, b, w):
    """A straight stroke of width w between two points (final-pixel units)."""
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    n = math.hypot(dx, dy)
    nx, ny = -dy / n * w / 2, dx / n * w / 2
    pts = [(ax + nx, ay + ny), (bx + nx, by + ny), (bx - nx, by - ny), (ax - nx, ay - ny)]
    draw.polygon([(round(x * SS), round(y * SS)) for x, y in pts], fill=255)


def _ink_mask(size):
    big = Image.new("L", (size * SS, size * SS), 0)
    d = ImageDraw.Draw(big)
    lw = 3.0 * size / 1024
    P = lambda x, y: point_px(x, y, size)

    # ranks run across the full width
    for y in range(10):
        _hline(d, P(0, y)[0], P(8, y)[0], P(0, y)[1], lw)
    # files stop at the river, except the two edge files
    for x in range(9):
        if x in (0, 8):
            _vline(d, P(x, 0)[0], P(x, 0)[1], P(x, 9)[1], lw)
        else:
            _vline(d, P(x, 0)[0], P(x, 0)[1], P(x, 4)[1], lw)
            _vline(d, P(x, 5)[0], P(x, 5)[1], P(x, 9)[1], lw)
    # palace diagonals
    for y0 in (0, 7):
        _segment(d, P(3, y0), P(5, y0 + 2), lw)
        _segment(d, P(5, y0), P(3, y0 + 2), lw)

    # corner marks at the cannon and pawn points; none beyond the edge files
    gap, arm = 6.0 * size / 1024, 15.0 * size / 1024
    marks = [(1, 2), (7, 2), (1, 7), (7, 7)] + [(x, y) for y in (3, 6) for x in (0, 2, 4, 6, 8)]
    for bx, by in marks:
        cx, cy = P(bx, by)
        for sx in (-1, 1):
            if (bx == 0 and sx < 0) or (bx == 8 and sx > 0):
                continue
            for sy in (-1, 1):
                ox, oy = cx + sx * gap, cy + sy * gap
                _hline(d, min(ox, ox + sx * arm), max(ox, ox + sx * arm), oy, lw)
                _vline(d, ox, min(oy, oy + sy * arm), max(oy, oy + sy * arm), lw)

    # border: a heavy frame line around the grid, clear of the edge-point marks
    off, bw = 18.0 * size / 1024, 6.0 * size / 1024
    (lx, ty), (rx, by_) = P(0, 0), P(8, 9)
    lx, ty, rx, by_ = lx - off, ty - off, rx + off, by_ + off
    _hline(d, lx, rx, ty, bw)
    _hline(d, lx, rx, by_, bw)
    _vline(d, lx, ty, by_, bw)
    _vline(d, rx, ty, by_, bw)

    # river words, upright for the player at the bottom: 楚河 left, 汉界 right
    river_top, river_bottom = P(0, 4)[1], P(0, 5)[1]
    cy = (river_top + river_bottom) / 2
    char_h = (river_bottom - river_top) * 0.74
    font = cjk_font(int(char_h * SS * 1.25))
    for ch, fx in (("楚", 1.5), ("河", 2.5), ("汉", 5.5), ("界", 6.5)):
        m = fit_mask(glyph_mask(ch, font, stroke=int(char_h * SS * 0.026)), char_h * SS * 1.05, char_h * SS)
        cx = P(fx, 4)[0]
        big.paste(255, (round(cx * SS - m.size[0] / 2), round(cy * SS - m.size[1] / 2)), m)
    return big.reduce(SS)


def _rim(img):
    """Darken a band at the picture's edge so the flat quad reads as a board with a bevelled edge."""
    size = img.size[0]
    band = 14.0 * size / 1024
    px = img.load()
    for y in range(size):
        for x in range(size):
            edges = (x + 0.5, y + 0.5, size - x - 0.5, size - y - 0.5)
            d = min(edges)
            if d >= band + 2.5:
                continue
            r, g, b = px[x, y]
            if d < band:
                # bevel lit from the far left: top and left faces lighter, right and bottom darker
                side = edges.index(d)
                lit = 1.0 if side < 2 else 0.78
                k = (1.0 - d / band) * 0.55
                r, g, b = [(c + (rc - c) * k) * lit for c, rc in zip((r, g, b), RIM_DARK)]
            else:
                r, g, b = r * 1.07, g * 1.07, b * 1.07
            px[x, y] = tuple(min(255, round(c)) for c in (r, g, b))


def _lighting(img, seed):
    """A broad, soft lighting variation: a little brighter toward the middle."""
    size = img.size[0]
    shade = Image.new("L", (64, 64))
    sp = shade.load()
    for y in range(64):
        for x in range(64):
            dx, dy = (x + 0.5) / 64 - 0.48, (y + 0.5) / 64 - 0.52
            sp[x, y] = max(0, min(255, round(255 * (1.0 - 0.25 * (dx * dx + dy * dy)))))
    shade = shade.resize((size, size), Image.BICUBIC)
    return Image.composite(img, Image.new("RGB", img.size, (0, 0, 0)), shade)


def make_board(path, size=SIZE, seed=2024):
    wood = _wood(size, seed)
    wood = _lighting(wood, seed)
    _rim(wood)
    mask = _ink_mask(size)
    # ink soaks in: a little of the grain shows through the strokes
    ink = Image.new("RGB", (size, size), INK)
    mask = mask.point(lambda a: a * 235 // 255)
    board = Image.composite(ink, wood, mask)
    save_bmp24(board, path)
    return board
