"""The smaller images: the hand under the mouse, the check plaque and the window icon."""

import math
import struct

from PIL import Image, ImageDraw, ImageFilter

from art_common import cjk_font, glyph_mask, fit_mask, save_bmp24, reduce_keyed, drawn_mask, HEI_FONT

# ---------------------------------------------------------------- the hand

SKIN = (236, 192, 150)        # mean 193: never keyed, always above the alpha test
SKIN_SHADE = (206, 150, 108)
OUTLINE = (92, 52, 30)        # mean 58: dark, yet well above the alpha-test reference
CUFF = (150, 174, 214)


def make_finger(path, size=128):
    """A hand pointing at the bottom-right corner.

    The hand quad puts texture (1, 1), the picture's bottom-right corner, on
    the hovered point, so the fingertip sits in that corner.  The white
    background is keyed to transparent; every drawn colour stays between
    the alpha-test reference and the key threshold.
    """
    ss = 8
    n = size * ss
    k = n / 128.0   # local units are final pixels of a 128 picture
    tip = (124.0, 124.0)
    ax = (math.sqrt(0.5), math.sqrt(0.5))   # pointing direction
    pp = (-ax[1], ax[0])                    # across the hand

    def P(a, b):
        """Local (a back from the tip along the finger, b across) to canvas pixels."""
        return ((tip[0] - a * ax[0] + b * pp[0]) * k, (tip[1] - a * ax[1] + b * pp[1]) * k)

    def capsule(d, a0, b0, a1, b1, r, fill):
        (x0, y0), (x1, y1) = P(a0, b0), P(a1, b1)
        rr = r * k
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln * rr, dx / ln * rr
        d.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], fill=fill)
        d.ellipse([x0 - rr, y0 - rr, x0 + rr, y0 + rr], fill=fill)
        d.ellipse([x1 - rr, y1 - rr, x1 + rr, y1 + rr], fill=fill)

    def blob(d, pts, fill):
        d.polygon([P(a, b) for a, b in pts], fill=fill)

    img = Image.new("RGB", (n, n), (255, 255, 255))
    d = ImageDraw.Draw(img)
    ow = 2.6   # outline width in final pixels

    def outlined_capsule(a0, b0, a1, b1, r):
        capsule(d, a0, b0, a1, b1, r + ow, OUTLINE)
        capsule(d, a0, b0, a1, b1, r, SKIN)

    # cuff at the wrist, under the hand
    cuff = [(124, -38), (124, 38), (150, 38), (150, -38)]
    d.polygon([P(a, b) for a, b in cuff], fill=OUTLINE)
    d.polygon([P(a + 2.5, b - 2.5 if b > 0 else b + 2.5) for a, b in cuff[:2]]
              + [P(a, b - 2.5 if b > 0 else b + 2.5) for a, b in cuff[2:]], fill=CUFF)
    # back of the hand and the pointing finger as one silhouette
    palm = [(50, -20), (54, 22), (110, 30), (130, 20), (130, -24), (104, -30)]
    capsule(d, 9.5, 0, 60, 0, 10.0 + ow, OUTLINE)
    d.polygon([P(a, b) for a, b in palm], fill=OUTLINE)
    d.line([P(a, b) for a, b in palm + palm[:1]], fill=OUTLINE, width=round(2 * ow * k), joint="curve")
    for a, b in palm:
        x, y = P(a, b)
        d.ellipse([x - ow * k, y - ow * k, x + ow * k, y + ow * k], fill=OUTLINE)
    capsule(d, 9.5, 0, 60, 0, 10.0, SKIN)
    d.polygon([P(a, b) for a, b in palm], fill=SKIN)
    capsule(d, 18, -6.0, 52, -6.0, 2.4, SKIN_SHADE)     # the finger's shaded side
    # curled fingers, each outlined so the knuckles separate, then the thumb
    outlined_capsule(100, 18, 108, 27, 8.0)
    outlined_capsule(84, 17, 92, 29, 9.0)
    outlined_capsule(66, 14, 74, 28, 9.5)
    outlined_capsule(72, -22, 97, -29, 9.0)
    capsule(d, 78, -27.5, 94, -32.0, 2.4, SKIN_SHADE)
    # fingernail
    capsule(d, 6.5, 1.5, 13.0, 1.5, 4.8, (242, 214, 192))
    img = reduce_keyed(img, drawn_mask(img), ss)
    save_bmp24(img, path)
    return img


# ---------------------------------------------------------------- the check plaque

LACQUER = (150, 20, 18)
LACQUER_DARK = (92, 10, 10)
GOLD = (244, 198, 82)


def make_check(path, width=128, height=64):
    """A red-lacquer plaque reading 将军 in gold.

    It is drawn with glDrawPixels without blending, so it is opaque; its
    corners are dark, so the loader does not key it.
    """
    ss = 4
    w, h = width * ss, height * ss
    img = Image.new("RGB", (w, h), LACQUER_DARK)
    px = img.load()
    for y in range(h):
        for x in range(w):
            # a soft sheen across the lacquer
            t = 0.75 + 0.25 * math.cos((y / h - 0.35) * math.pi) * (1 - 0.3 * abs(x / w - 0.5))
            px[x, y] = tuple(round(d + (l - d) * t) for d, l in zip(LACQUER_DARK, LACQUER))
    d = ImageDraw.Draw(img)
    m = 3 * ss
    d.rounded_rectangle([m, m, w - 1 - m, h - 1 - m], radius=6 * ss, outline=GOLD, width=2 * ss)
    m2 = 7 * ss
    d.rounded_rectangle([m2, m2, w - 1 - m2, h - 1 - m2], radius=3 * ss, outline=GOLD, width=max(1, ss // 2 + 1))
    font = cjk_font(int(h * 0.9))
    glyphs = [fit_mask(glyph_mask(c, font, stroke=round(h * 0.018)), h * 0.58, h * 0.58) for c in "将军"]
    gap = w * 0.06
    total = sum(g.size[0] for g in glyphs) + gap
    x = (w - total) / 2
    for g in glyphs:
        y = (h - g.size[1]) / 2
        shadow = Image.new("RGB", img.size, LACQUER_DARK)
        img.paste(shadow, (0, 0), _placed(g, img.size, x + ss, y + ss).filter(ImageFilter.GaussianBlur(ss)))
        img.paste(Image.new("RGB", img.size, GOLD), (0, 0), _placed(g, img.size, x, y))
        x += g.size[0] + gap
    img = img.reduce(ss)
    save_bmp24(img, path)
    return img


def _placed(mask, size, x, y):
    out = Image.new("L", size, 0)
    out.paste(mask, (round(x), round(y)))
    return out


# ---------------------------------------------------------------- the window icon

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICON_IVORY = (236, 214, 166)
ICON_RED = (190, 28, 24)
ICON_EDGE = (120, 70, 30)


def _icon_image(size):
    """A red-and-ivory piece with 帅; small sizes get a bolder hei glyph so it survives."""
    ss = 8 if size <= 64 else 4
    n = size * ss
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = n / 2
    r = n / 2 - max(1, size // 32) * ss * 0.5
    d.ellipse([c - r, c - r, c + r, c + r], fill=ICON_EDGE + (255,))
    r1 = r * (0.93 if size >= 32 else 0.90)
    d.ellipse([c - r1, c - r1, c + r1, c + r1], fill=ICON_IVORY + (255,))
    rr_out, rr_in = r * 0.84, r * (0.78 if size >= 32 else 0.74)
    if size >= 24:
        d.ellipse([c - rr_out, c - rr_out, c + rr_out, c + rr_out], fill=ICON_RED + (255,))
        d.ellipse([c - rr_in, c - rr_in, c + rr_in, c + rr_in], fill=ICON_IVORY + (255,))
    if size >= 48:
        font, stroke, box = cjk_font(n), round(n * 0.03), rr_in * 1.32
    else:
        from PIL import ImageFont
        font, stroke, box = ImageFont.truetype(HEI_FONT, n), round(n * 0.045), rr_in * 1.45
    g = fit_mask(glyph_mask("帅", font, stroke=stroke), box, box)
    img.paste(Image.new("RGBA", g.size, ICON_RED + (255,)),
              (round(c - g.size[0] / 2), round(c - g.size[1] / 2)), g)
    return img.resize((size, size), Image.LANCZOS) if ss != 1 else img


def _ico_entry(img):
    """One 32-bit BGRA DIB icon image with its AND mask (the classic form every reader accepts)."""
    w, h = img.size
    rows = []
    mask_rows = []
    px = img.load()
    mask_stride = ((w + 31) // 32) * 4
    for y in range(h - 1, -1, -1):
        row = bytearray()
        bits = bytearray(mask_stride)
        for x in range(w):
            r, g, b, a = px[x, y]
            row += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
        mask_rows.append(bytes(bits))
    xor = b"".join(rows)
    andm = b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
    return header + xor + andm


def make_icon(path):
    import os
    images = [_icon_image(s) for s in ICON_SIZES]
    blobs = [_ico_entry(im) for im in images]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for im, blob in zip(images, blobs):
        w, h = im.size
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(out)
    return images
