#!/usr/bin/env python3
"""Writes tools/openings.txt, the balanced openings of tools/match.py.

Each line of tools/book_lines.txt is cut after PLIES plies; the distinct results whose score
after a short search stays within BALANCE of even are kept, so neither colour starts a pair
with a clear edge. Both games of a pair start from the same opening with the colours swapped,
which cancels what edge is left.

  tools/make_openings.py --engine build/bin/jadeboard-engine [--plies 8] [--depth 7]
"""
import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_book import fen_after, read_lines  # noqa: E402

BALANCE = 60  # a third of a knight at most


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", required=True)
    parser.add_argument("--plies", default="8,10", help="cut lengths, comma-separated")
    parser.add_argument("--depth", type=int, default=7)
    parser.add_argument("--out", default=os.path.join(HERE, "openings.txt"))
    args = parser.parse_args()
    seen, kept = set(), []
    for number, name, moves in read_lines(os.path.join(HERE, "book_lines.txt")):
        for plies in [int(p) for p in args.plies.split(",")]:
            if len(moves) < plies:
                continue
            cut = tuple(moves[:plies])
            if cut in seen:
                continue
            seen.add(cut)
            out = subprocess.run([args.engine, "think", fen_after(cut), "--depth", str(args.depth)],
                                 capture_output=True, text=True, check=True).stdout
            score = int(re.search(r"^bestmove \S+ score (-?\d+)", out, re.M).group(1))
            red_score = score if len(cut) % 2 == 0 else -score
            if abs(red_score) <= BALANCE:
                kept.append((cut, red_score, name))
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(f"# Balanced openings for tools/match.py, made by tools/make_openings.py: lines of\n"
                f"# tools/book_lines.txt cut after {args.plies} plies, kept when a depth-{args.depth} search scores\n"
                f"# them within {BALANCE} of even (the score is Red's). Moves in a0..i9 coordinates.\n")
        for cut, red_score, name in kept:
            f.write(f"{' '.join(cut)}  # {red_score:+d} {name}\n")
    print(f"{len(kept)} openings of {len(seen)} to {args.out}")


if __name__ == "__main__":
    main()
