"""Piece faces: 14 Chinese (Textures/*.bmp) and 14 Western (Textures/FEN2BMP/*.bmp).

How a face is used.  The top of a piece is a disk whose texture coordinates
map the disk onto the circle inscribed in the square picture (its top row
facing away from the viewer, so faces are drawn upright), and the side is the
whole picture wrapped once around the cylinder.  The loader keys the picture:
when its four corners average above 250, every pixel whose channel mean is
above 232 becomes black; then alpha = channel mean and the top disk is drawn
with alpha test > 0.09 (about 23) and no blending, modulated by an
ambient-only light (roughly x0.6..0.8 on the pieces).
Hence the colours:
  * outside the disc: pure white, keyed to transparent;
  * the ivory disc stays at channel mean <= ~215, safely below 232, so no
    highlight is ever keyed to black;
  * "black" ink is a blue-black of mean ~46 (alpha ~0.18): dark enough to read
    as black once lit, yet above the alpha-test reference so strokes are
    drawn, not punched out as holes;
  * edge texels are either disc colour or pure white, never a pale mix that
    would escape the key and show as a halo;
  * the disc fills the inscribed circle exactly, so the keyed-black fringe
    that texture filtering adds lies outside the disk polygon except at its
    vertices, where it reads as the piece's dark outer edge (the disc's own
    rim is dark brown to match).
"""

import math
import random

from PIL import Image, ImageChops, ImageDraw

from art_common import cjk_font, glyph_mask, symbol_font, save_bmp24, reduce_keyed

SIZE = 128
SS = 4
BIG = SIZE * SS

IVORY = (228, 207, 162)
IVORY_EDGE = (150, 112, 66)
LIP = (238, 222, 186)          # lit wall of an engraved stroke; mean 215
RED_INK = (178, 30, 26)
BLACK_INK = (38, 40, 54)

RING_IN, RING_OUT = 0.785, 0.835   # engraved ring, as a fraction of the disc radius
GLYPH_RADIUS = 0.72                # every ink pixel of the symbol lies within this radius

CHINESE = [  # (file name, character, colour) in kind order 0..13
    ("bking", "将"), ("bassist", "士"), ("Bbishop", "象"), ("Bkngt", "犸"),
    ("Brook", "砗"), ("Bgunner", "包"), ("BPAWN", "卒"),
    ("Rking", "帅"), ("Rassist", "仕"), ("Rbishop", "相"), ("Rkngt", "马"),
    ("Rrook", "车"), ("Rgunner", "炮"), ("RPAWN", "兵"),
]

# Western symbols: the filled chess glyphs; the cannon has no glyph and is drawn.
WESTERN = [("K", "\u265a"), ("Q", "\u265b"), ("B", "\u265d"), ("N", "\u265e"),
           ("R", "\u265c"), ("C", None), ("P", "\u265f")]


def _disc_base(seed):
    """The blank ivory disc (mode RGB, BIG x BIG) on pure white, plus its coverage mask."""
    rnd = random.Random(seed)
    grain = [rnd.random() - 0.5 for _ in range(BIG * 4)]
    img = Image.new("RGB", (BIG, BIG), (255, 255, 255))
    mask = Image.new("L", (BIG, BIG), 0)
    px, mp = img.load(), mask.load()
    c = BIG / 2
    R = BIG / 2
    lx, ly = -math.sqrt(0.5), -math.sqrt(0.5)   # light from the top left
    for y in range(BIG):
        for x in range(BIG):
            dx, dy = (x + 0.5 - c) / R, (y + 0.5 - c) / R
            r = math.hypot(dx, dy)
            if r > 1.0:
                continue
            mp[x, y] = 255
            # faint ivory grain running across the piece, a slightly domed face
            k = 1.0 + 0.025 * (1 - r * r) + 0.018 * grain[(y * 3 + x // 37) % len(grain)]
            t = 0.0
            if r > 0.90:
                # bevel: the slope catches light on the upper left, falls into shade on the lower right
                s = (r - 0.90) / 0.10
                f = (dx * lx + dy * ly) / max(r, 1e-6)
                k *= 1.0 + 0.09 * f * math.sin(s * math.pi) - 0.10 * s
                if r > 0.965:
                    t = min(1.0, (r - 0.965) / 0.035)
            col = [min(255.0, v * k) for v in IVORY]
            col = [v + (e - v) * t * 0.85 for v, e in zip(col, IVORY_EDGE)]
            px[x, y] = tuple(round(v) for v in col)
    return img, mask


def _ring_mask():
    m = Image.new("L", (BIG, BIG), 0)
    d = ImageDraw.Draw(m)
    c = BIG / 2
    ro, ri = RING_OUT * BIG / 2, RING_IN * BIG / 2
    d.ellipse([c - ro, c - ro, c + ro, c + ro], fill=255)
    d.ellipse([c - ri, c - ri, c + ri, c + ri], fill=0)
    return m


def _centre(mask, radius):
    """Scale and centre a symbol mask so every inked pixel lies within `radius` of the middle."""
    w, h = mask.size
    data = mask.load()
    far = 1.0
    for y in range(0, h, 2):
        for x in range(0, w, 2):
            if data[x, y] > 64:
                far = max(far, math.hypot(x - w / 2, y - h / 2))
    k = radius * BIG / 2 / far
    m = mask.resize((max(1, round(w * k)), max(1, round(h * k))), Image.LANCZOS)
    out = Image.new("L", (BIG, BIG), 0)
    out.paste(m, ((BIG - m.size[0]) // 2, (BIG - m.size[1]) // 2))
    return out


def _engrave(base, disc_mask, sym_mask, ink):
    """Cut a symbol into the disc: a lit lip to the lower right, then the ink."""
    shift = round(0.9 * SS)
    lip = ImageChops.offset(sym_mask, shift, shift)
    lip = ImageChops.multiply(lip, disc_mask)
    out = Image.composite(Image.new("RGB", base.size, LIP), base, lip)
    return Image.composite(Image.new("RGB", base.size, ink), out, sym_mask)


def _cannon_mask():
    """A cannon on a wheeled carriage, in the style of the filled chess glyphs (255 = ink)."""
    n = 1000
    m = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(m)

    def disc(x, y, r, fill):
        d.ellipse([x - r, y - r, x + r, y + r], fill=fill)

    # plinth like the other pieces' bases, with the same cut line
    d.rounded_rectangle([150, 820, 850, 910], radius=28, fill=255)
    d.rounded_rectangle([220, 750, 780, 830], radius=18, fill=255)
    d.line([(225, 822), (775, 822)], fill=0, width=18)
    # barrel raised to the upper right: a tapered tube with breech knob, band and muzzle
    ang = math.radians(-28)
    ca, sa = math.cos(ang), math.sin(ang)

    def rot(px, py, ox=420, oy=560):
        return (ox + px * ca - py * sa, oy + px * sa + py * ca)

    d.polygon([rot(-220, -110), rot(360, -78), rot(360, 78), rot(-220, 110)], fill=255)
    disc(*rot(-220, 0), 110, 255)
    disc(*rot(-350, 0), 55, 255)
    d.polygon([rot(330, -105), rot(420, -105), rot(420, 105), rot(330, 105)], fill=255)
    d.line([rot(120, -120), rot(120, 120)], fill=0, width=22)
    d.line([rot(310, -120), rot(310, 120)], fill=0, width=18)
    # carriage cheek from the barrel down to the plinth
    d.polygon([(240, 760), (250, 600), (560, 500), (700, 760)], fill=255)
    # wheel: thick rim, four spokes, hub
    cx, cy, r = 440, 640, 175
    disc(cx, cy, r + 18, 0)
    disc(cx, cy, r, 255)
    disc(cx, cy, r - 48, 0)
    for k in range(4):
        a = k * math.pi / 2 + math.pi / 4
        d.line([(cx - r * math.cos(a), cy - r * math.sin(a)), (cx + r * math.cos(a), cy + r * math.sin(a))],
               fill=255, width=44)
    disc(cx, cy, 62, 255)
    disc(cx, cy, 22, 0)
    return m.crop(m.getbbox())


def make_faces(textures_dir, seed=7):
    base, disc_mask = _disc_base(seed)
    ring = _ring_mask()
    blank = {}
    for side, ink in (("B", BLACK_INK), ("R", RED_INK)):
        blank[side] = _engrave(base, disc_mask, ring, ink)

    made = {}
    font = cjk_font(BIG)
    for kind, (name, ch) in enumerate(CHINESE):
        side, ink = ("B", BLACK_INK) if kind < 7 else ("R", RED_INK)
        sym = _centre(glyph_mask(ch, font, stroke=round(BIG * 0.022)), GLYPH_RADIUS)
        face = reduce_keyed(_engrave(blank[side], disc_mask, sym, ink), disc_mask, SS)
        path = "%s/%s.bmp" % (textures_dir, name)
        save_bmp24(face, path)
        made[path] = face

    sfont = symbol_font(BIG)
    cannon = _cannon_mask()
    for side, ink, letter in (("B", BLACK_INK, "B"), ("R", RED_INK, "W")):
        for code, glyph in WESTERN:
            m = cannon if glyph is None else glyph_mask(glyph, sfont)
            sym = _centre(m, GLYPH_RADIUS + (0.03 if glyph is None else -0.02))
            face = reduce_keyed(_engrave(blank[side], disc_mask, sym, ink), disc_mask, SS)
            path = "%s/FEN2BMP/B%s%s.bmp" % (textures_dir, letter, code)
            save_bmp24(face, path)
            made[path] = face
    return made
