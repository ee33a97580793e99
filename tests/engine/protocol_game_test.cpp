// Whole games against itself through the real program's protocol, every move checked by the
// rules core: the engine never plays an illegal move, never hangs and never runs out of time.
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine_pipe.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/movegen.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr const char* StartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

// The game as the GUI keeps it: the moves so far and the positions they passed through.
class Referee {
 public:
  Referee() { SetPositionFromFen(StartFen, false); }

  bool HasLegalMove() const { return !HasNoLegalMove(Position.SideToMove); }
  // Plays the move when it is legal; false otherwise.
  bool Play(const std::string& text) {
    const MoveSlot m = text.size() == 4 ? MoveFromText(text.c_str()) : 0;
    BoardArrays board = static_cast<const BoardArrays&>(Position);
    if (!m || !IsPlayerMoveValid(m, board, Position.SideToMove, true)) return false;
    MakeMove(m);
    moves_ += " " + text;
    ++seen_[Position.CurrentRecord->key];
    return true;
  }
  int TimesSeen() const { return seen_.at(Position.CurrentRecord->key); }
  std::string PositionCommand() const { return "position startpos" + (moves_.empty() ? "" : " moves" + moves_); }

 private:
  std::string moves_;
  std::map<ZobristKey, int> seen_;
};

class ProtocolGameTest : public CoreTest {
 protected:
  // A UCI engine without its book, so both sides search from the first move.
  static void StartWithoutBook(EnginePipe& engine) {
    ASSERT_TRUE(engine.Started());
    std::string line;
    engine.Send("uci");
    ASSERT_TRUE(engine.ReadUntil("uciok", line, milliseconds(30000)));
    engine.Send("setoption name OwnBook value false");
  }
};

TEST_F(ProtocolGameTest, AGameAgainstItselfStaysLegalToTheEnd) {
  EnginePipe engine;
  StartWithoutBook(engine);
  if (HasFatalFailure()) return;
  std::string line;
  Referee referee;
  int plies = 0;
  std::string ending = "move limit";
  for (; plies < 200; ++plies) {
    engine.Send(referee.PositionCommand());
    engine.Send(plies % 3 == 0 ? "go depth 4" : "go depth 3");  // varied depths vary the game
    ASSERT_TRUE(engine.ReadUntil("bestmove", line, milliseconds(60000))) << "no answer at ply " << plies + 1;
    if (line == "bestmove (none)") {
      EXPECT_FALSE(referee.HasLegalMove()) << "the engine gave up with a legal move at ply " << plies + 1;
      ending = "mate";
      break;
    }
    ASSERT_GE(line.size(), 13u) << line;
    ASSERT_TRUE(referee.Play(line.substr(9, 4))) << "illegal " << line << " at ply " << plies + 1;
    if (referee.TimesSeen() >= 3) {
      ending = "repetition";
      ++plies;
      break;
    }
  }
  RecordProperty("plies", plies);
  RecordProperty("ending", ending);
  EXPECT_TRUE(plies >= 150 || ending != "move limit") << plies << " plies, " << ending;
  engine.Send("quit");
  EXPECT_EQ(engine.WaitForExit(milliseconds(10000)), 0);
}

// A fast clock kept by the test as a GUI would: the time from go to bestmove comes off the
// mover's clock, then the increment goes on. The engine must never run out.
TEST_F(ProtocolGameTest, AFastClockIsNeverOverstepped) {
  EnginePipe engine;
  StartWithoutBook(engine);
  if (HasFatalFailure()) return;
  std::string line;
  Referee referee;
  int64_t clock[2] = {2000, 2000};  // Black, Red
  const int64_t increment = 50;
  for (int ply = 0; ply < 40 && referee.HasLegalMove(); ++ply) {
    const int side = Position.SideToMove;
    engine.Send(referee.PositionCommand());
    const auto asked = steady_clock::now();
    engine.Send("go wtime " + std::to_string(clock[Red]) + " btime " + std::to_string(clock[Black]) + " winc " +
                std::to_string(increment) + " binc " + std::to_string(increment));
    ASSERT_TRUE(engine.ReadUntil("bestmove", line, milliseconds(10000)));
    const int64_t used = std::chrono::duration_cast<milliseconds>(steady_clock::now() - asked).count();
    clock[side] -= used;
    ASSERT_GT(clock[side], 0) << "out of time at ply " << ply + 1 << " after " << used << " ms";
    clock[side] += increment;
    ASSERT_TRUE(referee.Play(line.substr(9, 4))) << line;
  }
  // A fixed second a move is answered within it.
  for (int ply = 0; ply < 3 && referee.HasLegalMove(); ++ply) {
    engine.Send(referee.PositionCommand());
    const auto asked = steady_clock::now();
    engine.Send("go movetime 300");
    ASSERT_TRUE(engine.ReadUntil("bestmove", line, milliseconds(10000)));
    EXPECT_LE(std::chrono::duration_cast<milliseconds>(steady_clock::now() - asked).count(), 300 + 30 * 10)
        << "far past the move time";
    ASSERT_TRUE(referee.Play(line.substr(9, 4))) << line;
  }
}

// No GUI is left to stop a think once the input ends: every think ends, answers, and the
// program with it — those that would wait for stop too.
TEST_F(ProtocolGameTest, TheEndOfInputEndsTheProgram) {
  const struct {
    const char* protocol;
    const char* go;
  } cases[] = {
      {"ucci", "go depth 3"}, {"ucci", "go"},          {"uci", "go infinite"},
      {"uci", "go"},          {"ucci", "go ponder time 60 increment 0"}, {"uci", "go depth 60"},
  };
  for (const auto& c : cases) {
    EnginePipe engine;
    ASSERT_TRUE(engine.Started());
    engine.Send(c.protocol);
    engine.Send("position startpos moves h2e2");
    engine.Send(c.go);
    engine.CloseInput();
    std::string line;
    EXPECT_TRUE(engine.ReadUntil("bestmove", line, milliseconds(30000))) << c.protocol << " / " << c.go;
    EXPECT_EQ(engine.WaitForExit(milliseconds(10000)), 0) << c.protocol << " / " << c.go;
  }
}

// A go and a stop in one write: the answer is still a move the engine looked at (the rook
// takes the rook), and never a banned one.
TEST_F(ProtocolGameTest, AStopInTheSameWriteAsGoGetsALookedAtMove) {
  const struct {
    const char* protocol;
    const char* before;
    const char* go;
    const char* answer;  // the answer's first nine characters
  } cases[] = {
      {"uci", "isready", "go infinite", "bestmove a0a9"},
      {"uci", "isready", "go ponder wtime 1000 btime 1000", "bestmove a0a9"},
      {"uci", "isready", "go infinite searchmoves d0d1", "bestmove d0d1"},
      {"ucci", "isready", "go", "bestmove a0a9"},
      {"ucci", "banmoves a0a9 a0a8 a0a7 a0a6 a0a5 a0a4 a0a3 a0a2 a0a1 a0c0 d0d1", "go time 1 increment 0",
       "bestmove a0b0"},
  };
  for (const auto& c : cases) {
    EnginePipe engine;
    ASSERT_TRUE(engine.Started());
    std::string line;
    engine.Send(c.protocol);
    engine.Send("position fen r3k4/9/9/9/9/9/9/9/9/R2K5 w");
    engine.Send(c.before);
    engine.Send(std::string(c.go) + "\nstop");
    ASSERT_TRUE(engine.ReadUntil("bestmove", line, milliseconds(30000))) << c.go;
    EXPECT_EQ(line.substr(0, 13), c.answer) << c.go << ": " << line;
    engine.Send("quit");
    EXPECT_EQ(engine.WaitForExit(milliseconds(10000)), 0);
  }
}

// What the engine echoes of a line it cannot read is printable and short, and the line is
// never cut at a NUL.
TEST_F(ProtocolGameTest, UnreadableBytesAreEscapedInTheAnswer) {
  EnginePipe engine;
  ASSERT_TRUE(engine.Started());
  std::string line;
  engine.Send("uci");
  ASSERT_TRUE(engine.ReadUntil("uciok", line, milliseconds(30000)));
  engine.Send(std::string("bad\0cmd\xFF\x1B[2J", 12));
  ASSERT_TRUE(engine.ReadUntil("info string unknown command", line, milliseconds(30000)));
  EXPECT_EQ(line, "info string unknown command \"bad\\x00cmd\\xFF\\x1B[2J\"");
  engine.Send("\xE8\xBD\xA6" + std::string(200, 'x'));
  ASSERT_TRUE(engine.ReadUntil("info string unknown command", line, milliseconds(30000)));
  EXPECT_EQ(line, "info string unknown command \"\xE8\xBD\xA6" + std::string(61, 'x') + "...\"");
  engine.Send("setoption name Hash value \x01\x02");
  ASSERT_TRUE(engine.ReadUntil("info string option hash", line, milliseconds(30000)));
  EXPECT_NE(line.find("not \"\\x01\\x02\""), std::string::npos) << line;
  engine.Send("quit");
  EXPECT_EQ(engine.WaitForExit(milliseconds(10000)), 0);
}

TEST_F(ProtocolGameTest, AnOverlongLineIsPassedOver) {
  EnginePipe engine;
  ASSERT_TRUE(engine.Started());
  engine.Send("uci");
  engine.Send("position startpos moves" + std::string(200000, ' ') + "h2e2");
  engine.Send("isready");
  std::string line;
  ASSERT_TRUE(engine.ReadUntil("info string a line of more than", line, milliseconds(30000)));
  EXPECT_TRUE(engine.ReadUntil("readyok", line, milliseconds(30000)));
  engine.Send("quit");
  EXPECT_EQ(engine.WaitForExit(milliseconds(10000)), 0);
}

}  // namespace
