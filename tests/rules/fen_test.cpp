/*
 * Tests reading and writing board text against the shared position. The start text must give
 * exactly what NewGamePosition builds. An upside-down read must equal a text-level flip. The
 * lenient reader drops what it cannot place, and the key it builds must still equal one computed
 * from scratch. CheckFenText must refuse unplayable text with a reason. The file helpers must
 * round-trip a position, and KeyText's layout is pinned.
 */
#include "rules/fen.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "rules/attack.h"

namespace {

const char* const StartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

TEST_F(CoreTest, StartPositionRoundTripsAndMatchesNewGame) {
  NewGamePosition();
  EXPECT_STREQ(WritePositionFen(), StartFen);
  // Board, piece squares and key are copied before the read, because SetPositionFromFen overwrites
  // Position in place.
  BoardArrays newGame = Position;
  ZobristKey key = Position.CurrentRecord->key;
  SetPositionFromFen(StartFen, false);
  EXPECT_EQ(0, std::memcmp(newGame.Board, Position.Board, sizeof newGame.Board));
  EXPECT_EQ(0, std::memcmp(newGame.PieceSquare, Position.PieceSquare, sizeof newGame.PieceSquare));
  EXPECT_EQ(Position.CurrentRecord->key, key);
  EXPECT_EQ(Position.CurrentRecord->value, 0);  // a symmetric position
}

// Upside down: rows in reverse order, every letter's case exchanged, the other side letter.
std::string FlipFenText(const std::string& fen) {
  // The side letter is taken as the text's last character, so the input must end with it, as every
  // test string does.
  std::string board = fen.substr(0, fen.find(' '));
  char side = fen.back();
  std::vector<std::string> rows;
  // The last row has no slash after it: find returns npos, and slash - start then covers the rest
  // of the text.
  for (size_t start = 0;;) {
    size_t slash = board.find('/', start);
    rows.push_back(board.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string out;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    // XOR with 0x20 swaps the ASCII case of a letter, so 'r' (0x72) becomes 'R' (0x52). Digits
    // count empty points and pass through unchanged.
    for (char ch : *it) out += std::isalpha(static_cast<unsigned char>(ch)) ? char(ch ^ 0x20) : ch;
    out += '/';
  }
  // The slash left after the final row becomes the space before the side letter, so "4k4/9 w"
  // turns into "9/4K4 b".
  out.back() = ' ';
  return out + (side == 'w' ? 'b' : 'w');
}

TEST_F(CoreTest, UpsideDownReadingFlipsRowsColoursAndSide) {
  const char* fens[] = {StartFen, "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w",
                        "3k5/9/9/P1P1P1P1P/9/9/p1p1p1p1p/9/9/4K4 b"};
  for (const char* fen : fens) {
    SetPositionFromFen(fen, false);
    EXPECT_STREQ(WritePositionFen(), fen);
    SetPositionFromFen(fen, true);
    EXPECT_EQ(WritePositionFen(), FlipFenText(fen)) << fen;
    // Even a flipped read must leave an incremental key equal to the key computed from the placed
    // pieces.
    EXPECT_EQ(Position.CurrentRecord->key, ComputeKey(Position));
  }
}

TEST_F(CoreTest, ReaderSetsTheInCheckFlagAndTheRootValue) {
  SetPositionFromFen("4k4/9/9/9/9/9/9/9/4R4/3K5 b", false);
  EXPECT_EQ(Position.SideToMove, Black);
  // The record before the current one holds the check flag. Here the rook on e1 checks Black's
  // king on e9 along the empty e file, so the reader must set it.
  EXPECT_EQ(Position.CurrentRecord[-1].givesCheck, 1);
  EXPECT_EQ(Position.CurrentRecord->key & SideKey, Position.CurrentRecord->key);
  EXPECT_EQ(Position.CurrentRecord->key, ComputeKey(Position));
  // Black to move and a Red rook up: Black's value is negative.
  EXPECT_LT(Position.CurrentRecord->value, 0);
}

TEST_F(CoreTest, LenientReaderPassesOverWhatItCannotPlace) {
  struct Case { const char* in; const char* out; };
  // Each out text is what the writer returns after the reader skipped the pieces or characters it
  // could not place.
  const Case cases[] = {
      {" b", "9/9/9/9/9/9/9/9/9/9 b"},                                             // no board part
      {"3k5/9/9/9/9/9/9/9/NNN6/4K4 w", "3k5/9/9/9/9/9/9/9/NN7/4K4 w"},              // a third knight
      {"3k5/9/9/9/9/9/9/9/9/B3K4 w", "3k5/9/9/9/9/9/9/9/9/4K4 w"},                  // bishop off its points
      {"3k5/9/9/9/9/9/9/9/P8/4K4 w", "3k5/9/9/9/9/9/9/9/9/4K4 w"},                  // pawn behind its start
      {"3k5xyz/9/9/9/9/9/9/9/9/4K4 r", "3k5/9/9/9/9/9/9/9/9/4K4 w"},                // unknown letters, r = Red
      {"3k5/9/9/9/9/9/9/9/9/4K4/9/9/R8 w", "3k5/9/9/9/9/9/9/9/9/4K4 w"},            // rows past the tenth
      {"3k55R/9/9/9/9/9/9/9/9/4K4 w", "3k5/9/9/9/9/9/9/9/9/4K4 w"},                 // points past the ninth
      {"k&&&&&&&&&/9 w", "9/9/9/9/9/9/9/9/9/9 w"},                                   // king off the palace
  };
  for (const Case& c : cases) {
    SetPositionFromFen(c.in, false);
    EXPECT_STREQ(WritePositionFen(), c.out) << c.in;
    // Skipped pieces must leave no trace in the key: it still equals ComputeKey on what was
    // actually placed.
    EXPECT_EQ(Position.CurrentRecord->key, ComputeKey(Position)) << c.in;
  }
}

TEST_F(CoreTest, StrictCheckRefusesUnplayableText) {
  const char* bad[] = {
      "", "9/9/9/9/9/9/9/9/9/9 w", "rnbakabnr/9 w",
      "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR x",
      "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNRR w",
      "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABN w",
      "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR/9 w",
      "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKQBNR w",
      "3k5/9/9/9/9/9/9/9/NNN6/4K4 w",
      "3k5/9/9/9/9/9/9/9/9/B3K4 w",
      "4k4/9/9/9/9/9/9/9/9/4K4 w",   // kings facing: the side not to move is in check
      "4k4/9/9/9/9/9/9/9/4R4/3K5 w",  // Black, not to move, is in check
      "4k4/9/9/9/9/9/9/9/9/9 w",
  };
  // Every bad text must both fail and explain why, and the reason is fresh for each case.
  for (const char* fen : bad) {
    std::string reason;
    EXPECT_FALSE(CheckFenText(fen, reason)) << fen;
    EXPECT_FALSE(reason.empty()) << fen;
  }
  std::string reason;
  // The start text must pass, and the reason is streamed so a refusal would show it.
  EXPECT_TRUE(CheckFenText(StartFen, reason)) << reason;
}

TEST_F(CoreTest, FenFilesRoundTrip) {
  std::string path = (std::filesystem::temp_directory_path() / "jadeboard_fen_test.fen").string();
  SetPositionFromFen("r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w", false);
  std::string written = WritePositionFen();
  // The position is saved, then replaced by the start position, so a successful load must bring
  // back the saved text.
  ASSERT_TRUE(SaveFenFile(path));
  NewGamePosition();
  ASSERT_TRUE(LoadFenFile(path, false));
  EXPECT_EQ(written, WritePositionFen());
  std::remove(path.c_str());
  // After the file is removed, loading must fail. Saving into a directory that does not exist must
  // fail as well.
  EXPECT_FALSE(LoadFenFile(path, false));
  EXPECT_FALSE(SaveFenFile("/nonexistent-dir/x.fen"));
}

TEST(KeyTextTest, HighHalfThenLowHalfSpacePadded) {
  // The high 32 bits print first and then the low 32, each as eight hex digits with leading zeros
  // shown as spaces: 0x00000012 becomes "      12".
  EXPECT_EQ(KeyText(0x0000001200abcdefULL), "      12  abcdef");
  EXPECT_EQ(KeyText(~0ULL), "ffffffffffffffff");
}

}  // namespace
