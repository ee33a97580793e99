// The game against the engine through the real window: clicks, the think thread, pondering,
// the keys that change the game while the engine thinks, and replays in the record.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/game_clock.h"
#include "app/game_flow.h"
#include "app/main_window.h"
#include "app/shell_state.h"
#include "platform/virtual_keys.h"
#include "record/game_record.h"
#include "render/board_geometry.h"
#include "rules/makemove.h"
#include "rules/attack.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "search/search.h"
#include "search/think_options.h"
#include "search/think_report.h"
#include "window_fixture.h"

namespace {

void ClickSquare(int square) { ClickMouse(ProjectPoint(SquareToBoardPoint(square))); }

void PlayByClicks(MoveSlot move) {
  ClickSquare(MoveFrom(move));
  ClickSquare(MoveTo(move));
}

bool SameBoard(const BoardArrays& a, const BoardArrays& b) {
  return std::memcmp(a.Board, b.Board, sizeof a.Board) == 0 && a.SideToMove == b.SideToMove;
}

// The player is to move and no think of the computer's own is left.
bool PlayerTurnWithPlies(int plies) {
  return !ComputerToMove() && Position.GamePly == plies && (ThinkOpt.UsePondering || !ThinkThreadExists());
}

class GameTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    HaltTheEngine();
    BookEnabled = 0;  // searched replies carry a line to ponder on
    ThinkOpt.MinDepth = 1;
    ThinkOpt.MaxDepth = 6;
    ThinkOpt.UsePondering = 0;
    ThinkOpt.ShowThinking = 1;
    SetTimeControl(3000, 100);  // about 200 ms a move
    NewGamePosition();
    start = DisplayPosition;
  }
  void TearDown() override {
    HaltTheEngine();
    BookEnabled = 1;
    WindowTest::TearDown();
  }

  // The game record, replayed from the start, gives the board on display; while no think
  // runs the live position is the same board.
  void ExpectRecordMatchesBoard() {
    BoardArrays board = start;
    for (int ply = 0; ply < Position.GamePly; ++ply) {
      uint32_t move = Position.MoveStack()[ply].move;
      ASSERT_FALSE(MakeMoveOnBoard(&move, board)) << "recorded move " << ply << " is not legal";
      board.SideToMove ^= 1;
    }
    EXPECT_TRUE(SameBoard(board, DisplayPosition)) << "at ply " << Position.GamePly;
    if (!ThinkThreadExists() && !PonderMovePlayed) EXPECT_TRUE(SameBoard(Position, DisplayPosition));
  }

  // A legal move of the player, other than `avoid`.
  MoveSlot PlayerMove(MoveSlot avoid = 0) {
    BoardArrays board = DisplayPosition;
    for (int from = 0; from < 256; ++from) {
      if (board.Board[from] >= NoPiece || ColourOf(board.Board[from]) != board.SideToMove) continue;
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 9; ++x) {
          MoveSlot move = ComposeMove(Square(from), SquareAt(x, y));
          BoardArrays copy = board;
          if (MoveFrom(move) != MoveTo(move) && !SameMove(move, avoid) &&
              IsPlayerMoveValid(move, copy, board.SideToMove, true))
            return move;
        }
    }
    return 0;
  }

  // The player moves by clicks; the engine answers on its own thread.
  void PlayRound() {
    const int plies = Position.GamePly;
    MoveSlot move = PlayerMove();
    ASSERT_NE(move, 0u);
    const auto clicked = std::chrono::steady_clock::now();
    PlayByClicks(move);
    ASSERT_GT(Position.GamePly, plies);
    EXPECT_TRUE(SameMove(Position.MoveStack()[plies].move, move));
    // A shallow think may have answered while the clicks' events were handled.
    if (Position.GamePly == plies + 1) {
      EXPECT_TRUE(ComputerToMove());
      EXPECT_TRUE(ThinkThreadExists()) << "the engine answers on its own thread";
    }
    // Generous: a slow machine or a sanitizer build must not fail it; a think run on the
    // window thread would still show above as no think thread.
    EXPECT_LT(std::chrono::steady_clock::now() - clicked, std::chrono::seconds(10)) << "the clicks waited for the think";
    ASSERT_TRUE(WaitFor([&] { return PlayerTurnWithPlies(plies + 2); })) << "no answer from the engine";
    ExpectRecordMatchesBoard();
  }

  // F3 with the file dialog answered by typing the path of a FEN file written here.
  void OpenFenByF3(const char* fen) {
    const std::string path = (std::filesystem::current_path() / "window_game.fen").string();
    { std::ofstream(path) << fen << "\n"; }
    {
      FileDialogAnswer answer(path);
      ClickKey(Qt::Key_F3);
    }
    ASSERT_TRUE(Boxes.empty()) << Boxes[0].text;
    ASSERT_EQ(Position.GamePly, 0);
    start = DisplayPosition;
  }

  BoardArrays start{};
};

// Red mates with the rook from i1 to i9: d9 is held by Red's king on the open file, e8 by the
// rook on a8. Black has nothing else to move.
constexpr const char* MateInOne = "4k4/R8/9/9/9/9/9/9/8R/3K5 w";
const MoveSlot MatingMove = ComposeMove(SquareAt(8, 8), SquareAt(8, 0));

TEST_F(GameTest, ClicksPlayAGameAgainstTheEngineWhoseRecordMatchesTheBoard) {
  // An illegal target drops the selection and changes nothing.
  ClickSquare(SquareAt(0, 9));
  ClickSquare(SquareAt(0, 5));  // the rook's own pawn stands between
  EXPECT_FALSE(Selection.selected);
  EXPECT_EQ(Position.GamePly, 0);
  EXPECT_FALSE(ThinkThreadExists());
  // Another own piece takes the selection over; then a move is made with it.
  ClickSquare(SquareAt(0, 9));
  ClickSquare(SquareAt(1, 9));
  EXPECT_TRUE(Selection.selected);
  EXPECT_EQ(Selection.square, SquareAt(1, 9));
  ClickMouse(QPoint(2, 2), false);
  for (int round = 0; round < 4; ++round) PlayRound();
  EXPECT_EQ(Position.GameLength, 8);
  EXPECT_GT(ThinkProgressCount, 0u);
}

// A player who checks when it can, else captures, else makes some legal move.
MoveSlot ForcingMove(const BoardArrays& board) {
  MoveSlot capture = 0, quiet = 0;
  for (int from = 0; from < 256; ++from) {
    if (board.Board[from] >= NoPiece || ColourOf(board.Board[from]) != board.SideToMove) continue;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 9; ++x) {
        const MoveSlot move = ComposeMove(Square(from), SquareAt(x, y));
        BoardArrays copy = board;
        if (MoveFrom(move) == MoveTo(move) || !IsPlayerMoveValid(move, copy, board.SideToMove, true)) continue;
        BoardArrays after = board;
        MakeMoveOnBoard(&move, after);
        if (IsAttackingKingOnBoard(after, board.SideToMove)) return move;
        if (!capture && board.Board[MoveTo(move)] != NoPiece) capture = move;
        if (!quiet) quiet = move;
      }
  }
  return capture ? capture : quiet;
}

TEST_F(GameTest, AGameWithACaptureAndACheckIsSavedAndLoadedAgainWithTheSameRecord) {
  bool captured = false, checked = false;
  for (int round = 0; round < 30 && !(captured && checked); ++round) {
    const int plies = Position.GamePly;
    const MoveSlot move = ForcingMove(DisplayPosition);
    if (!move) break;  // the player is mated
    PlayByClicks(move);
    ASSERT_GT(Position.GamePly, plies);
    if (!WaitFor([&] { return PlayerTurnWithPlies(plies + 2) || !ThinkOpt.ComputerPlays[Black]; })) FAIL();
    for (int ply = 0; ply < Position.GamePly; ++ply) {
      captured = captured || Position.MoveStack()[ply].captured != NoPiece;
      checked = checked || Position.MoveStack()[ply].givesCheck;
    }
    ExpectRecordMatchesBoard();
    if (!ThinkOpt.ComputerPlays[Black]) break;  // the game has ended
  }
  EXPECT_TRUE(captured) << "no capture in the game";
  EXPECT_TRUE(checked) << "no check in the game";
  HaltTheEngine();
  const int length = Position.GameLength;
  std::vector<uint32_t> moves;
  for (int ply = 0; ply < length; ++ply) moves.push_back(Position.MoveStack()[ply].move);

  const std::string path = (std::filesystem::current_path() / "window_game_saved.cnd").string();
  std::filesystem::remove(path);
  {
    FileDialogAnswer answer(path);
    ClickKey(Qt::Key_F3, {Qt::Key_Shift});
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << "SHIFT+F3 saved nothing";

  // A new game (the dialog's times accepted as they are), then the saved game opened again.
  BoxAnswer = true;
  {
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || qobject_cast<QFileDialog*>(modal)) return;
      for (QPushButton* b : modal->findChildren<QPushButton*>())
        if (b->text() == "OK") b->click();
    });
    timer.start();
    ClickKey(Qt::Key_F2);
  }
  BoxAnswer = false;
  HaltTheEngine();
  ASSERT_EQ(Position.GameLength, 0);
  {
    FileDialogAnswer answer(path);
    ClickKey(Qt::Key_F3);
  }
  HaltTheEngine();
  ASSERT_EQ(Position.GameLength, length);
  for (int ply = 0; ply < length; ++ply)
    EXPECT_TRUE(SameMove(Position.MoveStack()[ply].move, moves[size_t(ply)])) << "ply " << ply;
  std::filesystem::remove(path);
}

TEST_F(GameTest, ClicksWhileTheComputerIsToMoveChangeNothing) {
  SetTimeControl(600000, 0);  // a long think
  ThinkOpt.MaxDepth = 40;
  MoveSlot move = PlayerMove();
  PlayByClicks(move);
  ASSERT_TRUE(ComputerToMove());
  EXPECT_TRUE(ThinkThreadExists()) << "the engine answers on its own thread";
  ClickSquare(SquareAt(0, 0));  // a Black rook: the computer's piece
  EXPECT_FALSE(Selection.selected);
  EXPECT_EQ(Position.GamePly, 1);
  // F2 is ignored while the computer is to move: no question, no new game.
  ClickKey(Qt::Key_F2);
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(Position.GamePly, 1);
}

TEST_F(GameTest, KMakesTheEngineMoveNowWithItsBestMoveSoFar) {
  SetTimeControl(600000, 0);  // about twenty seconds a move
  ThinkOpt.MaxDepth = 40;
  PlayByClicks(PlayerMove());
  ASSERT_TRUE(WaitFor([] { return ThinkHasMove(); }, 10000));
  ClickKey(Qt::Key_K);
  // Without K the think would run about twenty seconds.
  ASSERT_TRUE(WaitFor([] { return PlayerTurnWithPlies(2); }, 10000)) << "K did not cut the think short";
  ExpectRecordMatchesBoard();
  // K with the player to move does nothing.
  ClickKey(Qt::Key_K);
  EXPECT_EQ(Position.GamePly, 2);
}

class PonderTest : public GameTest {
 protected:
  // Plays rounds until the engine has a predicted reply standing for pondering.
  void ReachPonderMove() {
    for (int round = 0; round < 4 && !PonderMovePlayed; ++round) PlayRound();
    ASSERT_TRUE(PonderMovePlayed) << "the engine never predicted a reply";
  }
  void SetUp() override {
    GameTest::SetUp();
    ThinkOpt.UsePondering = 1;
  }
};

TEST_F(PonderTest, AHitWhileThePonderThinkRunsHandsThatThinkToTheClock) {
  ThinkOpt.MaxDepth = 40;  // the ponder think runs until the player moves
  ReachPonderMove();
  const int plies = Position.GamePly;
  const uint32_t started = ThinksStarted();
  ASSERT_TRUE(ThinkThreadExists());
  ASSERT_EQ(StopThinking, 0);
  SetTimeControl(600000, 0);  // the computer's clock gives the handed-over think twenty seconds
  PlayByClicks(PonderMove);
  EXPECT_EQ(Position.GamePly, plies + 1);
  EXPECT_TRUE(ComputerToMove());
  EXPECT_TRUE(ThinkThreadExists());
  EXPECT_EQ(ThinksStarted(), started) << "a hit goes on with the running think";
  EXPECT_GT(SoftDeadline, ThinkClockMs() + 10000) << "the think runs on the computer's clock from the hit";
  // Its depth carries over: once its first report has reached the window, K plays its move.
  ASSERT_TRUE(WaitFor([] { return ThinkHasMove(); }, 10000));
  ClickKey(Qt::Key_K);
  ASSERT_TRUE(WaitFor([&] { return !ComputerToMove() && Position.GamePly == plies + 2; }, 10000));
  EXPECT_EQ(ThinksStarted(), started + 1) << "only the next ponder think starts";
  ExpectRecordMatchesBoard();
}

TEST_F(PonderTest, AHitAfterThePonderThinkEndedStartsTheComputersThink) {
  ThinkOpt.MaxDepth = 3;  // ponder thinks end at once
  ReachPonderMove();
  ASSERT_TRUE(WaitFor([] { return StopThinking == 1; }));
  const int plies = Position.GamePly;
  const uint32_t started = ThinksStarted();
  PlayByClicks(PonderMove);
  EXPECT_GT(ThinksStarted(), started) << "the computer's think starts afresh";
  ASSERT_TRUE(WaitFor([&] { return !ComputerToMove() && Position.GamePly == plies + 2; }));
  ExpectRecordMatchesBoard();
}

TEST_F(PonderTest, AMissTakesThePredictedReplyBackAndTheEngineAnswersTheRealMove) {
  ThinkOpt.MaxDepth = 40;
  ReachPonderMove();
  const int plies = Position.GamePly;
  MoveSlot other = PlayerMove(PonderMove);
  ASSERT_NE(other, 0u);
  PlayByClicks(other);
  ASSERT_GT(Position.GamePly, plies);
  EXPECT_TRUE(SameMove(Position.MoveStack()[plies].move, other));
  ASSERT_TRUE(WaitFor([&] { return !ComputerToMove() && Position.GamePly == plies + 2; }));
  ExpectRecordMatchesBoard();
}

TEST_F(PonderTest, ANewGameDuringAPonderThinkStartsFromTheDialogsClock) {
  ThinkOpt.MaxDepth = 40;
  ReachPonderMove();
  ASSERT_TRUE(ThinkThreadExists());
  BoxAnswer = true;
  {
    NewGameDialogAnswer answer("OK", "5000", "300");
    ClickKey(Qt::Key_F2);
  }
  BoxAnswer = false;
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].title, "是否重新开始一盘棋");
  EXPECT_EQ(GameClock.InitTime, 5000);
  EXPECT_EQ(GameClock.IncTime, 300);
  EXPECT_EQ(GameClock.remaining[0], 5000);
  EXPECT_EQ(PonderMovePlayed, 0);
  // Nothing the old think posted reaches the new game.
  WaitFor([] { return false; }, 300);
  EXPECT_EQ(Position.GamePly, 0);
  EXPECT_EQ(Position.GameLength, 0);
  EXPECT_TRUE(SameBoard(DisplayPosition, start));
  // The new game is played as usual.
  PlayRound();
}

TEST_F(PonderTest, ReplayBackAndForthKeepsTheRecordAndANewMoveFromTheMiddleReplacesItsFuture) {
  ThinkOpt.MaxDepth = 40;
  PlayRound();
  PlayRound();
  ASSERT_EQ(Position.GameLength, 4);
  MoveSlot recorded[4];
  for (int i = 0; i < 4; ++i) recorded[i] = Position.MoveStack()[i].move;

  ClickKey(Qt::Key_Left);
  ASSERT_EQ(Position.GamePly, 2);
  EXPECT_EQ(Position.GameLength, 4);
  // In the middle of the record nothing ponders: a think would write over the later moves.
  EXPECT_FALSE(ThinkThreadExists());
  EXPECT_EQ(PonderMovePlayed, 0);
  WaitFor([] { return false; }, 300);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Position.MoveStack()[i].move, recorded[i]) << "record " << i;
  ExpectRecordMatchesBoard();

  ClickKey(Qt::Key_Right);
  ASSERT_EQ(Position.GamePly, 4);
  ExpectRecordMatchesBoard();
  EXPECT_TRUE(ThinkThreadExists()) << "back at the end of the record, pondering resumes";

  ClickKey(Qt::Key_Left);
  ASSERT_EQ(Position.GamePly, 2);
  MoveSlot fresh = PlayerMove(recorded[2]);
  PlayByClicks(fresh);
  EXPECT_EQ(Position.GameLength, Position.GamePly) << "the new move ends the record";
  EXPECT_TRUE(SameMove(Position.MoveStack()[2].move, fresh));
  ASSERT_TRUE(WaitFor([] { return !ComputerToMove() && Position.GamePly == 4; }));
  EXPECT_EQ(Position.GameLength, 4);
  ExpectRecordMatchesBoard();
}

TEST_F(GameTest, DemonstrationsPlayToADecidedEnd) {
  struct Case {
    std::vector<int> held;  // with F5
    const char* box;
    uint8_t redPlayedAfter, blackPlayedAfter;
  };
  const Case cases[] = {
      // On the think thread the mated side finds no move and resigns; Red plays on alone.
      {{}, "黑方认输", 1, 0},
      // The loop on the window thread sees the mate score and names the winner.
      {{Qt::Key_Shift}, "演示结束,红胜,按F2重新开始,F5重新演示", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    HaltTheEngine();
    // F3 waits for the player's turn; the computer plays Black again once Red is to move.
    ThinkOpt.ComputerPlays[Red] = ThinkOpt.ComputerPlays[Black] = 0;
    OpenFenByF3(MateInOne);
    ThinkOpt.ComputerPlays[Black] = 1;
    ClickKey(Qt::Key_F5, c.held);
    ASSERT_TRUE(WaitFor([] { return !Boxes.empty() && !ThinkThreadExists(); }));
    EXPECT_EQ(Boxes[0].text, c.box);
    EXPECT_EQ(Boxes[0].title, "棋局结束");
    ASSERT_EQ(Position.GamePly, 1);
    EXPECT_TRUE(SameMove(Position.MoveStack()[0].move, MatingMove));
    ExpectRecordMatchesBoard();
    EXPECT_EQ(ThinkOpt.ComputerPlays[Red], c.redPlayedAfter);
    EXPECT_EQ(ThinkOpt.ComputerPlays[Black], c.blackPlayedAfter);
    // The demonstration is over: nothing more is played or said.
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(Position.GamePly, 1);
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_FALSE(ThinkThreadExists());
    Boxes.clear();
  }
}

TEST_F(GameTest, TheEngineLeftWithoutAMoveResignsAndTheSidesAreExchanged) {
  OpenFenByF3(MateInOne);
  PlayByClicks(MatingMove);
  ASSERT_TRUE(WaitFor([] { return !Boxes.empty() && !ThinkThreadExists(); }));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].text, "黑方认输");
  EXPECT_EQ(Boxes[0].title, "棋局结束");
  EXPECT_EQ(Position.GamePly, 1);
  ExpectRecordMatchesBoard();
  EXPECT_EQ(ThinkOpt.ComputerPlays[Red], 1);
  EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 0);
  WaitFor([] { return false; }, 300);
  EXPECT_EQ(Position.GamePly, 1) << "the engine plays no move after resigning";
  EXPECT_EQ(Boxes.size(), 1u);
}

TEST_F(GameTest, TheEngineRefusesADrawWhileAheadAndAgreesWhileBehind) {
  const BoardArrays newGame = start;
  struct Case {
    const char* fen;
    bool agreed;
    const char* box;
  };
  const Case cases[] = {
      {"r3k4/9/9/9/9/9/9/9/4A4/3K1A3 w", false, "计算机不同意和棋."},  // Black has a rook more
      {"4k4/9/9/9/9/9/9/9/9/R2K5 w", true, "计算机同意和棋"},          // Red has a rook more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    HaltTheEngine();
    OpenFenByF3(c.fen);
    PlayRound();
    EXPECT_EQ(LastEngineScore < -25, c.agreed) << LastEngineScore;
    const BoardArrays played = DisplayPosition;
    BoxAnswer = true;  // the player takes the draw when it is agreed
    ClickKey(Qt::Key_K, {Qt::Key_Shift});
    BoxAnswer = false;
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].text, c.box);
    EXPECT_EQ(Boxes[0].title, "向计算机求和");
    if (c.agreed) {
      EXPECT_EQ(Position.GamePly, 0);
      EXPECT_EQ(Position.GameLength, 0);
      EXPECT_TRUE(SameBoard(DisplayPosition, newGame)) << "a new game";
    } else {
      EXPECT_EQ(Position.GamePly, 2);
      EXPECT_TRUE(SameBoard(DisplayPosition, played)) << "the game goes on";
    }
    EXPECT_FALSE(ThinkThreadExists());
    Boxes.clear();
  }
}

TEST_F(GameTest, ExchangingSidesMakesTheEngineMoveForThePlayer) {
  ClickKey(Qt::Key_K, {Qt::Key_Control});
  EXPECT_EQ(ThinkOpt.ComputerPlays[Red], 1);
  EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 0);
  ASSERT_TRUE(WaitFor([] { return !ComputerToMove() && Position.GamePly == 1; }));
  EXPECT_EQ(DisplayPosition.SideToMove, Black);
  ExpectRecordMatchesBoard();
}

TEST_F(GameTest, AGameReachingTheRecordsCapacityEndsWithNothingWrittenPastIt) {
  // The start position stands at the record's next-to-last ply.
  const int ply = MaxGamePly - 1;
  MoveRecord* first = Position.MoveStack();
  first[ply - 1] = first[-1];
  first[ply] = first[0];
  first[ply].lastIrreversible = &first[ply];
  Position.CurrentRecord = &first[ply];
  Position.GamePly = Position.GameLength = ply;
  MoveRecord past = first[MaxGamePly];
  past.move = 0xABCD;
  first[MaxGamePly] = past;

  PlayByClicks(PlayerMove());
  EXPECT_EQ(Position.GamePly, MaxGamePly);
  EXPECT_FALSE(ThinkThreadExists()) << "no think on a full record";
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].text, "回合数量太多,演示结束,和棋,按F2重新开始,F5重新演示");
  EXPECT_EQ(first[MaxGamePly].move, 0xABCDu);
  EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 0) << "the computer stops playing the side to move";
  WaitFor([] { return false; }, 200);
  EXPECT_EQ(Position.GamePly, MaxGamePly);
}

}  // namespace
