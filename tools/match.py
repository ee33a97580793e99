#!/usr/bin/env python3
"""Plays a match between two xiangqi engines and reports who is stronger.

Two games per opening, colours swapped; every move is checked and played by the engine's own
rules core (build the referee with `cmake --build BUILD --target match_referee`), which also
ends the game: mate (no legal move loses), perpetual check, repetition, more than 120 plies
without progress. The runner adds the ply limit, loss on time, illegal move, a resigning
engine (no move) and a crash or hang. The result is the first engine's wins, draws and losses,
the Elo difference with its 95% error bar and, with --sprt, the sequential test that stops
the match once it is decided.

  tools/match.py --engine name=new cmd=build/bin/jadeboard-engine dir=/tmp/new \\
                 --engine name=old cmd=build/bin/jadeboard-engine dir=/tmp/old \\
                 --tc 10+0.1 --games 200 --concurrency 2 --sprt 0 10
  tools/match.py --engine cmd=build/bin/jadeboard-engine \\
                 --engine cmd=/usr/games/fairy-stockfish ranks=1 option.UCI_Variant=xiangqi ...

The engine keys are described in tools/match_engine.py.
"""
import argparse
import os
import random
import signal
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from match_engine import Engine, EngineError, Referee, parse_engine_setup  # noqa: E402
from match_stats import elo_estimate, sprt_state  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_openings(path):
    """One opening a line: moves in a0..i9 coordinates from the start position; '#' starts a comment."""
    openings = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if words:
                openings.append((number, words))
    if not openings:
        raise ValueError(f"{path} holds no opening")
    return openings


def parse_tc(text):
    base, _, inc = text.partition("+")
    base_ms, inc_ms = int(round(float(base) * 1000)), int(round(float(inc or 0) * 1000))
    if base_ms <= 0 or inc_ms < 0:
        raise ValueError(f"time control \"{text}\" needs a positive base and an increment of at least 0")
    return base_ms, inc_ms


class Match:
    def __init__(self, args):
        self.args = args
        self.setups = [parse_engine_setup(words) for words in args.engine]
        if self.setups[0]["name"] == self.setups[1]["name"]:
            self.setups[1]["name"] += "-2"
        self.base_ms, self.inc_ms = parse_tc(args.tc)
        self.openings = read_openings(args.openings)
        self.lock = threading.Lock()
        self.next_game = 0
        self.stop = False
        self.wdl = [0, 0, 0]  # first engine's wins, draws, losses
        self.reasons = {}
        self.faults = {s["name"]: {"illegal": 0, "time": 0, "crash": 0, "hang": 0, "resign": 0} for s in self.setups}
        self.records = open(args.games_out, "a", encoding="utf-8") if args.games_out else None
        self.positions = open(args.positions_out, "a", encoding="utf-8") if args.positions_out else None
        self.sprt = None
        self.depths = None
        if args.depth:
            low, _, high = args.depth.partition("-")
            self.depths = (int(low), int(high or low))
            if not 1 <= self.depths[0] <= self.depths[1]:
                raise ValueError(f"--depth \"{args.depth}\" needs 1 <= low <= high")

    def game_plan(self, index):
        """(opening, first engine plays Red) of the index-th game."""
        number, moves = self.openings[(index // 2) % len(self.openings)]
        return number, moves, index % 2 == 0

    def take_game(self):
        with self.lock:
            if self.stop or self.next_game >= self.args.games:
                return None
            index = self.next_game
            self.next_game += 1
            return index

    def worker(self):
        engines = [Engine(setup) for setup in self.setups]
        referee = Referee(self.args.referee, self.args.posval)
        try:
            while True:
                index = self.take_game()
                if index is None:
                    break
                self.play(index, engines, referee)
        finally:
            for e in engines:
                e.stop()
            referee.close()

    def play(self, index, engines, referee):
        number, opening, first_red = self.game_plan(index)
        red, black = (0, 1) if first_red else (1, 0)
        for e in engines:
            try:
                if e.proc is None or e.proc.poll() is not None:
                    e.stop()
                    e.start()
                e.new_game()
            except EngineError as err:
                e.stop()
                print(f"game {index + 1}: {err}; the engine is started again", flush=True)
                e.start()
        referee.new()
        moves = []
        for m in opening:
            verdict = referee.move(m)
            if verdict[0] != "ok":
                raise ValueError(f"opening on line {number} of {self.args.openings} is not playable at {m}")
            moves.append(m)
        clocks = [float(self.base_ms), float(self.base_ms)]  # Red, Black
        rng = random.Random(index)
        side = 0 if len(moves) % 2 == 0 else 1  # 0 Red to move
        result, reason, scores, fens = None, None, [], []
        fen = referee.ask("fen")[4:]
        while result is None:
            who = red if side == 0 else black
            engine = engines[who]
            name = engine.setup["name"]
            hang_after = clocks[side] / 1000 + self.args.margin / 1000 + self.args.hang_grace
            depth_limit = None
            if self.depths:
                depth_limit = rng.randint(*self.depths)
                hang_after = self.args.hang_grace + 60
            try:
                move, used, score, depth = engine.think(moves, clocks, self.inc_ms, side == 0, hang_after,
                                                        depth_limit)
            except EngineError as err:
                self.faults[name][err.kind] += 1
                engine.stop()
                result, reason = ("0-1" if side == 0 else "1-0"), err.kind
                break
            clocks[side] -= 0 if self.depths else used * 1000
            if clocks[side] < -self.args.margin:
                self.faults[name]["time"] += 1
                result, reason = ("0-1" if side == 0 else "1-0"), "time"
                break
            clocks[side] += 0 if self.depths else self.inc_ms
            if move is None:
                self.faults[name]["resign"] += 1
                result, reason = ("0-1" if side == 0 else "1-0"), "resign"
                break
            verdict = referee.move(move)
            if verdict[0] == "illegal":
                self.faults[name]["illegal"] += 1
                result, reason = ("0-1" if side == 0 else "1-0"), f"illegal {move}"
                break
            fens.append(fen)
            scores.append(score)
            moves.append(move)
            if verdict[0] == "end":
                result, reason, fen = verdict[1], verdict[2], verdict[3]
            else:
                fen = verdict[2]
                if len(moves) >= self.args.max_plies:
                    result, reason = "1/2-1/2", "ply-limit"
            side ^= 1
        self.finish(index, number, opening, moves, first_red, result, reason, fens, scores, clocks)

    def finish(self, index, number, opening, moves, first_red, result, reason, fens, scores, clocks):
        red_points = {"1-0": 1.0, "0-1": 0.0}.get(result, 0.5)
        first_points = red_points if first_red else 1 - red_points
        names = [s["name"] for s in self.setups]
        red_name, black_name = (names[0], names[1]) if first_red else (names[1], names[0])
        with self.lock:
            self.wdl[0 if first_points == 1 else 1 if first_points == 0.5 else 2] += 1
            key = f"{result} {reason.split()[0]}"
            self.reasons[key] = self.reasons.get(key, 0) + 1
            if self.records:
                self.records.write(f"game {index + 1} opening {number} red {red_name} black {black_name} "
                                   f"result {result} {reason} plies {len(moves)} moves {' '.join(moves)}\n")
                self.records.flush()
            if self.positions:
                for ply, (fen, score) in enumerate(zip(fens, scores)):
                    if score is not None:
                        self.positions.write(f"{fen}|{score}|{red_points}|{len(opening) + ply}\n")
                self.positions.flush()
            w, d, l = self.wdl
            elo, err, _ = elo_estimate(w, d, l)
            err_text = f"+/- {err:.1f}" if err is not None else "+/- inf"
            clock_text = "" if self.depths else f", clocks {clocks[0] / 1000:.1f}/{clocks[1] / 1000:.1f} s"
            line = (f"game {index + 1}: {red_name} - {black_name} {result} ({reason}, {len(moves)} plies"
                    f"{clock_text})  "
                    f"{names[0]}: +{w} ={d} -{l}  Elo {elo:+.1f} {err_text}")
            if self.args.sprt:
                llr, lower, upper, verdict = sprt_state(w, d, l, self.args.sprt[0], self.args.sprt[1],
                                                        self.args.alpha, self.args.beta)
                line += f"  LLR {llr:.2f} [{lower:.2f}, {upper:.2f}]"
                # Finish whole pairs so both colours of an opening count.
                if verdict and (w + d + l) % 2 == 0 and not self.stop:
                    self.sprt = verdict
                    self.stop = True
                    line += f"  SPRT accepts {verdict}; games in progress are finished"
            print(line, flush=True)

    def run(self):
        # A background job ignores SIGINT; TERM ends the match the same way, after the games in progress.
        def interrupt(signum, frame):
            raise KeyboardInterrupt
        signal.signal(signal.SIGTERM, interrupt)
        start = time.monotonic()
        threads = [threading.Thread(target=self.worker) for _ in range(self.args.concurrency)]
        for t in threads:
            t.start()
        try:
            for t in threads:
                t.join()
        except KeyboardInterrupt:
            with self.lock:
                self.stop = True
            print("interrupted: finishing the games in progress", flush=True)
            for t in threads:
                t.join()
        self.report(time.monotonic() - start)

    def report(self, seconds):
        names = [s["name"] for s in self.setups]
        w, d, l = self.wdl
        n = w + d + l
        elo, err, p = elo_estimate(w, d, l)
        control = f"depth {self.args.depth}" if self.depths else self.args.tc
        print(f"\n{names[0]} vs {names[1]}, {control}, {n} games in {seconds / 60:.1f} min")
        print(f"{names[0]}: +{w} ={d} -{l}, score {100 * p:.1f}%, "
              f"Elo {elo:+.1f} +/- {err:.1f} (95%)" if err is not None else
              f"{names[0]}: +{w} ={d} -{l}, score {100 * p:.1f}%, Elo {elo:+.1f} (error bar unbounded)")
        print("by end:", ", ".join(f"{k} {v}" for k, v in sorted(self.reasons.items())))
        for name in names:
            faults = ", ".join(f"{k} {v}" for k, v in self.faults[name].items())
            print(f"{name}: {faults}")
        if self.args.sprt:
            llr, lower, upper, verdict = sprt_state(w, d, l, self.args.sprt[0], self.args.sprt[1],
                                                    self.args.alpha, self.args.beta)
            print(f"SPRT elo0 {self.args.sprt[0]} elo1 {self.args.sprt[1]} alpha {self.args.alpha} "
                  f"beta {self.args.beta}: LLR {llr:.2f} [{lower:.2f}, {upper:.2f}] "
                  f"{verdict or 'undecided'}")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--engine", nargs="+", action="append", required=True, metavar="KEY=VALUE",
                        help="an engine (give two): name=, cmd=, dir=, proto=uci|ucci, ranks=0|1, option.NAME=V")
    parser.add_argument("--tc", default="10+0.1", help="seconds per game + seconds per move (default 10+0.1)")
    parser.add_argument("--depth", help="search depth of each move instead of the clock: N, or LOW-HIGH "
                        "for a depth drawn at random for each move (no clock, no loss on time)")
    parser.add_argument("--games", type=int, default=200, help="games at most (default 200)")
    parser.add_argument("--openings", default=os.path.join(ROOT, "tools", "openings.txt"))
    parser.add_argument("--concurrency", type=int, default=2, help="games at once (default 2)")
    parser.add_argument("--referee", default=os.path.join(ROOT, "build", "bin", "match_referee"))
    parser.add_argument("--posval", default=os.path.join(ROOT, "data", "PosVal.txt"),
                        help="evaluation script the referee's rules core starts with (the rules do not use it)")
    parser.add_argument("--sprt", nargs=2, type=float, metavar=("ELO0", "ELO1"), help="stop when decided")
    parser.add_argument("--alpha", type=float, default=0.05)
    parser.add_argument("--beta", type=float, default=0.05)
    parser.add_argument("--max-plies", type=int, default=400, help="a game this long is drawn (default 400)")
    parser.add_argument("--margin", type=float, default=100,
                        help="ms a clock may run below zero before the game is lost on time (default 100)")
    parser.add_argument("--hang-grace", type=float, default=10,
                        help="seconds past the clock after which a silent engine is taken for hung (default 10)")
    parser.add_argument("--games-out", help="append each game (opening, result, moves) to this file")
    parser.add_argument("--positions-out", help="append every position after the opening with the mover's "
                        "search score (read back into jadeboard-engine's unit, a pawn = 30) and the result "
                        "(FEN|score|red points|ply), for tools/tune_posval.py")
    args = parser.parse_args(argv)
    if len(args.engine) != 2:
        parser.error("give exactly two --engine")
    if args.games < 1 or args.concurrency < 1:
        parser.error("--games and --concurrency must be at least 1")
    try:
        match = Match(args)
    except (OSError, ValueError) as err:
        print(f"error: {err}", file=sys.stderr)
        return 2
    if not os.access(args.referee, os.X_OK):
        print(f"error: no referee at {args.referee}; build it with cmake --build BUILD --target match_referee",
              file=sys.stderr)
        return 2
    match.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
