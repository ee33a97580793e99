#!/usr/bin/env python3
"""Checks of the evaluation tuner's bookkeeping; tools/tune_test.py.

With TUNE_POSITIONS naming a built tune_positions helper, the linear model is also compared
with the engine's own material and placement value on real positions.
"""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_posval  # noqa: E402
from tune_posval import FOLD, features, linear_value, param_index, params_from_pieces, pieces_from_params  # noqa: E402

HELPER = os.environ.get("TUNE_POSITIONS", "")
START = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"
POSITIONS = [
    START,
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b",
    "r1bakab1r/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1N2/9/RNBAKABR1 b",
    "3k5/4P4/9/9/2p6/9/9/9/4A4/3AK4 w",
    "4k4/R8/9/9/9/9/9/9/9/1R1K5 b",
]


class Parameters(unittest.TestCase):
    def test_round_trip_keeps_the_tables(self):
        theta = params_from_pieces(make_posval.PIECES)
        self.assertEqual(pieces_from_params(make_posval.PIECES, theta), make_posval.PIECES)

    def test_written_tables_stay_symmetric_and_the_king_keeps_its_value(self):
        theta = [float(i % 17) for i in range(7 + 7 * 50)]
        for label, value, _, table in pieces_from_params(make_posval.PIECES, theta):
            if label == "King":
                self.assertEqual(value, make_posval.PIECES[0][1])
            for row in table:
                self.assertEqual(row, row[::-1], label)

    def test_mirrored_files_share_a_parameter(self):
        self.assertEqual([param_index(3, 2, FOLD[x]) for x in (1, 7)], [param_index(3, 2, 1)] * 2)

    def test_start_position_is_level_for_either_side(self):
        theta = params_from_pieces(make_posval.PIECES)
        self.assertEqual(linear_value(features(START), theta), 0)
        self.assertEqual(features(START), [])

    def test_a_piece_counts_for_its_owner(self):
        # Red rook on a8 (enemy's second line, file a), Red to move and then Black to move.
        red, black = features("4k4/R8/9/9/9/9/9/9/9/3K5 w"), features("4k4/R8/9/9/9/9/9/9/9/3K5 b")
        self.assertIn((4, 1), red)
        self.assertIn((param_index(4, 1, 0), 1), red)
        self.assertIn((4, -1), black)


@unittest.skipUnless(os.access(HELPER, os.X_OK), "TUNE_POSITIONS names no built helper")
class AgainstTheEngine(unittest.TestCase):
    def test_linear_model_is_the_engines_record_value(self):
        posval = os.path.join(HERE, "..", "data", "PosVal.txt")
        out = subprocess.run([HELPER, posval], input="\n".join(POSITIONS) + "\n", capture_output=True,
                             text=True, check=True).stdout.split("\n")
        theta = params_from_pieces(make_posval.PIECES)
        for fen, line in zip(POSITIONS, out):
            with self.subTest(fen):
                self.assertEqual(round(linear_value(features(fen), theta)), int(line.split()[3]))


if __name__ == "__main__":
    unittest.main()
