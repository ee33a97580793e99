/*
 * Tests the binary game file: its fixed size and byte layout, exact round trips of the board, ply
 * counters and move records, and refusal of damaged or unreadable files. Snapshot and
 * ExpectSameGame capture and compare what a load must restore. Le32, PutLe32 and RecordAt read and
 * patch the little-endian fields at the offsets ByteLayout pins down. A failed load or save must
 * leave both the game in memory and any earlier file unchanged.
 */
#include "record/game_file.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <unistd.h>

#include "eval/evaluate.h"
#include "record/game_record.h"
#include "rules/makemove.h"
#include "record_fixture.h"

namespace {

namespace fs = std::filesystem;

class GameFileTest : public RecordFileTest {
 protected:
  GameFileTest() : RecordFileTest("jb_game_file_") {}

  // Ten plies with four captures, the player as Red and the engine as Black.
  void PlayTenPlies() {
    const char* moves[] = {"h2e2", "h9g7", "e2e6", "g7e6", "h0g2", "b9c7", "b2e2", "i9i8", "e2e6", "c7e6"};
    for (int i = 0; i < 10; ++i) {
      // The engine's scores are 11 * i - 40, so ply 2 scores -29 and ply 10 scores 59, giving
      // records a mix of signs.
      if (i % 2 == 0) ASSERT_TRUE(RecordPlayerMove(M(moves[i]))) << moves[i];
      else PlayEngineMove(M(moves[i]), 11 * i - 40);
      // GamePly must advance by one per entered move, or later offsets would be wrong.
      ASSERT_EQ(Position.GamePly, i + 1) << moves[i];
    }
  }

};

// Everything a load must restore, kept by value so a later load cannot change it.
struct GameSnapshot {
  BoardArrays board;
  int32_t gamePly, gameLength;
  std::vector<MoveRecord> records;  // up to and including GamePly
};

GameSnapshot Snapshot() {
  GameSnapshot s{Position, Position.GamePly, Position.GameLength, {}};
  // Copies GamePly + 1 records, 11 after ten plies, the last being the current record; records
  // past GamePly are not taken.
  s.records.assign(Position.MoveStack(), Position.MoveStack() + Position.GamePly + 1);
  return s;
}

// Board arrays are compared bytewise, and each record field by field with its index in the failure
// message.
void ExpectSameGame(const GameSnapshot& a, const GameSnapshot& b) {
  EXPECT_EQ(0, std::memcmp(a.board.Board, b.board.Board, sizeof a.board.Board));
  EXPECT_EQ(0, std::memcmp(a.board.PieceSquare, b.board.PieceSquare, sizeof a.board.PieceSquare));
  EXPECT_EQ(0, std::memcmp(a.board.RowBits, b.board.RowBits, sizeof a.board.RowBits));
  EXPECT_EQ(0, std::memcmp(a.board.FileBits, b.board.FileBits, sizeof a.board.FileBits));
  EXPECT_EQ(a.board.SideToMove, b.board.SideToMove);
  EXPECT_EQ(a.gamePly, b.gamePly);
  EXPECT_EQ(a.gameLength, b.gameLength);
  ASSERT_EQ(a.records.size(), b.records.size());
  for (size_t n = 0; n < a.records.size(); ++n) {
    const MoveRecord &x = a.records[n], &y = b.records[n];
    EXPECT_EQ(x.key, y.key) << "record " << n;
    EXPECT_EQ(x.value, y.value) << "record " << n;
    if (n + 1 == a.records.size()) break;  // the current record holds no move yet
    EXPECT_EQ(x.move, y.move) << "record " << n;
    EXPECT_EQ(x.captured, y.captured) << "record " << n;
    EXPECT_EQ(x.score, y.score) << "record " << n;
    EXPECT_EQ(x.quietCount, y.quietCount) << "record " << n;
    EXPECT_EQ(x.givesCheck, y.givesCheck) << "record " << n;
    EXPECT_EQ(x.lastIrreversible, y.lastIrreversible) << "record " << n;
  }
}

// The whole file as bytes, empty if it cannot be opened.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(GameFileTest, NewGameRoundTrip) {
  const uint8_t flags[2] = {1, 0};
  ASSERT_TRUE(SaveGame(PathOf("new.cnd"), flags));
  // The file has the full fixed size even for a game with no moves.
  EXPECT_EQ(fs::file_size(PathOf("new.cnd")), GameFileSize);
  // Ten plies in memory make sure the load really replaces the game.
  PlayTenPlies();
  uint8_t loaded[2] = {0, 1};
  ASSERT_TRUE(LoadGame(PathOf("new.cnd"), loaded));
  EXPECT_STREQ(WritePositionFen(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
  EXPECT_EQ(Position.GamePly, 0);
  EXPECT_EQ(Position.GameLength, 0);
  EXPECT_EQ(loaded[0], 1);
  EXPECT_EQ(loaded[1], 0);
  // The loaded key must equal one computed afresh from the board.
  EXPECT_EQ(Position.CurrentRecord->key, ComputeKey(Position));
  EXPECT_EQ(Position.CurrentRecord->value, 0);
}

TEST_F(GameFileTest, TenPliesRoundTrip) {
  PlayTenPlies();
  const GameSnapshot before = Snapshot();
  const uint8_t flags[2] = {1, 0};
  ASSERT_TRUE(SaveGame(PathOf("ten.cnd"), flags));
  const std::vector<uint8_t> saved = ReadBytes(PathOf("ten.cnd"));

  // A different move in memory means any field the load skips would show up in the comparison.
  NewGamePosition();
  ASSERT_TRUE(RecordPlayerMove(M("b2e2")));
  uint8_t loaded[2] = {0, 0};
  ASSERT_TRUE(LoadGame(PathOf("ten.cnd"), loaded));
  ExpectSameGame(before, Snapshot());
  EXPECT_EQ(0, std::memcmp(DisplayPosition.Board, Position.Board, sizeof Position.Board));
  EXPECT_EQ(loaded[0], 1);
  // Saving again gives the same bytes.
  EXPECT_EQ(GameFileBytes(flags), saved);
  // A save leaves no ".part" file beside its target.
  EXPECT_FALSE(fs::exists(PathOf("ten.cnd.part")));
}

TEST_F(GameFileTest, FenStartWithMovesBeyondTheCurrentPly) {
  // A start that is not the opening, with Black to move first.
  SetPositionFromFen("3ak4/9/4b4/9/9/9/9/4B4/4A4/3K1R3 b", false);
  const char* moves[] = {"d9e8", "f0f5", "e7c9", "f5f8", "e8d7", "f8f9"};
  for (const char* move : moves) ASSERT_TRUE(RecordPlayerMove(M(move))) << move;
  const ZobristKey finalKey = Position.CurrentRecord->key;
  const uint8_t nobody[2] = {0, 0};
  uint32_t highlight;
  // With no computer side, one round steps back two plies, so GamePly becomes 4 while GameLength
  // stays 6.
  ASSERT_TRUE(TakeBackRound(nobody, highlight));
  const GameSnapshot before = Snapshot();
  ASSERT_TRUE(SaveGame(PathOf("fen.cnd"), nobody));

  NewGamePosition();
  uint8_t loaded[2] = {1, 1};
  ASSERT_TRUE(LoadGame(PathOf("fen.cnd"), loaded));
  ExpectSameGame(before, Snapshot());
  EXPECT_EQ(Position.GameLength, 6);
  EXPECT_EQ(Position.SideToMove, Black);
  // The plies beyond the current one replay after loading.
  ASSERT_TRUE(ReplayRound(loaded, highlight));
  EXPECT_EQ(Position.GamePly, 6);
  EXPECT_EQ(Position.CurrentRecord->key, finalKey);
  // Record 5 holds f8f9, the sixth ply, which checks the king.
  EXPECT_EQ(Position.MoveStack()[5].givesCheck, 1);
  EXPECT_EQ(highlight, M("f8f9"));
}

// A position from board editing: Black has no king. The values still come back as they were.
TEST_F(GameFileTest, KinglessPositionRoundTrip) {
  SetPositionFromFen("4r4/9/9/9/9/9/9/9/9/3K1R3 w", false);
  for (const char* move : {"f0f5", "e9e8", "f5f6", "e8e9"}) ASSERT_TRUE(RecordPlayerMove(M(move))) << move;
  const GameSnapshot before = Snapshot();
  const uint8_t flags[2] = {0, 0};
  ASSERT_TRUE(SaveGame(PathOf("kingless.cnd"), flags));
  NewGamePosition();
  // Zeroing the phase first shows that the load sets it again.
  GamePhase = 0;
  uint8_t loaded[2];
  ASSERT_TRUE(LoadGame(PathOf("kingless.cnd"), loaded));
  ExpectSameGame(before, Snapshot());
  EXPECT_EQ(GamePhase, 3);  // the evaluation's phase describes the loaded game
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  // Assembles four bytes low byte first, e.g. 0A 00 00 00 gives 10.
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void PutLe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // Writes v low byte first, the inverse of Le32.
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Records follow the 32-byte piece table: record 0 starts at 32 and record n at 32 + n *
// SavedRecordSize.
constexpr size_t RecordAt(int n) { return 32 + SavedRecordSize * size_t(n); }

TEST_F(GameFileTest, ByteLayout) {
  PlayTenPlies();
  const uint8_t flags[2] = {1, 0};
  const std::vector<uint8_t> b = GameFileBytes(flags);
  // 32 piece bytes, the records, and an 11-byte trailer at 16032..16042.
  ASSERT_EQ(b.size(), 16043u);
  // The first 32 bytes are the square of each piece id.
  EXPECT_EQ(0, std::memcmp(b.data(), Position.PieceSquare, 32));
  for (int n = 0; n <= 10; ++n) {
    const MoveRecord& r = Position.MoveStack()[n];
    const size_t at = RecordAt(n);
    EXPECT_EQ(Le32(b, at), r.move) << n;
    EXPECT_EQ(b[at + 4], r.captured) << n;
    EXPECT_EQ(b[at + 5], r.spare) << n;
    EXPECT_EQ(Le32(b, at + 8), KeyLow(r.key)) << n;
    EXPECT_EQ(Le32(b, at + 12), KeyHigh(r.key)) << n;
    EXPECT_EQ(int32_t(Le32(b, at + 16)), r.score) << n;
    EXPECT_EQ(int32_t(Le32(b, at + 20)), r.value) << n;
    EXPECT_EQ(b[at + 24], r.givesCheck) << n;
    EXPECT_EQ(int32_t(Le32(b, at + 28)), r.quietCount) << n;
    EXPECT_EQ(b[at + 32], r.flag) << n;
    // These offsets are padding and must be written as zero.
    for (size_t pad : {6, 7, 25, 26, 27, 33, 34, 35}) EXPECT_EQ(b[at + pad], 0) << n << " +" << pad;
  }
  EXPECT_EQ(Le32(b, RecordAt(2)), M("e2e6"));
  EXPECT_EQ(b[RecordAt(2) + 4], 13);  // Black's centre pawn
  // GameLength sits at 16032 and GamePly at 16036; both are 10 after ten plies.
  EXPECT_EQ(Le32(b, 16032), 10u);
  EXPECT_EQ(Le32(b, 16036), 10u);
  // 16040 and 16041 hold the two flags given to the save, and 16042 the side to move.
  EXPECT_EQ(b[16040], 1);
  EXPECT_EQ(b[16041], 0);
  EXPECT_EQ(b[16042], Red);
}

// Each damaged file is refused and the game in memory stays as it was.
TEST_F(GameFileTest, DamagedFilesAreRefused) {
  PlayTenPlies();
  const uint8_t flags[2] = {1, 0};
  const std::vector<uint8_t> good = GameFileBytes(flags);
  struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
  };
  // Each entry breaks one rule, such as the header's counters, the piece table, the trailer bytes
  // or a record, and the last two also check moves stored past GamePly.
  const Damage damages[] = {
      {"empty", [](auto& b) { b.clear(); }},
      {"truncated", [](auto& b) { b.pop_back(); }},
      {"longer", [](auto& b) { b.push_back(0); }},
      {"piece off the board", [](auto& b) { b[5] = 0x20; }},
      {"two pieces on one point", [](auto& b) { b[1] = b[2]; }},
      {"bishop off its points", [](auto& b) { b[19] = SquareAt(4, 4); }},
      {"GameLength beyond the record", [](auto& b) { PutLe32(b, 16032, 400); }},
      {"huge GameLength", [](auto& b) { PutLe32(b, 16032, 0xFFFFFFFF); }},
      {"huge GamePly", [](auto& b) { PutLe32(b, 16036, 0x80000000); }},
      {"GamePly beyond GameLength", [](auto& b) { PutLe32(b, 16036, 11); }},
      {"side byte", [](auto& b) { b[16042] = 2; }},
      {"wrong side to move", [](auto& b) { b[16042] = Black; }},
      {"computer flag", [](auto& b) { b[16040] = 7; }},
      {"no move below GamePly", [](auto& b) { PutLe32(b, RecordAt(4), 0); }},
      {"illegal first move", [](auto& b) { PutLe32(b, RecordAt(0), MoveFromText("h1e2")); }},
      {"captured piece on the board", [](auto& b) { b[RecordAt(2) + 4] = 0; }},
      {"captured id out of range", [](auto& b) { b[RecordAt(2) + 4] = 200; }},
      {"negative quiet count", [](auto& b) { PutLe32(b, RecordAt(5) + 28, 0xFFFFFFFF); }},
      {"huge quiet count", [](auto& b) { PutLe32(b, RecordAt(5) + 28, 0x7FFFFFFF); }},
      {"illegal move beyond GamePly",
       [](auto& b) {
         PutLe32(b, 16032, 11);
         PutLe32(b, RecordAt(10), MoveFromText("a0a9"));
       }},
      {"no move beyond GamePly",
       [](auto& b) {
         PutLe32(b, 16032, 11);
         PutLe32(b, RecordAt(10), 0);
       }},
  };

  NewGamePosition();
  // A game that differs from the damaged files, so a partial load would change the image.
  ASSERT_TRUE(RecordPlayerMove(M("b2e2")));
  const std::vector<uint8_t> memory = GameFileBytes(flags);
  const BoardArrays display = DisplayPosition;
  // The current record pointer must also stay where it was.
  const MoveRecord* current = Position.CurrentRecord;
  for (const Damage& d : damages) {
    std::vector<uint8_t> bytes = good;
    d.apply(bytes);
    // A refused load must not write these flags.
    uint8_t loaded[2] = {1, 0};
    std::string reason;
    EXPECT_FALSE(LoadGameBytes(bytes, loaded, &reason)) << d.name;
    // Each refusal must say why.
    EXPECT_FALSE(reason.empty()) << d.name;
    EXPECT_EQ(GameFileBytes(flags), memory) << d.name;
    EXPECT_EQ(0, std::memcmp(&display, &DisplayPosition, sizeof display)) << d.name;
    EXPECT_EQ(Position.CurrentRecord, current) << d.name;
    EXPECT_EQ(loaded[0], 1) << d.name;
    EXPECT_EQ(loaded[1], 0) << d.name;
  }
  std::string reason;
  uint8_t loaded[2] = {1, 0};
  EXPECT_FALSE(LoadGame(PathOf("missing.cnd"), loaded, &reason));
  EXPECT_EQ(reason, "the file cannot be opened");
  // A folder in place of a file is refused as well.
  EXPECT_FALSE(LoadGame(dir_.string(), loaded, &reason));  // a folder
  EXPECT_EQ(GameFileBytes(flags), memory);
  // The undamaged file still loads.
  EXPECT_TRUE(LoadGameBytes(good, loaded, &reason)) << reason;
}

// Random damage: a file either loads into a consistent game that saves back to itself,
// or is refused without a trace.
TEST_F(GameFileTest, RandomDamageLoadsCleanlyOrNotAtAll) {
  PlayTenPlies();
  const uint8_t flags[2] = {0, 1};
  const std::vector<uint8_t> good = GameFileBytes(flags);
  // A fixed seed makes every run flip the same bits.
  std::mt19937 rng(20240611);
  // Flips land in the piece table, in records 0 to 11 (one past the game's end), or in the
  // trailer.
  const size_t regions[][2] = {{0, 32}, {RecordAt(0), RecordAt(12)}, {16032, 16043}};
  int loadedCount = 0;
  for (int iteration = 0; iteration < 400; ++iteration) {
    NewGamePosition();
    const std::vector<uint8_t> memory = GameFileBytes(flags);
    std::vector<uint8_t> bytes = good;
    // One to three flips, each of a single bit.
    for (int k = 1 + int(rng() % 3); k > 0; --k) {
      const auto& region = regions[rng() % 3];
      bytes[region[0] + rng() % (region[1] - region[0])] ^= uint8_t(1u << (rng() % 8));
    }
    uint8_t loaded[2] = {0, 1};
    if (!LoadGameBytes(bytes, loaded)) {
      // A refused file must leave the fresh game's image unchanged.
      ASSERT_EQ(GameFileBytes(flags), memory) << iteration;
      continue;
    }
    ++loadedCount;
    ASSERT_EQ(Position.CurrentRecord, Position.MoveStack() + Position.GamePly);
    ASSERT_EQ(Position.CurrentRecord->key, ComputeKey(Position)) << iteration;
    for (int id = 0; id < 32; ++id)
      if (int sq = Position.PieceSquare[id]) ASSERT_EQ(Position.Board[sq], id);
    // A loaded game saved again must load back to the same bytes.
    const std::vector<uint8_t> again = GameFileBytes(loaded);
    ASSERT_TRUE(LoadGameBytes(again, loaded)) << iteration;
    ASSERT_EQ(GameFileBytes(loaded), again) << iteration;
  }
  EXPECT_GT(loadedCount, 0);  // flips in scores, keys and values load
}

TEST_F(GameFileTest, SaveNeedsTheGamePositionAndAWritablePlace) {
  const uint8_t flags[2] = {1, 0};
  // A missing folder fails the save.
  EXPECT_FALSE(SaveGame(PathOf("no-such-folder/game.cnd"), flags));
  // A search move standing on the live position: the image would not be the game.
  ASSERT_FALSE(MakeMove(M("h2e2")));
  EXPECT_TRUE(GameFileBytes(flags).empty());
  EXPECT_FALSE(SaveGame(PathOf("game.cnd"), flags));
  EXPECT_FALSE(fs::exists(PathOf("game.cnd")));
  // Undoing it returns the position to the recorded game.
  UnmakeMove();
  // A failed save leaves an earlier file as it was.
  ASSERT_TRUE(SaveGame(PathOf("game.cnd"), flags));
  const std::vector<uint8_t> first = ReadBytes(PathOf("game.cnd"));
  ASSERT_FALSE(MakeMove(M("h2e2")));
  // The refused save must leave the earlier file byte for byte.
  EXPECT_FALSE(SaveGame(PathOf("game.cnd"), flags));
  EXPECT_EQ(ReadBytes(PathOf("game.cnd")), first);
}

}  // namespace
