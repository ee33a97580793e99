#include "record/game_record.h"

#include <cstring>

#include "record/end_rules.h"
#include "record/game_file.h"
#include "record_fixture.h"
#include "rules/makemove.h"

namespace {

using GameRecordTest = RecordTest;

constexpr uint8_t PlayerIsRed[2] = {1, 0};  // computer plays Black

// Everything a take-back or a failed entry must leave alone.
std::vector<uint8_t> GameImage() {
  static const uint8_t flags[2] = {1, 0};
  return GameFileBytes(flags);
}

TEST_F(GameRecordTest, PlayerMovesCopyTheScoreAndAdvanceTheGame) {
  ASSERT_TRUE(RecordPlayerMove(M("h2e2")));
  EXPECT_EQ(Position.MoveStack()[0].score, 0);  // nothing to copy at ply 0
  ASSERT_FALSE(PlayEngineMove(M("h9g7"), 37));
  EXPECT_EQ(Position.MoveStack()[1].score, 37);  // Black's score kept as it is
  ASSERT_TRUE(RecordPlayerMove(M("b0c2")));
  EXPECT_EQ(Position.MoveStack()[2].score, 37);
  EXPECT_EQ(Position.GamePly, 3);
  EXPECT_EQ(Position.GameLength, 3);
  EXPECT_EQ(Position.CurrentRecord, Position.MoveStack() + 3);
  EXPECT_EQ(DisplayPosition.SideToMove, Black);
  EXPECT_EQ(0, std::memcmp(DisplayPosition.Board, Position.Board, sizeof Position.Board));
}

TEST_F(GameRecordTest, EngineScoreIsNegatedWhenRedMoves) {
  ASSERT_FALSE(PlayEngineMove(M("h2e2"), 50));
  EXPECT_EQ(Position.MoveStack()[0].score, -50);
  EXPECT_EQ(Position.GamePly, 1);
}

TEST_F(GameRecordTest, PlayerMoveSounds) {
  SetPositionFromFen("3k5/9/9/9/4p4/9/4R4/9/9/5K3 w", false);
  ASSERT_TRUE(RecordPlayerMove(M("e3e5")));  // captures the pawn
  ASSERT_FALSE(PlayEngineMove(M("d9d8"), 0));
  ASSERT_TRUE(RecordPlayerMove(M("e5d5")));  // checks the king on the d-file
  ASSERT_FALSE(PlayEngineMove(M("d8e8"), 0));
  ASSERT_TRUE(RecordPlayerMove(M("d5d4")));  // quiet
  const std::vector<MoveSound> expected = {MoveSound::Eat, MoveSound::Check, MoveSound::YesSir};
  EXPECT_EQ(sounds, expected);  // the engine's moves sound in the game flow
}

TEST_F(GameRecordTest, RefusedMovesChangeNothing) {
  ASSERT_TRUE(RecordPlayerMove(M("h2e2")));
  const std::vector<uint8_t> before = GameImage();
  const uint32_t refused[] = {
      M("b7b0"),  // a Black piece while Red is to move
      M("e4e3"),  // empty from-square
      M("a0a5"),  // the rook cannot jump its own pawn
      0,          // no move
      0x11,       // off the board
  };
  ASSERT_TRUE(PlayEngineMove(M("e6e5"), 0) == false);  // Black's turn now: a legal reply
  const std::vector<uint8_t> afterReply = GameImage();
  for (uint32_t slot : refused) {
    EXPECT_FALSE(RecordPlayerMove(slot)) << std::hex << slot;
    EXPECT_FALSE(PlayEngineMove(slot, 0)) << std::hex << slot;
    EXPECT_EQ(GameImage(), afterReply) << std::hex << slot;
  }
  EXPECT_NE(before, afterReply);
  // A move that leaves the own king facing the other one is refused by the king test.
  SetPositionFromFen("4k4/9/9/9/9/9/9/9/4A4/4K4 w", false);
  const std::vector<uint8_t> kings = GameImage();
  EXPECT_FALSE(RecordPlayerMove(M("e1d2")));
  EXPECT_EQ(GameImage(), kings);
}

TEST_F(GameRecordTest, EngineNoMoveEntersNothing) {
  ASSERT_TRUE(RecordPlayerMove(M("h2e2")));
  const std::vector<uint8_t> before = GameImage();
  EXPECT_FALSE(PlayEngineMove(0, -19770));  // resigns
  EXPECT_FALSE(PlayEngineMove(0, -19769));  // not lost: nothing to do either
  EXPECT_FALSE(PlayEngineMove(0, 120));
  EXPECT_EQ(GameImage(), before);
  EXPECT_EQ(Position.GamePly, 1);
  const std::vector<ShownMessage> expected = {{"计算机认输", "棋局结束"}};
  EXPECT_EQ(messages, expected);
}

TEST_F(GameRecordTest, QuietCounts) {
  struct Case {
    const char* fen;
    const char* move;
    int ply;
    int32_t expected;  // the previous record holds 7
  };
  const Case cases[] = {
      {"4k4/9/9/9/2P6/9/9/9/9/4K4 w", "c5d5", 1, 8},   // pawn sideways: still quiet
      {"4k4/9/9/9/2P6/9/9/9/9/4K4 w", "c5c6", 1, 0},   // pawn forward
      {"4k4/9/9/9/9/2p6/9/9/9/4K4 b", "c4c3", 1, 0},   // Black pawn forward
      {"4k4/9/9/9/9/9/9/9/9/R3K4 w", "a0a5", 1, 8},    // rook along a file
      {"4k4/9/9/9/r8/9/9/9/9/R3K4 w", "a0a5", 1, 0},   // capture
      {"4k4/9/9/9/9/9/9/9/9/R3K4 w", "a0a5", 0, 0},    // the first ply of a game
  };
  for (const Case& c : cases) {
    SetPositionFromFen(c.fen, false);
    if (c.ply > 0) Position.MoveStack()[c.ply - 1].quietCount = 7;
    EXPECT_EQ(QuietCountOf(Position, M(c.move), c.ply), c.expected) << c.fen << " " << c.move;
  }
}

// Plays a fixed opening with a capture; returns the key after each ply.
std::vector<ZobristKey> PlayOpening() {
  const char* moves[] = {"h2e2", "h9g7", "e2e6", "g7e6", "b0c2", "b9c7"};
  std::vector<ZobristKey> keys{Position.CurrentRecord->key};
  for (int i = 0; i < 6; ++i) {
    bool ok = i % 2 == 0 ? RecordPlayerMove(MoveFromText(moves[i]))
                         : (PlayEngineMove(MoveFromText(moves[i]), 10 * i), Position.GamePly == i + 1);
    EXPECT_TRUE(ok) << moves[i];
    keys.push_back(Position.CurrentRecord->key);
  }
  return keys;
}

TEST_F(GameRecordTest, TakeBackAndReplayWalkTheRecord) {
  const std::vector<ZobristKey> keys = PlayOpening();
  const std::vector<uint8_t> atEnd = GameImage();
  uint32_t highlight = 0;

  ASSERT_TRUE(TakeBackRound(PlayerIsRed, highlight));
  EXPECT_EQ(Position.GamePly, 4);
  EXPECT_EQ(Position.GameLength, 6);
  EXPECT_EQ(Position.CurrentRecord->key, keys[4]);
  EXPECT_EQ(Position.CurrentRecord->key, ComputeKey(Position));
  EXPECT_EQ(highlight, Position.MoveStack()[3].move);
  EXPECT_EQ(DisplayPosition.SideToMove, Red);
  ASSERT_TRUE(TakeBackRound(PlayerIsRed, highlight));
  ASSERT_TRUE(TakeBackRound(PlayerIsRed, highlight));
  EXPECT_EQ(Position.GamePly, 0);
  EXPECT_EQ(highlight, 0u);
  EXPECT_FALSE(TakeBackRound(PlayerIsRed, highlight));  // nothing left to take back

  sounds.clear();
  for (int ply = 2; ply <= 6; ply += 2) {
    ASSERT_TRUE(ReplayRound(PlayerIsRed, highlight));
    EXPECT_EQ(Position.GamePly, ply);
    EXPECT_EQ(Position.CurrentRecord->key, keys[ply]);
  }
  EXPECT_EQ(highlight, M("b9c7"));
  EXPECT_EQ(GameImage(), atEnd);
  EXPECT_EQ(ponderStarts, 1);  // only when the replay reached the end
  EXPECT_EQ(halts, 6);
  // Each replayed ply sounds by its record (the third ply captures), then one more hint.
  ASSERT_EQ(sounds.size(), 9u);
  EXPECT_EQ(sounds[3], MoveSound::Eat);
  EXPECT_EQ(sounds[4], MoveSound::Eat);
  EXPECT_EQ(sounds[8], MoveSound::MoveHint);
}

TEST_F(GameRecordTest, ReplayNeedsTwoPliesAndThePlayerToMove) {
  PlayOpening();
  uint32_t highlight = 12345;
  ASSERT_TRUE(TakeBackRound(PlayerIsRed, highlight));
  // Only one ply left to replay.
  Position.GameLength = 5;
  const std::vector<uint8_t> oneLeft = GameImage();
  EXPECT_FALSE(ReplayRound(PlayerIsRed, highlight));
  EXPECT_EQ(GameImage(), oneLeft);
  Position.GameLength = 6;
  // The computer plays the side to move.
  const uint8_t computerRed[2] = {0, 1};
  EXPECT_FALSE(ReplayRound(computerRed, highlight));
  EXPECT_FALSE(TakeBackRound(computerRed, highlight));
  EXPECT_EQ(Position.GamePly, 4);
  EXPECT_EQ(halts, 1);
}

TEST_F(GameRecordTest, PonderedMoveGetsAPlayersRecord) {
  ASSERT_FALSE(PlayEngineMove(M("h2e2"), 40));  // the engine plays Red here
  // The engine pondered on Black's reply and it already stands on the live position.
  const BoardArrays before = Position;
  ASSERT_FALSE(MakeMove(M("b7b0")));  // the cannon captures the knight
  RecordPonderedMove(before);
  EXPECT_EQ(Position.GamePly, 2);
  EXPECT_EQ(Position.GameLength, 2);
  EXPECT_EQ(Position.MoveStack()[1].score, -40);
  EXPECT_EQ(Position.MoveStack()[1].quietCount, 0);
}

}  // namespace
