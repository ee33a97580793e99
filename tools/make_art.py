#!/usr/bin/python3
"""Regenerate every image the game loads: board, piece faces, hand, check plaque, window icon.

Run from anywhere with Debian's python3 (python3-pil; fonts-arphic-ukai, fonts-wqy-zenhei,
fonts-dejavu-core):  /usr/bin/python3 tools/make_art.py [DATA_DIR]
Output is deterministic: every random choice uses a fixed seed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art_board import make_board      # noqa: E402
from art_faces import make_faces      # noqa: E402
from art_misc import make_check, make_finger, make_icon   # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data")
    tex = os.path.join(data, "Textures")
    make_board(os.path.join(tex, "board2.bmp"))
    make_faces(tex)
    make_finger(os.path.join(tex, "Finger", "Finger.bmp"))
    make_check(os.path.join(tex, "check.bmp"))
    make_icon(os.path.join(data, "res", "Banner.ico"))
    print("art written under", os.path.normpath(data))


if __name__ == "__main__":
    main()
