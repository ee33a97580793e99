// Walks through the book: subtree deletion, statistics, cycles, the game record around a
// walk, the shipped book and the think's book answer.
#include <algorithm>
#include <functional>
#include <set>

#include "book_fixture.h"
#include "record/game_file.h"
#include "search/search_fixture.h"

namespace {

// Two lines that reach the same position in different orders.
const std::vector<std::string> Transposing = {"h2e2 h9g7 h0g2 g6g5 c3c4 i9h9", "h2e2 g6g5 c3c4 h9g7 h0g2"};

TEST_F(BookTest, SubtreeDeletionFromTheStartEmptiesTheBook) {
  LearnLines(Transposing);
  ASSERT_EQ(book.Header().entries, 17u);
  ASSERT_EQ(book.Header().totalMoves, 20u);
  NewGamePosition();
  EXPECT_EQ(book.Statistics(), 20);
  EXPECT_EQ(book.Header().walkPositions, 17u);
  // The shared position is walked once; each stored move is counted once.
  EXPECT_EQ(book.DeleteSubtree(), 20);
  EXPECT_EQ(book.Header().walkMoves, 20u);
  EXPECT_EQ(book.Header().walkPositions, 17u);
  EXPECT_EQ(book.Header().entries, 0u);
  EXPECT_EQ(book.Header().totalMoves, 0u);
}

TEST_F(BookTest, AfterASubtreeDeletionTheRestIsSortedAndLoadsAgain) {
  LearnLines(Transposing);
  LearnLines({"c3c4 g6g5 b0c2", "h2e2 b9c7 b0c2"});
  const uint32_t entries = book.Header().entries, moves = book.Header().totalMoves;
  Reach("h2e2 g6g5");  // its subtree: c3c4, h9g7, h0g2 into the shared position, then i9h9
  EXPECT_EQ(book.DeleteSubtree(), 4);
  EXPECT_EQ(book.Header().walkPositions, 4u);
  EXPECT_EQ(book.Header().entries, entries - 4);
  EXPECT_EQ(book.Header().totalMoves, moves - 4);
  EXPECT_EQ(book.Find(Key()), nullptr);
  EXPECT_TRUE(Sorted());
  uint32_t sum = 0;
  for (uint32_t i = 0; i < book.Header().entries; ++i) {
    EXPECT_GT(book.Entry(i).count, 0) << i;
    sum += uint32_t(book.Entry(i).count);
  }
  EXPECT_EQ(sum, book.Header().totalMoves);
  OpeningBook again;
  ASSERT_TRUE(again.LoadBytes(book.Bytes()));
  EXPECT_EQ(again.Bytes(), book.Bytes());
  // The mirror line and the rest of the book are untouched; the other path into the
  // shared position now ends there.
  Reach("b2e2 c6c5");
  EXPECT_EQ(MovesOf(Key()), std::vector<std::string>{"g3g4"});
  Reach("h2e2 h9g7 h0g2 g6g5 c3c4");
  EXPECT_TRUE(MovesOf(Key()).empty());
  Reach("h2e2 h9g7 h0g2 g6g5");
  EXPECT_EQ(MovesOf(Key()), std::vector<std::string>{"c3c4"});
  // Moves into the deleted positions are still counted, as moves of the positions left.
  NewGamePosition();
  EXPECT_EQ(book.Statistics(), int(book.Header().totalMoves));
  EXPECT_EQ(book.Header().walkPositions, book.Header().entries);
}

TEST_F(BookTest, BooksWithCyclesAreWalkedToAnEnd) {
  // Knights out and home again: the fourth move returns to the start position.
  LearnLines({"h0g2 h9g7 g2h0 g7h9", "h2e2 h9g7 e2h2 g7h9"});
  const uint32_t moves = book.Header().totalMoves;
  NewGamePosition();
  EXPECT_EQ(book.Statistics(), int(moves));
  EXPECT_EQ(book.Header().walkPositions, book.Header().entries);
  Reach("h0g2 h9g7");  // inside the cycle
  EXPECT_EQ(book.Statistics(), int(moves));
  EXPECT_EQ(book.DeleteSubtree(), int(moves));
  EXPECT_EQ(book.Header().entries, 0u);
}

TEST_F(BookTest, WalksLeaveTheGameRecordAsItWas) {
  LearnLines({"h2e2 h9g7 h0g2 i9h9 i0h0 b9c7", "h2e2 h9g7 h0g2 b9c7"});
  PlayLine("h2e2 h9g7 h0g2 i9h9 i0h0 b9c7");
  for (int i = 0; i < 4; ++i) UnmakeMove();
  Position.GamePly = 2;
  const uint8_t plays[2] = {0, 0};
  const std::vector<uint8_t> before = GameFileBytes(plays);
  ASSERT_FALSE(before.empty());
  std::vector<MoveRecord> records(Position.MoveStack(), Position.MoveStack() + 7);
  EXPECT_GT(book.Statistics(), 0);
  EXPECT_GT(book.DeleteSubtree(), 0);
  EXPECT_EQ(GameFileBytes(plays), before);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Position.MoveStack()[i].move, records[size_t(i)].move) << i;
    EXPECT_EQ(Position.MoveStack()[i].key, records[size_t(i)].key) << i;
  }
  // The moves after the current ply still replay.
  // The deleted positions come back; their mirror images were never gone.
  EXPECT_EQ(book.LearnGame(2), 4);
  EXPECT_EQ(Position.GamePly, 6);
}

TEST_F(BookTest, WalksPassOverMovesThatCannotBePlayed) {
  NewGamePosition();
  book.Add(Key(), MoveFromText("a0a5"));
  book.Add(Key(), MoveFromText("e5e6"));
  book.Add(Key(), MoveFromText("h2e2"));
  EXPECT_EQ(book.Statistics(), 1);
  EXPECT_EQ(book.DeleteSubtree(), 3);  // all three go with the position
  EXPECT_EQ(book.Header().entries, 0u);
}

// The book shipped in data/: every position reachable from the start, every move legal,
// every position with its mirror image.
TEST_F(BookTest, TheShippedBookIsSoundOpeningPlay) {
  ASSERT_EQ(book.Load(JB_DATA "/OpenBook.dat"), BookLoad::Loaded);
  EXPECT_TRUE(boxes.empty());
  EXPECT_GE(book.Header().entries, 900u);
  std::set<ZobristKey> seen;
  int illegal = 0, missingMirror = 0, deepest = 0;
  std::vector<std::string> line;
  std::function<void()> walk = [&] {
    const ZobristKey key = Key();
    const BookEntry* e = book.Find(key);
    if (!e || !seen.insert(key).second) return;
    if (!book.Find(MirroredKey())) ++missingMirror;
    deepest = std::max(deepest, int(line.size()));
    const BookEntry entry = *e;
    for (int i = 0; i < entry.count; ++i) {
      const uint32_t move = entry.moves[i].move;
      BoardArrays board = static_cast<const BoardArrays&>(Position);
      if (!IsPlayerMoveValid(move, board, Position.SideToMove, true)) {
        ADD_FAILURE() << MoveToCoordinates(move) << " after" << ::testing::PrintToString(line);
        ++illegal;
        continue;
      }
      MakeMove(move);
      line.push_back(MoveToCoordinates(move));
      walk();
      line.pop_back();
      UnmakeMove();
    }
  };
  NewGamePosition();
  walk();
  EXPECT_EQ(illegal, 0);
  EXPECT_EQ(missingMirror, 0);
  EXPECT_EQ(seen.size(), book.Header().entries);  // nothing unreachable
  EXPECT_GE(deepest, 15);
  // The main openings are all offered from the start.
  NewGamePosition();
  const std::vector<std::string> start = MovesOf(Key());
  for (const char* m : {"h2e2", "b2e2", "c3c4", "g3g4", "c0e2", "g0e2", "b0c2", "h0g2", "b2f2", "h2d2"})
    EXPECT_NE(std::find(start.begin(), start.end(), m), start.end()) << m;
}

class BookThinkTest : public SearchTest {};

TEST_F(BookThinkTest, TheComputerAnswersFromTheBookAtOnceWithAnyStoredMove) {
  OpeningBook& shipped = BookArray;
  ASSERT_EQ(shipped.Load(JB_DATA "/OpenBook.dat"), BookLoad::Loaded);
  SetBookLookup([](MoveSlot& move) { return BookArray.LookupForPlay(move); });
  ThinkOpt.ComputerPlays[Red] = 1;
  NewGamePosition();
  std::set<uint32_t> stored;
  const BookEntry* e = shipped.Find(Position.CurrentRecord->key);
  ASSERT_NE(e, nullptr);
  for (int i = 0; i < e->count; ++i) stored.insert(e->moves[i].move);
  std::set<uint32_t> played;
  for (int i = 0; i < 40 * int(stored.size()); ++i) {
    const Result r = Search("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 20);
    ASSERT_EQ(r.depth, 0);
    ASSERT_EQ(r.score, 0);
    ASSERT_TRUE(stored.count(r.move)) << MoveToCoordinates(r.move);
    played.insert(r.move);
  }
  EXPECT_EQ(played, stored);
  // Pondering (the computer does not play the side to move) searches instead.
  ThinkOpt.ComputerPlays[Red] = 0;
  EXPECT_EQ(Search("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 2).depth, 2);
  shipped.Clear();
}

}  // namespace
