"""Shared helpers for the art generators (fonts, noise, supersampled drawing, BMP output)."""

import os
import random

from PIL import Image, ImageChops, ImageFont

# A brush-style (kai) face reads as calligraphy; the hei face is only a fallback
# so the scripts still run where fonts-arphic-ukai is not installed.
KAI_FONT = "/usr/share/fonts/truetype/arphic/ukai.ttc"
HEI_FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
SYMBOL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

_warned = set()


def cjk_font(size):
    """Return the calligraphic CJK font at `size` pixels (index 0 is the simplified-Chinese face)."""
    for path in (KAI_FONT, HEI_FONT):
        if os.path.exists(path):
            if path != KAI_FONT and path not in _warned:
                _warned.add(path)
                print("warning: %s missing (apt-get install fonts-arphic-ukai); using %s" % (KAI_FONT, path))
            return ImageFont.truetype(path, size, index=0)
    raise SystemExit("no CJK font: apt-get install fonts-arphic-ukai fonts-wqy-zenhei")


def symbol_font(size):
    if not os.path.exists(SYMBOL_FONT):
        raise SystemExit("missing %s: apt-get install fonts-dejavu-core" % SYMBOL_FONT)
    return ImageFont.truetype(SYMBOL_FONT, size)


def smooth_noise(size, cells, seed):
    """Value noise: a random grid of cells[0] x cells[1] values scaled up bicubically to `size` (mode L)."""
    rnd = random.Random(seed)
    cw, ch = cells
    small = Image.new("L", (cw, ch))
    small.putdata([rnd.randrange(256) for _ in range(cw * ch)])
    return small.resize(size, Image.BICUBIC)


def glyph_mask(text, font, stroke=0):
    """The text rendered as a tight coverage mask (mode L, 255 = ink)."""
    left, top, right, bottom = font.getbbox(text, stroke_width=stroke)
    mask = Image.new("L", (right - left + 2, bottom - top + 2), 0)
    from PIL import ImageDraw
    ImageDraw.Draw(mask).text((1 - left, 1 - top), text, font=font, fill=255,
                              stroke_width=stroke, stroke_fill=255)
    return mask.crop(mask.getbbox())


def fit_mask(mask, box_w, box_h):
    """Scale a mask uniformly to fit inside box_w x box_h."""
    w, h = mask.size
    k = min(box_w / w, box_h / h)
    return mask.resize((max(1, round(w * k)), max(1, round(h * k))), Image.LANCZOS)


def lerp_colour(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def save_bmp24(img, path):
    """Uncompressed 24-bit BMP (PIL writes bottom-up BGR rows with BI_RGB)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("RGB").save(path, format="BMP")


def reduce_keyed(big, mask, ss):
    """Downsample a supersampled picture drawn on a pure white background that the loader keys out.

    The loader turns near-white texels black and the renderer only alpha-tests
    (no blending), so edge texels averaged with white would survive as a pale
    halo.  Each final texel is instead either pure white (less than half
    covered) or the average of its covered subsamples alone.
    """
    black = Image.new("RGB", big.size, (0, 0, 0))
    summed = Image.composite(big, black, mask).reduce(ss).load()
    cover_img = mask.reduce(ss)
    cover = cover_img.load()
    out = Image.new("RGB", cover_img.size, (255, 255, 255))
    op = out.load()
    w, h = cover_img.size
    for y in range(h):
        for x in range(w):
            c = cover[x, y]
            if c >= 128:
                op[x, y] = tuple(min(255, round(v * 255 / c)) for v in summed[x, y])
    return out


def drawn_mask(big):
    """Coverage of everything drawn on a pure white background (mode L, 255 = drawn)."""
    diff = ImageChops.difference(big, Image.new("RGB", big.size, (255, 255, 255))).convert("L")
    return diff.point(lambda v: 255 if v else 0)
