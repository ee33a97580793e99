#!/usr/bin/env python3
"""Checks of the match runner: move translation, statistics and the referee's end rules.

  MATCH_REFEREE=build/bin/match_referee tools/match_test.py
The referee cases are skipped when MATCH_REFEREE does not name a built referee.
"""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from match_engine import Referee, from_engine, parse_engine_setup, read_score, to_engine  # noqa: E402
from match_stats import elo_estimate, sprt_state  # noqa: E402

REFEREE = os.environ.get("MATCH_REFEREE", "")


class MoveText(unittest.TestCase):
    def test_ranks_translate_both_ways(self):
        for ours, theirs in (("h2e2", "h3e3"), ("a9a8", "a10a9"), ("i0i9", "i1i10")):
            self.assertEqual(to_engine(ours, "1"), theirs)
            self.assertEqual(from_engine(theirs, "1"), ours)
            self.assertEqual(from_engine(ours, "0"), ours)

    def test_no_move_and_off_board_are_refused(self):
        for text, ranks in (("(none)", "0"), ("0000", "0"), ("a0a10", "0"), ("a0a1", "1"), ("j1j2", "1")):
            self.assertIsNone(from_engine(text, ranks), text)

    def test_engine_words(self):
        setup = parse_engine_setup(["cmd=/bin/true", "proto=ucci", "option.UCI_Variant=xiangqi"])
        self.assertEqual((setup["name"], setup["proto"], setup["options"]), ("true", "ucci", [("UCI_Variant", "xiangqi")]))
        for bad in (["proto=uci"], ["cmd=x", "proto=xboard"], ["cmd=x", "ranks=2"], ["cmd=x", "colour"]):
            with self.assertRaises(ValueError):
                parse_engine_setup(bad)


class Scores(unittest.TestCase):
    def test_protocol_scores_read_back_in_the_engine_unit(self):
        cases = (
            ("uci", "info depth 5 score cp 100 pv h2e2", 30),
            ("uci", "info depth 5 score cp -100 nodes 5 pv h2e2", -30),
            ("uci", "info depth 5 score cp 7 pv h2e2", 2),
            ("uci", "info depth 5 score cp -7 pv h2e2", -2),
            ("uci", "info depth 5 score cp 0 pv h2e2", 0),
            ("uci", "info depth 5 score mate 1 pv b1b9", 19998),
            ("uci", "info depth 5 score mate -1 pv e9e8", -19997),
            ("ucci", "info depth 5 score -87 time 3 nodes 9 nps 3000 pv h2e2", -26),
            ("ucci", "info depth 5 score 29999 time 3 pv b1b9", 19998),
            ("ucci", "info depth 5 score -29998 pv e9e8", -19997),
            ("ucci", "info depth 5 score 29000 pv e9e8", 8700),
        )
        for proto, line, units in cases:
            self.assertEqual(read_score(line.split(), proto), units, line)

    def test_lines_without_a_readable_score(self):
        for proto, line in (("uci", "info time 5 nodes 7"), ("uci", "info score"), ("ucci", "info score x pv"),
                            ("uci", "info depth 2 score 55 pv h2e2")):
            self.assertIsNone(read_score(line.split(), proto), line)


class Statistics(unittest.TestCase):
    def test_elo_from_score(self):
        cases = (((50, 0, 50), 0.0), ((60, 0, 40), 70.4), ((40, 0, 60), -70.4), ((10, 80, 10), 0.0))
        for wdl, elo in cases:
            self.assertAlmostEqual(elo_estimate(*wdl)[0], elo, places=1)

    def test_draws_narrow_the_error_bar(self):
        self.assertLess(elo_estimate(10, 80, 10)[1], elo_estimate(50, 0, 50)[1])

    def test_error_bar_unbounded_for_a_clean_sweep(self):
        self.assertIsNone(elo_estimate(10, 0, 0)[1])

    def test_sprt_decides_both_ways_and_waits_in_between(self):
        self.assertEqual(sprt_state(300, 400, 200, 0, 10, 0.05, 0.05)[3], "H1")
        self.assertEqual(sprt_state(200, 400, 300, 0, 10, 0.05, 0.05)[3], "H0")
        self.assertIsNone(sprt_state(11, 20, 10, 0, 10, 0.05, 0.05)[3])


@unittest.skipUnless(os.access(REFEREE, os.X_OK), "MATCH_REFEREE names no built referee")
class RefereeRules(unittest.TestCase):
    POSVAL = os.path.join(HERE, "..", "data", "PosVal.txt")

    def setUp(self):
        self.referee = Referee(REFEREE, self.POSVAL)

    def tearDown(self):
        self.referee.close()

    def play(self, fen, moves):
        self.referee.new(fen)
        verdict = None
        for m in moves:
            verdict = self.referee.move(m)
        return verdict

    def test_illegal_moves_are_refused_and_change_nothing(self):
        self.referee.new()
        for move in ("a0a5", "e0e2", "h2h9x", "", "z0z1"):
            self.assertEqual(self.referee.move(move), ("illegal",), move)
        self.assertEqual(self.referee.move("h2e2")[0], "ok")

    def test_end_rules(self):
        lone_kings = "4k4/9/9/9/9/9/9/9/9/3K5 w"
        rook_checks = "4k4/R8/9/9/9/9/9/9/9/3K5 w"
        cases = (
            ("mate", "4k4/R8/9/9/9/9/9/9/9/1R1K5 w", ["b0b9"], ("1-0", "mate")),
            ("shuffle thrice", lone_kings, ["d0d1", "e9e8", "d1d0", "e8e9"] * 2, ("1/2-1/2", "repetition")),
            ("red checks every move", rook_checks, ["a8a9", "e9e8", "a9a8", "e8e9"] * 2, ("0-1", "perpetual")),
        )
        for name, fen, moves, expected in cases:
            with self.subTest(name):
                verdict = self.play(fen, moves)
                self.assertEqual(verdict[0], "end")
                self.assertEqual(verdict[1:3], expected)

    def test_second_occurrence_plays_on(self):
        verdict = self.play("4k4/9/9/9/9/9/9/9/9/3K5 w", ["d0d1", "e9e8", "d1d0", "e8e9"])
        self.assertEqual(verdict[0], "ok")

    def test_a_check_is_reported(self):
        self.assertEqual(self.play("4k4/R8/9/9/9/9/9/9/9/3K5 w", ["a8a9"])[:2], ("ok", True))

    def test_no_move_after_the_end(self):
        self.play("4k4/R8/9/9/9/9/9/9/9/1R1K5 w", ["b0b9"])
        self.assertEqual(self.referee.move("e9e8"), ("illegal",))

    def test_bad_position_is_refused(self):
        with self.assertRaises(ValueError):
            self.referee.new("not a position w")


if __name__ == "__main__":
    unittest.main()
