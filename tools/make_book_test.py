#!/usr/bin/env python3
"""Checks of tools/make_book.py's move check against the engine named by MAKE_BOOK_ENGINE."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_book import read_lines, verify  # noqa: E402

ENGINE = os.environ.get("MAKE_BOOK_ENGINE", "")
# A line of the former book whose eighth move, b9c7, lets Red win a piece.
BLUNDER = "h2e2 h9g7 h0g2 h7i7 b0c2 i9h9 a0b0 b9c7 i0h0 d9e8".split()
SOUND = "h2e2 h9g7 h0g2 i9h9".split()


@unittest.skipUnless(ENGINE, "MAKE_BOOK_ENGINE names no engine")
class Verify(unittest.TestCase):
    def test_a_line_ends_before_its_blunder_and_a_sound_line_stays_whole(self):
        lines = [(1, "blunder", BLUNDER), (2, "sound", SOUND)]
        kept = verify(lines, ENGINE, 8, 100, 2)
        self.assertEqual(kept, [(1, "blunder", BLUNDER[:7]), (2, "sound", SOUND)])

    def test_the_book_lines_read(self):
        lines = read_lines(os.path.join(HERE, "book_lines.txt"))
        self.assertGreater(len(lines), 100)
        self.assertTrue(all(moves for _, _, moves in lines))


if __name__ == "__main__":
    unittest.main()
