#!/usr/bin/env python3
"""Regenerates data/OpenBook.dat from tools/book_lines.txt with the built engine.

Each line is expanded (its "@trunk" references), optionally extended at its end by the
engine's own best moves at a fixed depth, then checked move by move against a deeper search
(a line ends before the first move the search scores clearly below the best one, so the book
never plays a move the engine itself would call a mistake), then learned for both sides through
`jadeboard-engine book learn`, which refuses an illegal move naming the line and ply. The
result is checked with `jadeboard-engine book check` before it replaces the book.

Usage: tools/make_book.py [--engine PATH] [--extend PLIES] [--depth N] [--verify-depth N]
                         [--verify-margin CP] [--jobs N]
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
START = {
    9: "rnbakabnr", 8: "         ", 7: " c     c ", 6: "p p p p p",
    3: "P P P P P", 2: " C     C ", 1: "         ", 0: "RNBAKABNR",
}


def read_lines(path):
    trunks, lines = {}, []
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.split("#", 1)[0].strip()
            if not text:
                continue
            if text.startswith("@"):
                name, _, moves = text.partition("=")
                trunks[name.strip()] = expand(moves.split(), trunks, path, number)
                continue
            name, colon, moves = text.partition(":")
            if not colon:
                name, moves = "", text
            lines.append((number, name.strip(), expand(moves.split(), trunks, path, number)))
    return lines


def expand(tokens, trunks, path, number):
    out = []
    for token in tokens:
        if token.startswith("@"):
            if token not in trunks:
                sys.exit(f"{path}:{number}: unknown trunk {token}")
            out.extend(trunks[token])
        else:
            out.append(token)
    return out


def fen_after(moves):
    board = {}
    for rank, row in START.items():
        for file, piece in enumerate(row):
            if piece != " ":
                board[(file, rank)] = piece
    for m in moves:
        src = (ord(m[0]) - ord("a"), int(m[1]))
        dst = (ord(m[2]) - ord("a"), int(m[3]))
        board[dst] = board.pop(src)
    rows = []
    for rank in range(9, -1, -1):
        row, empty = "", 0
        for file in range(9):
            piece = board.get((file, rank))
            if piece is None:
                empty += 1
                continue
            if empty:
                row += str(empty)
                empty = 0
            row += piece
        rows.append(row + (str(empty) if empty else ""))
    return "/".join(rows) + (" w" if len(moves) % 2 == 0 else " b")


def best_move(engine, moves, depth):
    out = subprocess.run([engine, "think", fen_after(moves), "--depth", str(depth)],
                         capture_output=True, text=True, check=True).stdout
    for text in out.splitlines():
        if text.startswith("bestmove "):
            move = text.split()[1]
            return None if move == "NONO" else move
    return None


class Judge:
    """One engine over UCI, without its book, scoring a position's best move and a given move at
    the same depth (the given one alone through searchmoves), so the two scores compare."""

    def __init__(self, engine, depth):
        self.depth = depth
        self.proc = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.send("uci")
        self.wait("uciok")
        self.send("setoption name OwnBook value false")

    def send(self, text):
        self.proc.stdin.write(text + "\n")
        self.proc.stdin.flush()

    def wait(self, prefix):
        while True:
            text = self.proc.stdout.readline()
            if not text:
                sys.exit("the engine ended while judging the book")
            if text.startswith(prefix):
                return text

    def score(self, moves, only=None):
        # A fresh hash for every search: a score must not depend on the order of the lines.
        self.send("ucinewgame")
        self.send("isready")
        self.wait("readyok")
        self.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))
        self.send(f"go depth {self.depth}" + (f" searchmoves {only}" if only else ""))
        score, best = None, None
        while True:
            words = self.wait("").split()
            if words[:1] == ["bestmove"]:
                best = words[1]
                break
            if "score" in words:
                kind, value = words[words.index("score") + 1:words.index("score") + 3]
                score = int(value) if kind == "cp" else (100000 - abs(int(value))) * (1 if int(value) > 0 else -1)
        return score, best

    def close(self):
        self.send("quit")
        self.proc.wait()
        self.proc.stdin.close()
        self.proc.stdout.close()


def verify(lines, engine, depth, margin, jobs):
    """Each line up to (not including) its first move scored more than margin below the best."""
    judges = threading.local()
    made = []

    def judge():
        if not hasattr(judges, "engine"):
            judges.engine = Judge(engine, depth)
            made.append(judges.engine)
        return judges.engine

    def loss(key):
        moves = list(key)
        best_score, best = judge().score(moves[:-1])
        if best == moves[-1]:
            return 0
        score, _ = judge().score(moves[:-1], moves[-1])
        return best_score - score

    keys = sorted({tuple(moves[:ply + 1]) for _, _, moves in lines for ply in range(len(moves))})
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        losses = dict(zip(keys, pool.map(loss, keys)))
    for j in made:
        j.close()
    kept = []
    for number, name, moves in lines:
        cut = next((ply for ply in range(len(moves)) if losses[tuple(moves[:ply + 1])] > margin), len(moves))
        if cut < len(moves):
            print(f"line {number} {name}: ends before ply {cut + 1} {moves[cut]} "
                  f"({losses[tuple(moves[:cut + 1])]} below the best)")
        if cut:
            kept.append((number, name, moves[:cut]))
    return kept


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", default=os.path.join(ROOT, "build", "bin", "jadeboard-engine"))
    parser.add_argument("--lines", default=os.path.join(ROOT, "tools", "book_lines.txt"))
    parser.add_argument("--book", default=os.path.join(ROOT, "data", "OpenBook.dat"))
    parser.add_argument("--extend", type=int, default=4, help="engine plies added to each line")
    parser.add_argument("--depth", type=int, default=6, help="depth of the engine's extending search")
    parser.add_argument("--verify-depth", type=int, default=12, help="depth of the checking search (0: none)")
    parser.add_argument("--verify-margin", type=int, default=100,
                        help="centipawns below the best move's score that end a line")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="checking searches at once")
    args = parser.parse_args()

    lines = read_lines(args.lines)
    with tempfile.TemporaryDirectory() as tmp:
        plain = os.path.join(tmp, "lines.txt")
        with open(plain, "w", encoding="utf-8") as f:
            for number, name, moves in lines:
                f.write(f"{name} [book_lines.txt line {number}]: {' '.join(moves)}\n")
        # First the hand-written lines alone, so an illegal move is named before any search.
        check = os.path.join(tmp, "check.dat")
        if subprocess.run([args.engine, "book", "learn", plain, "--book", check], stdout=subprocess.DEVNULL).returncode:
            sys.exit(1)
        if args.extend:
            extended = []
            for number, name, moves in lines:
                moves = list(moves)
                for _ in range(args.extend):
                    move = best_move(args.engine, moves, args.depth)
                    if not move:
                        break
                    moves.append(move)
                extended.append((number, name, moves))
            lines = extended
        if args.verify_depth:
            lines = verify(lines, args.engine, args.verify_depth, args.verify_margin, args.jobs)
        with open(plain, "w", encoding="utf-8") as f:
            for number, name, moves in lines:
                f.write(f"{name} [book_lines.txt line {number}]: {' '.join(moves)}\n")
        book = os.path.join(tmp, "OpenBook.dat")
        learn = subprocess.run([args.engine, "book", "learn", plain, "--side", "both", "--book", book],
                               capture_output=True, text=True)
        sys.stdout.write(learn.stdout)
        sys.stderr.write(learn.stderr)
        if learn.returncode or learn.stderr:  # a position with more than 16 moves loses some
            sys.exit("the lines do not fit the book")
        subprocess.run([args.engine, "book", "check", book], check=True)
        shutil.copyfile(book, args.book + ".part")
        os.replace(args.book + ".part", args.book)


if __name__ == "__main__":
    main()
