#!/usr/bin/env python3
"""Fits the piece values and positional tables of the evaluation script to played games.

Method: Texel tuning of the linear part of the evaluation. The material and placement value
(the script's piece values plus its 10 x 9 tables) is a plain sum over the pieces, so for a
position it is a dot product of the parameters with piece counts per (kind, point); every
other term (king attack, pins, endgame pawns, tempo) is taken as it stands, measured once per
position by the tune_positions helper. The parameters are fitted by gradient descent so that
sigmoid(evaluation) predicts the target of each position: the mean of the game's result and
the sigmoid of the engine's own search score for the position (results alone are too noisy
for the few thousand games a small machine can play; the search score alone would only
reproduce the current values). An L2 pull toward the current values keeps points that the
games rarely visit where they are.

Left-right symmetry is kept by construction: file f and file 8 - f share one parameter. The
king's value is not tuned (the program fixes it). The result is written with make_posval.py's
writer, so the format, the labels and the check block stay those of data/PosVal.txt.

Data: positions written by tools/match.py --positions-out (FEN|score|red points|ply) from
fast self-play games, for example
  tools/match.py --engine name=a cmd=build/bin/jadeboard-engine option.OwnBook=false \\
                 --engine name=b cmd=build/bin/jadeboard-engine option.OwnBook=false \\
                 --tc 1+0.02 --games 400 --positions-out /tmp/positions.txt
  tools/tune_posval.py /tmp/positions.txt --helper build/bin/tune_positions --out /tmp/tuned/PosVal.txt
"""
import argparse
import copy
import math
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_posval  # noqa: E402

KINDS = "kabnrcp"  # FEN letters of kinds 0..6 (Black lower case, Red upper case)
FOLD = [0, 1, 2, 3, 4, 3, 2, 1, 0]  # file -> shared column of the symmetric table


def param_index(kind, line, column):
    """Parameters: 7 piece values (0..6), then 7 kinds x 10 lines x 5 columns of table."""
    return 7 + kind * 50 + line * 5 + column


def features(fen):
    """The position's pieces as (parameter, sign) pairs seen from the side to move: +1 for
    its own pieces, -1 for the other side's."""
    board, side = fen.split()[:2]
    red_to_move = side in ("w", "r")
    counts = {}
    for y, row in enumerate(board.split("/")):  # y 0 is Black's back rank
        x = 0
        for ch in row:
            if ch.isdigit():
                x += int(ch)
                continue
            kind = KINDS.index(ch.lower())
            red = ch.isupper()
            # Tables are written from the owner's view, the enemy's back rank first.
            line = y if red else 9 - y
            sign = 1 if red == red_to_move else -1
            for p in (kind, param_index(kind, line, FOLD[x])):
                counts[p] = counts.get(p, 0) + sign
            x += 1
    return [(p, c) for p, c in counts.items() if c and p != 0]  # the king's value cancels


def params_from_pieces(pieces):
    theta = [0.0] * (7 + 7 * 50)
    for kind, (_, value, _, table) in enumerate(pieces):
        theta[kind] = float(value)
        for line in range(10):
            for column in range(5):
                theta[param_index(kind, line, column)] = float(table[line][column])
    return theta


def pieces_from_params(pieces, theta):
    out = copy.deepcopy(pieces)
    for kind, (label, value, flex, table) in enumerate(out):
        new_value = value if kind == 0 else int(round(theta[kind]))
        new_table = [[int(round(theta[param_index(kind, line, FOLD[x])])) for x in range(9)] for line in range(10)]
        out[kind] = (label, new_value, flex, new_table)
    return out


def linear_value(feats, theta):
    return sum(theta[p] * c for p, c in feats)


def sigmoid(score, k):
    return 1.0 / (1.0 + 10.0 ** (-k * score / 400.0))


def load_positions(paths, min_ply, max_score):
    """(FEN, score, points of the side to move, game number); a game's positions come in
    rising ply order, so a falling ply starts the next game."""
    seen, rows, game = set(), [], 0
    for path in paths:
        last_ply = None
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.rstrip("\n").split("|")
                if len(parts) != 4:
                    continue
                fen, score, red_points, ply = parts[0], int(parts[1]), float(parts[2]), int(parts[3])
                if last_ply is None or ply <= last_ply:
                    game += 1
                last_ply = ply
                if ply < min_ply or abs(score) > max_score or fen in seen:
                    continue
                seen.add(fen)
                red_to_move = fen.split()[1] in ("w", "r")
                rows.append((fen, score, red_points if red_to_move else 1 - red_points, game))
    return rows


def measure(helper, posval, fens):
    out = subprocess.run([helper, posval], input="\n".join(fens) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    if len(out) != len(fens):
        raise RuntimeError(f"{helper} answered {len(out)} lines for {len(fens)} positions")
    return [line.split() for line in out]


def loss(data, theta, k):
    total = 0.0
    for feats, rest, target in data:
        total += (sigmoid(linear_value(feats, theta) + rest, k) - target) ** 2
    return total / len(data)


def fit_k(data, theta):
    best = None
    for step in range(1, 41):
        k = step * 0.05
        l = loss(data, theta, k)
        if best is None or l < best[1]:
            best = (k, l)
    return best


def tune(data, theta0, k, epochs, rate, pull, log):
    """Adam on the mean squared error plus pull x the squared distance from theta0."""
    theta = list(theta0)
    m = [0.0] * len(theta)
    v = [0.0] * len(theta)
    b1, b2, eps = 0.9, 0.999, 1e-8
    scale = k * math.log(10) / 400.0
    n = len(data)
    for epoch in range(1, epochs + 1):
        grad = [0.0] * len(theta)
        total = 0.0
        for feats, rest, target in data:
            s = sigmoid(linear_value(feats, theta) + rest, k)
            total += (s - target) ** 2
            g = 2.0 * (s - target) * s * (1.0 - s) * scale
            for p, c in feats:
                grad[p] += g * c
        for p in range(len(theta)):
            grad[p] = grad[p] / n + 2.0 * pull * (theta[p] - theta0[p])
            m[p] = b1 * m[p] + (1 - b1) * grad[p]
            v[p] = b2 * v[p] + (1 - b2) * grad[p] ** 2
            mh, vh = m[p] / (1 - b1 ** epoch), v[p] / (1 - b2 ** epoch)
            theta[p] -= rate * mh / (math.sqrt(vh) + eps)
        theta[0] = theta0[0]
        if epoch % 25 == 0 or epoch == 1:
            log(f"epoch {epoch}: error {total / n:.6f}")
    return theta


def main():
    parser = argparse.ArgumentParser(description="Texel tuning of the evaluation script's values and tables")
    parser.add_argument("positions", nargs="+", help="files of FEN|score|red points|ply lines")
    parser.add_argument("--helper", required=True, help="the tune_positions program")
    parser.add_argument("--base", default=os.path.join(HERE, "..", "data", "PosVal.txt"),
                        help="the script the data was played with (must be make_posval.py's output)")
    parser.add_argument("--out", required=True, help="the tuned script to write")
    parser.add_argument("--epochs", type=int, default=200)
    parser.add_argument("--rate", type=float, default=0.5, help="Adam step in score units")
    parser.add_argument("--pull", type=float, default=2e-6, help="weight of the pull toward the current values")
    parser.add_argument("--blend", type=float, default=0.5, help="share of the game result in the target")
    parser.add_argument("--min-ply", type=int, default=12)
    parser.add_argument("--max-score", type=int, default=800, help="positions scored beyond this are decided")
    parser.add_argument("--quiet-margin", type=int, default=120,
                        help="drop positions whose search score is this far from the static evaluation")
    parser.add_argument("--holdout", type=float, default=0.1, help="share of positions kept out to check the fit")
    args = parser.parse_args()
    log = lambda text: print(text, flush=True)  # noqa: E731

    rows = load_positions(args.positions, args.min_ply, args.max_score)
    log(f"{len(rows)} distinct positions after ply {args.min_ply} with |score| <= {args.max_score}")
    measured = measure(args.helper, args.base, [r[0] for r in rows])
    theta0 = params_from_pieces(make_posval.PIECES)

    data = []
    mismatched = 0
    k_search = 1.0
    for (fen, score, points, game), answer in zip(rows, measured):
        if answer[0] == "error":
            continue
        in_check, record, evaluation = answer[1] == "1", int(answer[3]), int(answer[4])
        feats = features(fen)
        if round(linear_value(feats, theta0)) != record:
            mismatched += 1  # the base script is not make_posval.py's tables
            continue
        if in_check or abs(score - evaluation) > args.quiet_margin:
            continue
        data.append((feats, evaluation - record, game, score, points))
    if mismatched:
        sys.exit(f"error: {mismatched} positions disagree with make_posval.py's tables; "
                 f"--base must be the script that make_posval.py writes")
    if not data:
        sys.exit("error: no quiet position left")
    # Whole games are held out: positions of one game are too alike to check each other.
    games = sorted({g for _, _, g, _, _ in data})
    random.Random(1).shuffle(games)
    held_games = set(games[:int(len(games) * args.holdout)])
    data.sort(key=lambda row: row[2] in held_games)
    cut = sum(1 for row in data if row[2] not in held_games)
    log(f"{len(data)} quiet positions of {len(games)} games ({cut} to fit, {len(data) - cut} held out "
        f"from {len(held_games)} games)")

    # The engine's search scores and the evaluation share one scale, so one K serves both.
    results_only = [(f, r, p) for f, r, _, _, p in data[:cut]]
    k, base_loss = fit_k(results_only, theta0)
    log(f"K {k:.2f}: error of the current values against the results {base_loss:.6f}")
    blend = lambda score, points: args.blend * points + (1 - args.blend) * sigmoid(score, k)  # noqa: E731
    train = [(f, r, blend(s, p)) for f, r, _, s, p in data[:cut]]
    held = [(f, r, blend(s, p)) for f, r, _, s, p in data[cut:]]
    held_results = [(f, r, p) for f, r, _, _, p in data[cut:]]

    theta = tune(train, theta0, k, args.epochs, args.rate, args.pull, log)
    log(f"held out, against the target: {loss(held, theta0, k):.6f} -> {loss(held, theta, k):.6f}")
    log(f"held out, against the results: {loss(held_results, theta0, k):.6f} -> {loss(held_results, theta, k):.6f}")

    tuned = pieces_from_params(make_posval.PIECES, theta)
    for (label, value, _, table), (_, old_value, _, old_table) in zip(tuned, make_posval.PIECES):
        moved = max(abs(a - b) for ra, rb in zip(table, old_table) for a, b in zip(ra, rb))
        log(f"{label}: value {old_value} -> {value}, largest table change {moved}")
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    saved = make_posval.PIECES
    make_posval.PIECES = tuned
    try:
        make_posval.main(args.out)
    finally:
        make_posval.PIECES = saved
    with open(args.out + ".py", "w", encoding="utf-8") as f:
        f.write("# The tuned PIECES for tools/make_posval.py\n")
        for label, value, flex, table in tuned:
            f.write(f"{label} {value} {flex}\n")
            for row in table:
                f.write("    [" + ", ".join(str(v) for v in row) + "],\n")
    log(f"wrote {args.out} and {args.out}.py")


if __name__ == "__main__":
    main()
