#!/usr/bin/env python3
"""Writes data/PosVal.txt, the evaluation script, from the tables below.

Every board table is given from the owning side's point of view: the first line is
the enemy's back rank, the last line the side's own back rank. That is exactly the
order the script stores for Black (Red's back rank first), and Red's tables are
derived by the program with a row flip. All tables are left-right symmetric.
"""
import pathlib
import sys

ROWS_EMPTY = [[0] * 9 for _ in range(10)]

def rows(*lines):
    table = [list(line) for line in lines]
    assert len(table) == 10 and all(len(r) == 9 for r in table)
    for r in table:
        assert r == r[::-1], "table must be left-right symmetric"
    return table

def palace_only(own_rows):
    """Rows given from the own back rank upward (index 0 = own back rank)."""
    table = [[0] * 9 for _ in range(10)]
    for rel, values in own_rows.items():
        table[9 - rel] = values
    return rows(*table)

PIECES = [
    # label, base value, flexibility, table
    ("King", 0, 0, palace_only({
        0: [0, 0, 0, 8, 10, 8, 0, 0, 0],
        1: [0, 0, 0, -10, -12, -10, 0, 0, 0],
        2: [0, 0, 0, -20, -25, -20, 0, 0, 0]})),
    ("Advisor", 120, 1, palace_only({
        0: [0, 0, 0, 0, 0, 0, 0, 0, 0],
        1: [0, 0, 0, 0, 3, 0, 0, 0, 0],
        2: [0, 0, 0, -2, 0, -2, 0, 0, 0]})),
    ("Bishop", 120, 1, palace_only({
        0: [0, 0, 0, 0, 0, 0, 0, 0, 0],
        2: [-3, 0, 0, 0, 3, 0, 0, 0, -3],
        4: [0, 0, -2, 0, 0, 0, -2, 0, 0]})),
    ("Knight", 270, 6, rows(
        [4, 8, 16, 12, 4, 12, 16, 8, 4],
        [4, 10, 28, 16, 8, 16, 28, 10, 4],
        [12, 14, 16, 20, 18, 20, 16, 14, 12],
        [8, 24, 18, 24, 20, 24, 18, 24, 8],
        [6, 16, 14, 18, 16, 18, 14, 16, 6],
        [4, 12, 16, 14, 12, 14, 16, 12, 4],
        [2, 6, 8, 6, 10, 6, 8, 6, 2],
        [4, 2, 8, 8, 4, 8, 8, 2, 4],
        [0, 2, 4, 4, -2, 4, 4, 2, 0],
        [0, -4, 0, 0, 0, 0, 0, -4, 0])),
    ("Rook", 600, 6, rows(
        [14, 14, 12, 18, 16, 18, 12, 14, 14],
        [16, 20, 18, 24, 26, 24, 18, 20, 16],
        [12, 12, 12, 18, 18, 18, 12, 12, 12],
        [12, 18, 16, 22, 22, 22, 16, 18, 12],
        [12, 14, 12, 18, 18, 18, 12, 14, 12],
        [12, 16, 14, 20, 20, 20, 14, 16, 12],
        [6, 10, 8, 14, 14, 14, 8, 10, 6],
        [4, 8, 6, 14, 12, 14, 6, 8, 4],
        [8, 4, 8, 16, 8, 16, 8, 4, 8],
        [-2, 10, 6, 14, 12, 14, 6, 10, -2])),
    ("Cannon", 285, 6, rows(
        [6, 4, 0, -10, -12, -10, 0, 4, 6],
        [2, 2, 0, -4, -14, -4, 0, 2, 2],
        [2, 2, 0, -10, -8, -10, 0, 2, 2],
        [0, 0, -2, 4, 10, 4, -2, 0, 0],
        [0, 0, 0, 2, 8, 2, 0, 0, 0],
        [-2, 0, 4, 2, 6, 2, 4, 0, -2],
        [0, 0, 0, 2, 4, 2, 0, 0, 0],
        [4, 0, 8, 6, 10, 6, 8, 0, 4],
        [0, 2, 4, 6, 6, 6, 4, 2, 0],
        [0, 0, 2, 6, 6, 6, 2, 0, 0])),
    ("Pawn", 30, 1, rows(
        [0, 3, 6, 9, 12, 9, 6, 3, 0],
        [18, 36, 56, 80, 120, 80, 56, 36, 18],
        [14, 26, 42, 60, 80, 60, 42, 26, 14],
        [10, 20, 30, 34, 40, 34, 30, 20, 10],
        [6, 12, 18, 18, 20, 18, 18, 12, 6],
        [2, 0, 8, 0, 8, 0, 8, 0, 2],
        [0, 0, -2, 0, 4, 0, -2, 0, 0],
        [0] * 9, [0] * 9, [0] * 9)),
]

# How much a rook, cannon or knight gains from reaching a point: most near the enemy palace.
CONTROL = rows(
    [1, 2, 3, 5, 5, 5, 3, 2, 1],
    [1, 2, 3, 5, 6, 5, 3, 2, 1],
    [1, 2, 3, 4, 5, 4, 3, 2, 1],
    [1, 2, 2, 3, 3, 3, 2, 2, 1],
    [1, 1, 2, 2, 3, 2, 2, 1, 1],
    [1, 1, 1, 2, 2, 2, 1, 1, 1],
    [0, 1, 1, 1, 1, 1, 1, 1, 0],
    [0, 0, 1, 1, 1, 1, 1, 0, 0],
    [0, 0, 0, 1, 1, 1, 0, 0, 0],
    [0, 0, 0, 0, 0, 0, 0, 0, 0])

def block(lines, label, values):
    lines.append(f"{label} " + " ".join(str(v) for v in values))

def table_lines(lines, table):
    for r in table:
        lines.append(" ".join(f"{v:4d}" for v in r))

def main(out_path):
    lines = []
    for label, value, flex, table in PIECES:
        lines.append(f"{label} {value} {flex}")
        table_lines(lines, table)
    for label, weights, threshold in (("RookControl", (1.0, 1.0), 24),
                                      ("CannonControl", (1.0, 1.0), None),
                                      ("KnightControl", (1.0, 1.0), None)):
        lines.append(f"{label} {weights[0]:.2f} {weights[1]:.2f}")
        table_lines(lines, CONTROL)
        if threshold is not None:
            lines.append(f"RookThreatThreshold {threshold}")
        block(lines, label.replace("Control", "ControlValues"), [0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30])
    block(lines, "NullMoveMarginValue", [50])
    block(lines, "PhaseBoundaries", [5800, 3200])
    block(lines, "Tempo_DrawContempt", [3, 5])
    block(lines, "FineEvalMargin qs_cut_val0_margin", [160, 100])
    block(lines, "AttackCountBonus", [0, 10, 25, 45, 70, 100])
    lines.append("CentralCannon Threat")
    lines.append(" ".join(str(v) for v in [0, 10, 20, 20, 18, 16, 16, 20, 12, 8]))
    block(lines, "CannonDoorBonus_CentreKingPenalty", [20, 15])
    block(lines, "HollowCannon Threat", [0, 40, 60, 80, 80, 80, 80, 80, 60, 40])
    block(lines, "BottomCannon Threat", [0, 10, 20, 20, 20, 20, 20, 10, 0])
    block(lines, "Missing RooksCannonsKnights", [60, 30, 20])
    block(lines, "KnightLeg Bonus", [-20, -10, 0, 5, 10, 0])
    block(lines, "Region Imbalance", [0, 0, 0, 10, 20, 30, 40, 50, 60, 60, 60, 60, 60, 60, 60, 60])
    block(lines, "RooksVsAdvisor Bonus", [30, 60])
    block(lines, "RookPin VerticalThenHorizontal",
          [0, 20, 18, 16, 14, 12, 10, 8, 6, 4, 0] + [0, 20, 18, 16, 14, 12, 10, 8, 6, 0])
    block(lines, "Endgame PawnValue", [20])
    block(lines, "Check Block", [333, 444, 555, 666, 777])
    pathlib.Path(out_path).write_text("\n".join(lines) + "\n", encoding="ascii")

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(pathlib.Path(__file__).resolve().parent.parent / "data" / "PosVal.txt"))
