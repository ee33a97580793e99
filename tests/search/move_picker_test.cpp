// Move ordering: the capture-score table, the history table, the main picker's stages on
// real positions (and the moves it charges on a cut-off), and the quiescence picker.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "record/notation.h"
#include "rules/attack.h"
#include "rules/evasions.h"
#include "rules/makemove.h"
#include "search/move_picker.h"
#include "search/selective_options.h"
#include "search_fixture.h"

namespace {

// Red to move. Captures: cannon b2xb7 264, rook b5xb7 204, pawn g5xg6 45, cannon c2xc9 15
// (good); knight d5xe7 9, rook d8xd9 3, rook b5xc5 -108. Quiet checks: d8e8, c2e2.
constexpr const char* Tactics = "2bak4/3R5/1n2b4/6p2/1RpN2P2/9/9/1CC6/9/4K4 w";
// Red's king is checked by the rook next to it. Answers: advisor d0xe1 642, knight c2xe1 579,
// rook a1xe1 504, king e0xe1 -756, king e0-f0.
constexpr const char* RookOnTheKing = "4k4/9/9/9/9/9/9/2N6/R3r4/3AK4 w";
// Red's king is checked from afar: the checker can be taken or blocked in several ways.
constexpr const char* RookFromAfar = "4k4/9/9/9/3Pr4/9/9/2N3C2/R8/3AK4 w";
// Red's king on e1 is checked along rank 1 and may step back onto the Black pawn on e0.
constexpr const char* KingOverPawn = "3k5/9/9/9/9/9/9/9/r3K4/4p4 w";
// The standard starting position with Red to move; the next line is the same position with Black
// to move, so killers can be tried from the other side.
constexpr const char* Opening = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
constexpr const char* OpeningBlack = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b";

// Every test drives the one picker stored at MovePickers[Ply]. The quiescence tests set
// QuiesceEntryPly to this ply, or one either side of it, to move the picker on or off its entry
// ply.
constexpr int Ply = 5;

// Each test starts with cleared history, reset killers and selective options off. The global
// quiescence entry ply is saved here and put back after the test, so a test that changes it does
// not affect the tests that follow.
class MovePickerTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    SetSelectiveOff();  // the designed picker: no exchange evaluation, no continuation history
    ClearHistory();
    ResetKillers();
    // The quiescence tests overwrite the global QuiesceEntryPly; TearDown restores this saved
    // copy.
    savedEntryPly_ = QuiesceEntryPly;
  }
  void TearDown() override {
    ClearHistory();
    ResetKillers();
    QuiesceEntryPly = savedEntryPly_;
    SearchTest::TearDown();
  }

  // The killer slots and capture killers live in this shared picker and are still there at the
  // next Init. That is why SetUp and TearDown reset the killers, and why a test can set killers
  // before calling Init.
  static MovePicker& Picker() { return MovePickers[Ply]; }
  // A null or empty text maps to 0, the value the case tables use for "no hash move" or "no
  // killer".
  static MoveSlot M(const char* text) { return text && *text ? Text(text) : 0; }
  // Writes moves[1] and moves[2] directly. The killer test shows these are the slots UpdateKillers
  // fills as killer 1 and killer 2.
  static void SetKillers(const char* killer1, const char* killer2) {
    Picker().moves[1] = M(killer1);
    Picker().moves[2] = M(killer2);
  }

  // Pulls moves until the picker returns 0. The size cap stops the loop one move past PickerSlots,
  // so a picker that never returns 0 fails the comparison instead of hanging the test.
  static std::vector<MoveSlot> Drain(bool quiesce) {
    std::vector<MoveSlot> out;
    while (out.size() <= PickerSlots) {
      const MoveSlot m = quiesce ? Picker().NextQuiesce() : Picker().Next();
      if (!m) break;
      out.push_back(m);
    }
    return out;
  }
  // Joins the moves' coordinates with single spaces, the form the expected strings are written in.
  static std::string Texts(const std::vector<MoveSlot>& moves) {
    std::string s;
    for (const MoveSlot m : moves) {
      if (!s.empty()) s += ' ';
      s += MoveToCoordinates(m);
    }
    return s;
  }
  // Parses space-separated coordinates; an empty string gives an empty list, as the "charged"
  // column needs.
  static std::vector<MoveSlot> Moves(const std::string& texts) {
    std::vector<MoveSlot> out;
    std::istringstream in(texts);
    for (std::string t; in >> t;) out.push_back(Text(t.c_str()));
    return out;
  }
  // The history cell of a move in the loaded position, read before the move is made.
  static int Cell(const char* move) { return HistoryCellBefore(Text(move)); }
  // Every answer to the check the side to move is in (captures of the checker, blocks,
  // king steps), as the evasion generator lists them.
  static std::vector<MoveSlot> Evasions(int mode) {
    // The checkers are found as the other side's (side ^ 1) captures of the king. Their count k
    // goes to the evasion generator together with the mode bits that choose captures,
    // interpositions or king steps.
    const int side = Position.SideToMove;
    MoveSlot checkers[MaxCheckers], list[MaxSideMoves * 2];
    const int k = GenerateKingCaptures(side ^ 1, checkers);
    return {list, list + GenerateEvasions(side, checkers, k, list, mode)};
  }
  // The cast keeps only the low 16 bits of each slot. Moves therefore compare without the ordering
  // key the picker attaches (see MoveKey), and sorting lets two lists be compared as sets.
  static std::vector<uint16_t> Sorted(const std::vector<MoveSlot>& moves) {
    std::vector<uint16_t> out;
    for (const MoveSlot m : moves) out.push_back(uint16_t(m));
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  int16_t savedEntryPly_ = 0;
};

// ---- Capture scores ----

TEST_F(MovePickerTest, CaptureScoreEntries) {
  // Piece ids as the table indexes them: Black pieces from 0 and Red pieces from 16. A capture
  // usually scores 4 × victim value − mover value. For example, the cannon taking the knight on b7
  // in Tactics scores 4×93−108 = 264, and the rook taking it scores 4×93−168 = 204. Squares are
  // written 0xRF, with row R−3 from the top and file F−3, so 0x33 is a9.
  constexpr int BK = 0, BA = 1, BB = 3, BN = 5, BR = 7, BC = 9, BP = 11;
  constexpr int RK = 16, RA = 17, RB = 19, RN = 21, RR = 23, RC = 25, RP = 27;
  const struct {
    int mover, victim, square, score;
    const char* what;
  } cases[] = {
      {RR, BN, 0x55, 4 * 93 - 168, "rook takes knight"},
      {BR, RN, 0x95, 4 * 93 - 168, "Black rook takes knight"},
      {RC, BR, 0x63, 4 * 168 - 108, "cannon takes rook"},
      {RK, BN, 0xB6, 4 * 93 - 1428, "king takes knight"},
      {RN, BK, 0x47, 4 * 1428 - 93, "knight takes king"},
      {RR, NoPiece, 0x55, -168, "no capture"},
      // Pawns: 60 - mover on their own half, 60 once across the river.
      {RP, BP, 0x77, 60 - 15, "Black pawn on its own half (row 7)"},
      {RP, BP, 0x87, 60, "Black pawn across the river (row 8)"},
      {RR, BP, 0x63, 60 - 168, "rook takes a Black pawn at home"},
      {BP, RP, 0x89, 60 - 15, "Red pawn on its own half (row 8)"},
      {BP, RP, 0x79, 60, "Red pawn across the river (row 7)"},
      {BK, RP, 0x47, 60, "king takes a pawn across the river"},
      // A Black advisor on its points: D = 60 - mover.
      {RN, BA, 0x36, 60 - 93, "advisor back corner, knight: D"},
      {RR, BA, 0x38, 1 + 2, "advisor back corner, rook"},
      {RC, BA, 0x36, 60 - 108, "advisor back corner, cannon: D"},
      {RP, BA, 0x38, 1 + 60, "advisor back corner, pawn"},
      {RN, BA, 0x47, 60 - 93, "advisor centre, knight: D"},
      {RR, BA, 0x47, 1 + 5, "advisor centre, rook"},
      {RP, BA, 0x47, 1 + 85, "advisor centre, pawn"},
      {RN, BA, 0x56, 1 + 13, "advisor front corner, knight"},
      {RR, BA, 0x58, 1 + 6, "advisor front corner, rook"},
      {RC, BA, 0x56, 60 - 108, "advisor front corner, cannon: D"},
      {RP, BA, 0x58, 1 + 100, "advisor front corner, pawn"},
      // A Black bishop on its points.
      {RN, BB, 0x35, 60 - 93, "bishop back point, knight: D"},
      {RR, BB, 0x39, 1 + 4, "bishop back point, rook"},
      {RC, BB, 0x35, 1 + 14, "bishop back point, cannon"},
      {RP, BB, 0x39, 60 - 15, "bishop back point, pawn: D"},
      {RN, BB, 0x53, 1 + 16, "bishop side point, knight"},
      {RR, BB, 0x5B, 60 - 168, "bishop side point, rook: D"},
      {RC, BB, 0x53, 1 + 10, "bishop side point, cannon"},
      {RN, BB, 0x57, 1 + 8, "bishop centre, knight"},
      {RR, BB, 0x57, 1 + 5, "bishop centre, rook"},
      {RC, BB, 0x57, 1 + 6, "bishop centre, cannon"},
      {RP, BB, 0x57, 1 + 70, "bishop centre, pawn"},
      {RN, BB, 0x75, 1 + 18, "bishop river point, knight"},
      {RR, BB, 0x79, 1 + 8, "bishop river point, rook"},
      {RC, BB, 0x75, 60 - 108, "bishop river point, cannon: D"},
      {RP, BB, 0x79, 1 + 60, "bishop river point, pawn"},
      // Red victims read their point turned through the river.
      {BR, RA, 0xC8, 1 + 2, "Red advisor back corner, rook"},
      {BP, RA, 0xB7, 1 + 85, "Red advisor centre, pawn"},
      {BN, RA, 0xA6, 1 + 13, "Red advisor front corner, knight"},
      {BC, RA, 0xA8, 60 - 108, "Red advisor front corner, cannon: D"},
      {BC, RB, 0xC5, 1 + 14, "Red bishop back point, cannon"},
      {BN, RB, 0xA3, 1 + 16, "Red bishop side point, knight"},
      {BR, RB, 0xA7, 1 + 5, "Red bishop centre, rook"},
      {BP, RB, 0x85, 1 + 60, "Red bishop river point, pawn"},
      {BR, RA, 0x38, 0, "Red advisor on Black's point is on none of its own"},
      {RR, BB, 0xA3, 0, "Black bishop on Red's point is on none of its own"},
      // King, advisor and bishop movers score nothing on advisors and bishops.
      {RK, BA, 0x47, 0, "king takes advisor"},
      {RA, BA, 0x56, 0, "advisor takes advisor"},
      {RB, BB, 0x57, 0, "bishop takes bishop"},
      {BK, RA, 0xB7, 0, "Black king takes advisor"},
      {BB, RB, 0x85, 0, "Black bishop takes bishop"},
  };
  // The message prints the square in hex so a failing case can be matched to its table row.
  for (const auto& c : cases)
    EXPECT_EQ(CaptureScore[c.mover][c.victim][c.square], c.score)
        << c.what << " (mover " << c.mover << ", victim " << c.victim << ", square 0x" << std::hex << c.square << ")";
  // Square 0x00 is off the board, so its entry must stay 0.
  EXPECT_EQ(CaptureScore[RR][BN][0x00], 0) << "points off the board stay empty";
}

// ---- History ----

TEST_F(MovePickerTest, HistoryClearAndAddBonusByDepth) {
  // Fills every cell with non-zero counts first, so the checks below prove that ClearHistory
  // resets score to 0 and good and tried to 1 in each cell.
  for (int cell = 0; cell < HistoryCells; ++cell) {
    HistoryTable[cell] = {77, 9, 40};
  }
  ClearHistory();
  for (int cell = 0; cell < HistoryCells; ++cell) {
    ASSERT_EQ(HistoryTable[cell].score, 0u) << cell;
    ASSERT_EQ(HistoryTable[cell].good, 1) << cell;
    ASSERT_EQ(HistoryTable[cell].tried, 1) << cell;
  }
  // The bonus is depth squared, at least 1 and capped at 1000. Depth 7 gives 49 and depth 31 gives
  // 961, while depth 32 would give 1024 and is capped to 1000. Each bonus is added twice to show
  // it accumulates, and cell 301 shows the neighbour is untouched.
  const struct {
    int depth;
    uint32_t bonus;
  } cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 4}, {7, 49}, {31, 961}, {32, 1000}, {60, 1000}};
  for (const auto& c : cases) {
    ClearHistory();
    HistoryAdd(300, c.depth);
    HistoryAdd(300, c.depth);
    EXPECT_EQ(HistoryTable[300].score, 2 * c.bonus) << "depth " << c.depth;
    EXPECT_EQ(HistoryTable[301].score, 0u);
  }
}

// When an add brings one cell to 32767 or more, every cell is shifted right by two. Here 32766+1
// becomes 8191, 403 becomes 100 and 3 becomes 0. In the second half, 32000+26² = 32676 is still
// below the limit, but adding the capped bonus of 1000 reaches 33676, which triggers the
// quartering.
TEST_F(MovePickerTest, HistoryScoresAreQuarteredWhenOneReaches32767) {
  HistoryTable[10].score = 32766;
  HistoryTable[2000].score = 403;
  HistoryTable[4095].score = 3;
  HistoryAdd(10, 0);  // 32767
  EXPECT_EQ(HistoryTable[10].score, 32767u >> 2);
  EXPECT_EQ(HistoryTable[2000].score, 100u) << "every cell";
  EXPECT_EQ(HistoryTable[4095].score, 0u);

  HistoryTable[10].score = 32000;
  HistoryTable[2000].score = 403;
  HistoryAdd(10, 26);  // 32676: not yet
  EXPECT_EQ(HistoryTable[10].score, 32676u);
  EXPECT_EQ(HistoryTable[2000].score, 403u);
  HistoryAdd(10, 32);  // 33676
  EXPECT_EQ(HistoryTable[10].score, 33676u >> 2);
  EXPECT_EQ(HistoryTable[2000].score, 100u);
}

// Once tried reaches 16384, both counts are halved, with good rounded up: 4097 becomes 2049 and
// 16384 becomes 8192. HistoryGood also counts a try, so in the second case good goes to 8191 and
// tried to 16384, and the halving gives 4096 and 8192.
TEST_F(MovePickerTest, GoodAndTriedCountsAreHalvedAt16384KeepingTheRatio) {
  HistoryTable[7] = {0, 4097, 16382};
  HistoryTried(7);
  EXPECT_EQ(HistoryTable[7].good, 4097) << "16383 tries: not yet";
  EXPECT_EQ(HistoryTable[7].tried, 16383);
  HistoryTried(7);
  EXPECT_EQ(HistoryTable[7].good, 2049) << "halved rounding up";
  EXPECT_EQ(HistoryTable[7].tried, 8192);

  HistoryTable[8] = {0, 8190, 16383};
  HistoryGood(8);
  EXPECT_EQ(HistoryTable[8].good, 4096);
  EXPECT_EQ(HistoryTable[8].tried, 8192);

  // A move that succeeds once in four tries, 16384 times over: the ratio stays near 1/4.
  ClearHistory();
  // Every fourth call is a success, and each call is one try, so the true ratio is exactly 1/4.
  // Across repeated halvings, the round-up may only drift the ratio slightly.
  for (int i = 0; i < 40000; ++i) (i % 4 == 0) ? HistoryGood(9) : HistoryTried(9);
  const HistoryCounter& h = HistoryTable[9];
  EXPECT_LT(h.tried, HistoryTriedLimit);
  EXPECT_NEAR(double(h.good) / h.tried, 0.25, 0.01);
}

// A quiet move's cell is piece×128 plus the board index row×9+file; c7 is row 2, file 2, so index
// 20. A capture's cell is piece×128 + 90 + (captured × index) mod 38. On b7 (index 19), victim 5
// gives 95 mod 38 = 19. NoPiece marks a quiet move, so victim id 0 still lands in the capture
// region.
TEST_F(MovePickerTest, HistoryCellsOfQuietMovesAndCaptures) {
  const struct {
    int piece, captured, square, cell;
  } cases[] = {
      {21, NoPiece, 0x55, 21 * 128 + 20},             // c7: board index 20
      {0, NoPiece, 0x33, 0},                          // a9: index 0
      {31, NoPiece, 0xCB, 31 * 128 + 89},             // i0: index 89
      {24, 5, 0x54, 24 * 128 + 90 + (5 * 19) % 38},   // b7
      {7, 27, 0xCB, 7 * 128 + 90 + (27 * 89) % 38},
      {16, 0, 0x47, 16 * 128 + 90},                   // the king's id 0 is a capture too
  };
  for (const auto& c : cases) EXPECT_EQ(HistoryCell(c.piece, c.captured, c.square), c.cell) << c.piece;

  // In a position, and after the move is made, the same cell is read.
  Load(Tactics);
  // One quiet knight move and one capture, so both cell formulas are checked against a real board.
  for (const char* text : {"d5c7", "b5b7"}) {
    const MoveSlot m = Text(text);
    const int cell = HistoryCellBefore(m);
    EXPECT_EQ(cell, HistoryCell(Position.Board[MoveFrom(m)], Position.Board[MoveTo(m)], MoveTo(m))) << text;
    HistoryTable[cell].good = 3;
    HistoryTable[cell].tried = 12;
    // The move must be accepted (MakeMove returns false) before the ratio is read from the
    // position after it.
    ASSERT_FALSE(MakeMove(m)) << text;
    // The ratio is good × 16384 / tried from the same cell as before the move: 3×16384/12 = 4096.
    EXPECT_EQ(HistoryRatioAfterMake(), 3 * 16384 / 12) << text;
    UnmakeMove();
  }
}

// A new move goes to slot 1 and the old slot 1 moves to slot 2; repeating the current killer 1
// changes nothing. The last step passes a with high bits set: it is stored as plain a and pushes b
// down. Capture killers follow the same rule.
TEST_F(MovePickerTest, KillerPairsKeepTheTwoLatestDifferentMoves) {
  MovePicker& p = Picker();
  const MoveSlot a = Text("b5b6"), b = Text("d5c7");
  const struct {
    MoveSlot update, first, second;
  } steps[] = {{a, a, 0}, {b, b, a}, {b, b, a}, {a | 0x12340000u, a, b}};
  for (const auto& s : steps) {
    p.UpdateKillers(s.update);
    EXPECT_EQ(p.moves[1], s.first);
    EXPECT_EQ(p.moves[2], s.second);
    p.UpdateCaptureKillers(s.update);
    EXPECT_EQ(p.captureKillers[0], s.first);
    EXPECT_EQ(p.captureKillers[1], s.second);
  }
}

// ---- The main picker ----

TEST_F(MovePickerTest, StagesComeInOrder) {
  // With cleared history, only the three moves given bonuses here have non-zero quiet keys. b2b4
  // and e0e1 tie at 100 and keep generation order. d5e7, a capture scoring 9, is set as killer 2
  // and is handed out at the killer stage.
  Load(Tactics);
  HistoryAdd(Cell("d5c7"), 20);  // 400
  HistoryAdd(Cell("b2b4"), 10);  // 100, generated after e0e1
  HistoryAdd(Cell("e0e1"), 10);
  SetKillers("b5b6", "d5e7");
  // The hash move d8e8 is a quiet check. It is handed out first and not again later among the
  // quiet moves.
  Picker().Init(Text("d8e8"));
  const std::vector<MoveSlot> got = Drain(false);

  EXPECT_EQ(Texts(got),
            "d8e8 "                          // hash move
            "b2b7 b5b7 g5g6 c2c9 "           // good captures, best first
            "b5b6 d5e7 "                     // killers (a quiet move, a weak capture)
            "d8d9 b5c5 "                     // the other captures
            "d5c7 e0e1 b2b4 "                // quiet moves by history
            "e0f0 e0d0 d5f6 d5f4 d5e3 d5c3 d8d7 d8d6 d8a8 d8b8 d8c8 d8f8 d8g8 d8h8 d8i8 b5b4 b5b3 "
            "b5a5 b2b3 b2b1 b2b0 b2a2 c2c4 c2c3 c2c1 c2c0 c2d2 c2e2 c2f2 c2g2 c2h2 c2i2 g5f5 g5h5");
  // The count is 1 hash move, 4 good captures, 2 killers, 2 other captures, 3 history moves and 34
  // remaining quiet moves.
  ASSERT_EQ(got.size(), 46u);
  // The hash move carries HashMoveTag as its key, and captures carry their capture scores.
  const int32_t keys[] = {HashMoveTag, 264, 204, 45, 15};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(MoveKey(got[i]), keys[i]) << MoveToCoordinates(got[i]);
  EXPECT_EQ(MoveKey(got[7]), 3);
  EXPECT_EQ(MoveKey(got[8]), -108);
  // A quiet move's key is its history score minus 32767, so an unscored quiet move keys −32767,
  // below every capture key shown.
  EXPECT_EQ(MoveKey(got[9]), 400 - 32767);
  EXPECT_EQ(MoveKey(got[10]), 100 - 32767);
  EXPECT_EQ(MoveKey(got[11]), 100 - 32767);
  EXPECT_EQ(MoveKey(got[12]), -32767);
}

// With no hash move, no killers and zero history, the 7 captures come first. The quiet moves must
// then follow exactly in generator order, so equal keys never reorder moves.
TEST_F(MovePickerTest, EqualHistoryKeepsGenerationOrder) {
  Load(Tactics);
  Picker().Init(0);
  const std::vector<MoveSlot> got = Drain(false);
  MoveSlot quiet[MaxSideMoves];
  const int n = GenerateQuietMoves(Position.SideToMove, quiet);
  ASSERT_EQ(int(got.size()), 7 + n);
  EXPECT_EQ(Texts({got.begin() + 7, got.end()}), Texts({quiet, quiet + n}));
}

// In check, the captures of the checker come first by score (642, 579, 504, then the king's −756),
// ahead of the king step.
TEST_F(MovePickerTest, InCheckCapturesOfTheCheckerComeFirst) {
  Load(RookOnTheKing);
  Picker().Init(0);
  EXPECT_EQ(Texts(Drain(false)), "d0e1 c2e1 a1e1 e0e1 e0f0");

  // The hash move first; a good capture as killer 1 stays among the good captures, a weak
  // capture as killer 2 comes at the killer stage.
  SetKillers("a1e1", "e0e1");
  // e0f0 comes once, at the front, and not again among the king steps.
  Picker().Init(Text("e0f0"));
  EXPECT_EQ(Texts(Drain(false)), "e0f0 d0e1 c2e1 a1e1 e0e1");
}

// Whatever the hash move and killers, the picker must hand out the generator's full list with
// nothing missing and nothing twice. The sorted comparison catches both faults. Killers that do
// not fit the position must be dropped.
TEST_F(MovePickerTest, EveryPseudoLegalMoveExactlyOnce) {
  const struct {
    const char* fen;
    const char* hash;
    const char* killer1;
    const char* killer2;
    const char* why;
  } cases[] = {
      {Tactics, "", "", "", "no hash move, no killers"},
      {Tactics, "b5b6", "b5b6", "d5e7", "the hash move is also killer 1"},
      {Tactics, "d5e7", "d8e8", "d5e7", "the hash move is also killer 2"},
      {Tactics, "c2c9", "b5b7", "d8e8", "killer 1 is a good capture"},
      {Tactics, "", "a5a6", "b5b9", "killers that do not fit: no piece, a blocked rook"},
      {Tactics, "", "b7a9", "d5d7", "killers that do not fit: the other side's move, no knight move"},
      {Opening, "h2e2", "b0c2", "h2h9", "opening, a capture as killer 2"},
      {OpeningBlack, "h7e7", "b9c7", "e0e1", "Black to move; killer 2 is a Red move"},
      {RookOnTheKing, "e0f0", "d0e1", "e0e1", "in check"},
      {RookOnTheKing, "", "", "", "in check, no hash move"},
      {RookFromAfar, "g2e2", "c2e3", "d5e5", "in check from afar"},
      {RookFromAfar, "", "", "", "in check from afar, no hash move"},
      // The king's step onto a pawn behind it scores 60: a strong capture among the quiet evasions.
      {KingOverPawn, "", "e1e0", "", "in check; killer 1 is the king taking a pawn"},
  };
  for (const auto& c : cases) {
    Load(c.fen);
    std::vector<MoveSlot> expected;
    // The previous record's givesCheck flag marks the side to move as in check. The expected list
    // is then the captures of the checker followed by the blocks and king steps.
    if (Position.CurrentRecord[-1].givesCheck) {
      expected = Evasions(EvadeCapture);
      const std::vector<MoveSlot> others = Evasions(EvadeInterpose | EvadeKingSteps);
      expected.insert(expected.end(), others.begin(), others.end());
    } else {
      MoveSlot all[MaxSideMoves];
      expected.assign(all, all + GenerateAllMoves(Position.SideToMove, all));
    }
    SetKillers(c.killer1, c.killer2);
    Picker().Init(M(c.hash));
    const std::vector<MoveSlot> got = Drain(false);
    EXPECT_EQ(Sorted(got), Sorted(expected)) << c.why << "\n got " << Texts(got) << "\n want " << Texts(expected);
    // When there is a hash move, it must be handed out first with the HashMoveTag key; WithKey
    // builds that exact slot.
    if (*c.hash) {
      ASSERT_FALSE(got.empty());
      EXPECT_EQ(got[0], WithKey(Text(c.hash), HashMoveTag)) << c.why;
    }
  }
}

// After a cut-off, ChargeCutoff adds a try to the quiet moves handed out before the cut-off move,
// never to the cut-off move itself. In every case here, captures and a cut-off among the bad
// captures charge nothing. A killer that was dropped, like a5a6, is not charged.
TEST_F(MovePickerTest, ChargeCutoffByPhase) {
  const struct {
    const char* hash;
    const char* killer1;
    const char* killer2;
    // The phase is read after this move is handed out, so it is the stage the picker would go to
    // next.
    const char* cutoff;  // the last move handed out
    int32_t phase;
    const char* charged;
  } cases[] = {
      {"d8e8", "b5b6", "d5c7", "d8e8", PhaseGenerateCaptures, ""},
      {"d8e8", "b5b6", "d5c7", "b2b7", PhaseGoodCaptures, "d8e8"},
      {"d8e8", "b5b6", "d5c7", "b5b6", PhaseKiller2, "d8e8"},
      {"d8e8", "b5b6", "d5c7", "d5c7", PhaseBadCapturesStart, "d8e8 b5b6"},
      {"d8e8", "b5b6", "d5c7", "d8d9", PhaseBadCaptures, ""},
      {"d8e8", "b5b6", "d5c7", "e0e1", PhaseQuietMoves, "d8e8 b5b6 d5c7 e0f0 e0d0"},
      // Killers and the hash move met again in the quiet list are charged once.
      {"d8e8", "b5b6", "d5c7", "b5b4", PhaseQuietMoves,
       "d8e8 b5b6 d5c7 e0f0 e0d0 e0e1 d5f6 d5f4 d5e3 d5c3 d8d7 d8d6 d8a8 d8b8 d8c8 d8f8 d8g8 d8h8 d8i8"},
      // A capture is never charged; a killer that was not handed out is not either.
      {"d5e7", "a5a6", "d5c7", "c2c9", PhaseGoodCaptures, ""},
      {"d5e7", "a5a6", "d5c7", "d5c7", PhaseBadCapturesStart, ""},
      {"d5e7", "a5a6", "d5c7", "e0d0", PhaseQuietMoves, "d5c7 e0f0"},
  };
  Load(Tactics);
  for (const auto& c : cases) {
    ClearHistory();
    SetKillers(c.killer1, c.killer2);
    Picker().Init(M(c.hash));
    const MoveSlot cutoff = Text(c.cutoff);
    // Steps through the picker up to the cut-off move. SameMove is used because the handed-out
    // slot carries a key.
    MoveSlot m = 0;
    do m = Picker().Next();
    while (m && !SameMove(m, cutoff));
    ASSERT_TRUE(m) << c.cutoff << " is never handed out";
    EXPECT_EQ(Picker().phase, c.phase) << "after " << c.cutoff;
    Picker().ChargeCutoff();

    std::vector<int> expected;
    for (const MoveSlot charged : Moves(c.charged)) expected.push_back(HistoryCellBefore(charged));
    std::vector<int> got;
    // Every cell starts at good 1 and tried 1. A charged cell shows tried 2; tried above 2 would
    // mean a move was charged twice.
    for (int cell = 0; cell < HistoryCells; ++cell) {
      const HistoryCounter& h = HistoryTable[cell];
      EXPECT_EQ(h.good, 1);
      EXPECT_LE(h.tried, 2) << "cell " << cell << " charged twice, cut-off " << c.cutoff;
      if (h.tried != 1) got.push_back(cell);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected) << "hash " << c.hash << ", cut-off " << c.cutoff;
  }
}

// ---- The quiescence picker ----

TEST_F(MovePickerTest, QuiescenceOutsideCheckGivesCapturesScoringAtLeastOne) {
  // Outside check, the picker gives only captures scoring at least 1, best first: 264, 204, 45,
  // 15, 9, 3, with b5c5 at −108 left out. None of these entry ply and evaluation slot pairs adds
  // quiet moves, and the quiet killers are ignored.
  Load(Tactics);
  SetKillers("b5b6", "d8e8");  // quiet killers stay unused
  const struct {
    int entryPly;
    int32_t evalSlot;
  } cases[] = {{Ply, 0}, {Ply, 1}, {Ply - 1, 2}, {Ply + 1, 5}};
  for (const auto& c : cases) {
    QuiesceEntryPly = int16_t(c.entryPly);
    Picker().InitQuiesce(0, false);
    Picker().evalSlot = c.evalSlot;
    const std::vector<MoveSlot> got = Drain(true);
    EXPECT_EQ(Texts(got), "b2b7 b5b7 g5g6 c2c9 d5e7 d8d9")
        << "entry ply " << c.entryPly << ", evaluation slot " << c.evalSlot;
    for (const MoveSlot m : got) EXPECT_EQ(MoveKey(m), CaptureScoreOf(m));
  }

  // No real capture scores exactly 0 or 1 here: set the rook's capture of the pawn to each.
  const MoveSlot rookTakesPawn = Text("b5c5");
  const int to = MoveTo(rookTakesPawn);
  int16_t& entry = CaptureScore[Position.Board[MoveFrom(rookTakesPawn)]][Position.Board[to]][to];
  const int16_t saved = entry;
  for (const int16_t score : {int16_t(0), int16_t(1)}) {
    entry = score;
    QuiesceEntryPly = Ply;
    Picker().InitQuiesce(0, false);
    Picker().evalSlot = 0;
    EXPECT_EQ(Texts(Drain(true)), score >= 1 ? "b2b7 b5b7 g5g6 c2c9 d5e7 d8d9 b5c5" : "b2b7 b5b7 g5g6 c2c9 d5e7 d8d9")
        << "b5c5 scoring " << score;
  }
  // CaptureScore is global, so the original entry is restored for the tests that follow.
  entry = saved;
}

// On the entry ply with evaluation slot 2 or 3, the quiet checks d8e8 and c2e2 follow the
// captures. They are ordered by history: c2e2 has 25 from depth 5, so it comes before d8e8 even
// though it is generated later.
TEST_F(MovePickerTest, QuiescenceAtItsEntryPlyWithAKingAttackAddsQuietKillersAndChecks) {
  Load(Tactics);
  QuiesceEntryPly = Ply;
  HistoryAdd(Cell("c2e2"), 5);  // the later generated check first

  Picker().InitQuiesce(0, false);
  Picker().evalSlot = 2;
  EXPECT_EQ(Texts(Drain(true)), "b2b7 b5b7 g5g6 c2c9 d5e7 d8d9 c2e2 d8e8");

  // Quiet killers come before the checks; a capture is no quiet killer.
  SetKillers("b5b6", "d8e8");
  Picker().InitQuiesce(0, false);
  Picker().evalSlot = 2;
  // d8e8 is a killer here, so it comes in the killer stage and is not given again among the
  // checks.
  EXPECT_EQ(Texts(Drain(true)), "b2b7 b5b7 g5g6 c2c9 d5e7 d8d9 b5b6 d8e8 c2e2");

  // Both killers are captures, so no killer stage appears, and b5c5 is still left out for its
  // negative score.
  SetKillers("d5e7", "b5c5");
  Picker().InitQuiesce(0, false);
  Picker().evalSlot = 3;
  EXPECT_EQ(Texts(Drain(true)), "b2b7 b5b7 g5g6 c2c9 d5e7 d8d9 c2e2 d8e8");
}

// The hash move comes first, then the capture killers in slot order, then the remaining captures
// by score, with each move given once. A quiet move or a blocked capture in a killer slot is
// dropped.
TEST_F(MovePickerTest, QuiescenceHashMoveAndCaptureKillersComeFirstAndOnce) {
  Load(Tactics);
  const struct {
    const char* hash;
    const char* captureKiller1;
    const char* captureKiller2;
    const char* order;
  } cases[] = {
      {"b5b7", "g5g6", "d8d9", "b5b7 g5g6 d8d9 b2b7 c2c9 d5e7"},
      {"", "b5b6", "d8d9", "d8d9 b2b7 b5b7 g5g6 c2c9 d5e7"},  // a quiet move is no capture killer
      {"d8d9", "d8d9", "g5g6", "d8d9 g5g6 b2b7 b5b7 c2c9 d5e7"},
      {"", "b5b9", "d8d9", "d8d9 b2b7 b5b7 g5g6 c2c9 d5e7"},  // the rook's line is blocked
  };
  for (const auto& c : cases) {
    // The capture killers are set directly. InitQuiesce must keep them, since the expected orders
    // depend on them.
    Picker().captureKillers[0] = M(c.captureKiller1);
    Picker().captureKillers[1] = M(c.captureKiller2);
    Picker().InitQuiesce(M(c.hash), false);
    EXPECT_EQ(Texts(Drain(true)), c.order) << "hash " << c.hash << ", capture killers " << c.captureKiller1 << " "
                                           << c.captureKiller2;
  }
}

// In check, every evasion is given, including the king's capture scoring 4×168−1428 = −756 and the
// quiet king step. The at-least-1 rule that applies outside check does not filter them.
TEST_F(MovePickerTest, QuiescenceInCheckGivesEveryEvasion) {
  Load(RookOnTheKing);
  Picker().InitQuiesce(0, true);
  Picker().evalSlot = 0;
  const std::vector<MoveSlot> got = Drain(true);
  EXPECT_EQ(Texts(got), "d0e1 c2e1 a1e1 e0e1 e0f0") << "the king's capture scores -756 and still comes";
  EXPECT_EQ(MoveKey(got[3]), 4 * 168 - 1428);

  Load(RookFromAfar);
  Picker().InitQuiesce(0, true);
  const std::vector<MoveSlot> all = Drain(true);
  std::vector<MoveSlot> expected = Evasions(EvadeCapture | EvadeInterpose | EvadeKingSteps);
  EXPECT_EQ(Sorted(all), Sorted(expected)) << Texts(all);
  ASSERT_FALSE(all.empty());
  // The pawn on d5 takes the checking rook on e5, and that capture comes first.
  EXPECT_EQ(MoveToCoordinates(all[0]), "d5e5") << "the capture of the checker first";
}

}  // namespace
