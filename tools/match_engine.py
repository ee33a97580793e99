"""One engine process spoken to over UCI or UCCI, for tools/match.py.

An engine is described by key=value words:
  name=NAME      how the results name it (default: the command's file name)
  cmd=COMMAND    the program and its arguments (split on blanks)
  dir=FOLDER     its working folder: jadeboard-engine reads PosVal.txt, HowToThink.opt,
                 TimeManagement.txt, Config.ini and OpenBook.dat from there first
  proto=uci|ucci (default uci)
  ranks=0|1      the first rank's number in the engine's moves: 0 (a0..i9, ours and UCCI's)
                 or 1 (a1..i10, as the chess-variant engines write xiangqi)
  option.NAME=V  a setoption sent after the handshake (a '_' in NAME stays as it is)
"""
import os
import queue
import re
import shlex
import subprocess
import threading
import time

MOVE_RE = re.compile(r"^([a-i])(\d{1,2})([a-i])(\d{1,2})$")
START_FEN = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"


class EngineError(Exception):
    """The engine died or broke the protocol; kind is 'crash' or 'hang'."""

    def __init__(self, kind, text):
        super().__init__(text)
        self.kind = kind


def parse_engine_setup(words):
    setup = {"proto": "uci", "ranks": "0", "options": []}
    for word in words:
        key, sep, value = word.partition("=")
        if not sep:
            raise ValueError(f"engine word \"{word}\" is not key=value")
        if key.startswith("option."):
            setup["options"].append((key[len("option."):], value))
        elif key in ("name", "cmd", "dir", "proto", "ranks"):
            setup[key] = value
        else:
            raise ValueError(f"unknown engine key \"{key}\"")
    if "cmd" not in setup:
        raise ValueError("an engine needs cmd=COMMAND")
    if setup["proto"] not in ("uci", "ucci"):
        raise ValueError(f"proto must be uci or ucci, not \"{setup['proto']}\"")
    if setup["ranks"] not in ("0", "1"):
        raise ValueError("ranks must be 0 or 1")
    argv = shlex.split(setup["cmd"])
    if os.sep in argv[0] and os.path.exists(argv[0]):
        # The engine starts in its own folder; a relative path means the caller's.
        argv[0] = os.path.abspath(argv[0])
        setup["cmd"] = shlex.join(argv)
    setup.setdefault("name", os.path.basename(argv[0]))
    return setup


ENGINE_UNITS_PER_PAWN = 30  # the score unit of jadeboard-engine's search and evaluation
MATE_VALUE = 19999          # its score of a mate on the board
UCCI_MATE = 30000           # a UCCI score of 30000 less the plies to it reads as a mate


def read_score(words, proto):
    """The score of an info line in the engine's own unit (a pawn is 30, a mate in p plies is
    19999 - p), from the protocols' centipawns and mates; None when the line has none."""
    if "score" not in words:
        return None
    i = words.index("score")
    try:
        if words[i + 1] == "mate":
            moves = int(words[i + 2])
            plies = 2 * moves - 1 if moves > 0 else -2 * moves
            return MATE_VALUE - plies if moves > 0 else -(MATE_VALUE - plies)
        if words[i + 1] == "cp":
            cp = int(words[i + 2])
        elif proto == "ucci":
            cp = int(words[i + 1])
            if abs(cp) > UCCI_MATE - 1000:
                plies = UCCI_MATE - min(abs(cp), UCCI_MATE)
                return MATE_VALUE - plies if cp > 0 else -(MATE_VALUE - plies)
        else:
            return None
    except (IndexError, ValueError):
        return None
    units = abs(cp) * ENGINE_UNITS_PER_PAWN
    rounded = (units + 50) // 100
    return rounded if cp >= 0 else -rounded


def to_engine(move, ranks):
    """Our a0..i9 text in the engine's notation."""
    if ranks == "0":
        return move
    return f"{move[0]}{int(move[1]) + 1}{move[2]}{int(move[3]) + 1}"


def from_engine(text, ranks):
    """The engine's move in our a0..i9 text; None when it is no move at all."""
    m = MOVE_RE.match(text)
    if not m:
        return None
    base = int(ranks)
    r1, r2 = int(m.group(2)) - base, int(m.group(4)) - base
    if not (0 <= r1 <= 9 and 0 <= r2 <= 9):
        return None
    return f"{m.group(1)}{r1}{m.group(3)}{r2}"


class Engine:
    def __init__(self, setup, log=None):
        self.setup = setup
        self.log = log
        self.proc = None
        self.lines = queue.Queue()

    def start(self, timeout=30.0):
        self.proc = subprocess.Popen(shlex.split(self.setup["cmd"]), cwd=self.setup.get("dir") or None,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, args=(self.proc, self.lines), daemon=True).start()
        ucci = self.setup["proto"] == "ucci"
        self.send("ucci" if ucci else "uci")
        self.expect("ucciok" if ucci else "uciok", timeout)
        if ucci:
            self.send("setoption usemillisec true")
        for name, value in self.setup["options"]:
            self.send(f"setoption {name} {value}" if ucci else f"setoption name {name} value {value}")
        self.sync(timeout)

    def _read(self, proc, lines):
        for line in proc.stdout:
            lines.put(line.rstrip("\r\n"))
        lines.put(None)

    def send(self, line):
        if self.log:
            self.log(f"> {self.setup['name']}: {line}")
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError) as e:
            raise EngineError("crash", f"{self.setup['name']} stopped reading: {e}") from None

    def readline(self, deadline):
        left = deadline - time.monotonic()
        try:
            line = self.lines.get(timeout=max(left, 0.001))
        except queue.Empty:
            raise EngineError("hang", f"{self.setup['name']} did not answer in time") from None
        if line is None:
            raise EngineError("crash", f"{self.setup['name']} exited (status {self.proc.poll()})")
        if self.log:
            self.log(f"< {self.setup['name']}: {line}")
        return line

    def expect(self, word, timeout):
        deadline = time.monotonic() + timeout
        while True:
            line = self.readline(deadline)
            if line.split()[:1] == [word]:
                return

    def sync(self, timeout=30.0):
        self.send("isready")
        self.expect("readyok", timeout)

    def new_game(self):
        if self.setup["proto"] == "uci":
            self.send("ucinewgame")
        self.sync()

    def think(self, moves, clocks, inc_ms, red_to_move, hang_after, depth_limit=None):
        """Plays the position after moves (ours) with the clocks in ms, or to depth_limit
        when it is given; returns
        (move or None, seconds used, score in the mover's view and the engine's unit (see
        read_score) or None, depth or None)."""
        ranks = self.setup["ranks"]
        engine_moves = " ".join(to_engine(m, ranks) for m in moves)
        tail = f" moves {engine_moves}" if moves else ""
        red, black = int(clocks[0]), int(clocks[1])
        if self.setup["proto"] == "uci":
            self.send(f"position startpos{tail}")
            go = f"go wtime {red} btime {black} winc {inc_ms} binc {inc_ms}"
        else:
            self.send(f"position fen {START_FEN}{tail}")
            own, opp = (red, black) if red_to_move else (black, red)
            go = f"go time {own} increment {inc_ms} opptime {opp} oppincrement {inc_ms}"
        if depth_limit:
            go = f"go depth {depth_limit}"
        start = time.monotonic()
        self.send(go)
        score = depth = None
        deadline = start + hang_after
        while True:
            line = self.readline(deadline)
            words = line.split()
            if not words:
                continue
            if words[0] == "info":
                read = read_score(words, self.setup["proto"])
                score = score if read is None else read
                if "depth" in words:
                    try:
                        depth = int(words[words.index("depth") + 1])
                    except (IndexError, ValueError):
                        pass
            elif words[0] == "bestmove":
                used = time.monotonic() - start
                move = from_engine(words[1], ranks) if len(words) > 1 else None
                return move, used, score, depth
            elif words[0] == "nobestmove":
                return None, time.monotonic() - start, score, depth

    def stop(self):
        if not self.proc:
            return
        try:
            if self.proc.poll() is None:
                self.send("quit")
                self.proc.wait(timeout=3)
        except (EngineError, subprocess.TimeoutExpired):
            pass
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.proc = None


class Referee:
    """tools/match_referee.cpp: the rules core judging every move."""

    def __init__(self, path, posval):
        self.proc = subprocess.Popen([path, posval], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError("the referee exited")
        return answer.rstrip("\n")

    def new(self, fen=""):
        answer = self.ask(f"new {fen}".rstrip())
        if answer != "ok":
            raise ValueError(f"referee refused the position: {answer}")

    def move(self, move):
        """('illegal',) | ('ok', check, fen) | ('end', result, reason, fen)."""
        words = self.ask(f"move {move}").split(" ")
        if words[0] == "ok":
            return ("ok", words[1] == "1", " ".join(words[2:]))
        if words[0] == "end":
            return ("end", words[1], words[2], " ".join(words[3:]))
        return ("illegal",)

    def close(self):
        try:
            self.ask("quit")
        except (RuntimeError, BrokenPipeError, OSError):
            pass
        self.proc.stdin.close()
        self.proc.stdout.close()
        self.proc.wait()
