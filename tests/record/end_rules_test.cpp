/*
 * Tests the rules that end a game: sixty quiet moves each, a full game record, engine resignation,
 * a player with no legal move, decided or long demonstrations, and draw offers. Moves are played
 * into the shared Position, mostly through PlayShuffle. The tests then read what the RecordTest
 * fixture recorded: the boxes shown, whether each was a question, the frames drawn before it, the
 * halts and the player's answer. Most rules take a two-entry flag array indexed by colour, and the
 * tests check which entry a rule clears.
 */
#include "record/end_rules.h"

#include <functional>

#include "record/game_file.h"
#include "record/game_record.h"
#include "record/score_scale.h"
#include "record_fixture.h"

namespace {

using EndRulesTest = RecordTest;

// The text and title expected for the no-progress draw.
const ShownMessage NoProgress{"60回合不变(没有吃子或进兵)和棋", "棋局结束"};

// Both knights of each side step out and back: nothing is ever captured or advanced.
void PlayShuffle(int plies) {
  // The move is chosen by GamePly % 4, so each call continues the cycle wherever the game stands.
  // Every four plies the board returns to where it was.
  const char* cycle[] = {"h0g2", "h9g7", "g2h0", "g7h9"};
  for (int i = 0; i < plies; ++i) {
    // Stops before the record is full. A failed ASSERT inside this helper returns only from the
    // helper, not from the test.
    ASSERT_TRUE(Position.GamePly < MaxGamePly);
    const int ply = Position.GamePly;
    PlayEngineMove(MoveFromText(cycle[ply % 4]), 0);
    // A refused move leaves GamePly unchanged, so this catches any move the record did not take.
    ASSERT_EQ(Position.GamePly, ply + 1) << cycle[ply % 4];
  }
}

TEST_F(EndRulesTest, NoProgressAfterSixtyQuietMovesEach) {
  PlayShuffle(121);
  // After 121 plies, stack entry 120 holds a quiet count of 120, and nothing has been announced or
  // stopped.
  EXPECT_EQ(Position.MoveStack()[120].quietCount, 120);
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(NoProgressReached());
  uint8_t flags[2] = {1, 1};
  EXPECT_FALSE(StopOnNoProgress(flags));

  // The 122nd quiet ply raises the count to 121, and the draw is announced by that move.
  PlayShuffle(1);
  EXPECT_EQ(Position.MoveStack()[121].quietCount, 121);
  const std::vector<ShownMessage> once = {NoProgress};
  EXPECT_EQ(messages, once);
  EXPECT_TRUE(NoProgressReached());
  EXPECT_TRUE(StopOnNoProgress(flags));
  EXPECT_EQ(flags[Red], 0);  // Red is to move after Black's 122nd ply
  EXPECT_EQ(flags[Black], 1);
  EXPECT_EQ(messages, once);  // announced once, by the move itself
}

TEST_F(EndRulesTest, TheRecordEndsTheGameWhenFull) {
  uint8_t flags[2] = {1, 1};
  // One ply short of MaxGamePly, the game is not yet too long.
  PlayShuffle(MaxGamePly - 1);
  EXPECT_FALSE(EndIfTooLong(flags));
  PlayShuffle(1);
  ASSERT_EQ(Position.GamePly, MaxGamePly);
  // No move fits above the last record.
  const std::vector<uint8_t> full = GameFileBytes(flags);
  // With the record full, both ways of entering a move refuse it, and the saved game bytes stay
  // the same.
  EXPECT_FALSE(PlayEngineMove(MoveFromText("h9g7"), 0));
  EXPECT_FALSE(RecordPlayerMove(MoveFromText("h9g7")));
  EXPECT_EQ(GameFileBytes(flags), full);

  messages.clear();
  EXPECT_TRUE(EndIfTooLong(flags));
  // Ending the game empties every playable square of the displayed board; OnBoard picks those out
  // of the 256-square table.
  for (int sq = 0; sq < 256; ++sq)
    if (OnBoard[sq]) EXPECT_EQ(DisplayPosition.Board[sq], NoPiece);
  const std::vector<ShownMessage> expected = {{"回合数量太多,演示结束,和棋,按F2重新开始,F5重新演示", "棋局结束"}};
  EXPECT_EQ(messages, expected);
  EXPECT_EQ(flags[Black], 0);  // Black is to move after 399 plies
  EXPECT_EQ(flags[Red], 1);
}

TEST_F(EndRulesTest, EngineResignsAtMinusMate) {
  struct Case {
    int32_t score;
    uint8_t before[2];
    bool resigns;
    uint8_t after[2];
  };
  // A score of -19998 does not resign; -19999 and anything lower does. Each resignation shows one
  // box and changes the flags as the notes say.
  const Case cases[] = {
      {-19998, {1, 0}, false, {1, 0}},
      {-19999, {1, 0}, true, {0, 1}},   // one computer side: the sides are exchanged
      {-20000, {0, 1}, true, {1, 0}},
      {-19999, {1, 1}, true, {1, 0}},   // both: only the side to move (Red) stops
  };
  for (const Case& c : cases) {
    messages.clear();
    uint8_t flags[2] = {c.before[0], c.before[1]};
    EXPECT_EQ(EngineResigns(c.score, flags), c.resigns) << c.score;
    EXPECT_EQ(flags[0], c.after[0]) << c.score;
    EXPECT_EQ(flags[1], c.after[1]) << c.score;
    EXPECT_EQ(messages.size(), c.resigns ? 1u : 0u);
    if (c.resigns) EXPECT_EQ(messages[0], (ShownMessage{"红方认输", "棋局结束"}));
  }
  // With Black to move, the resignation text names the other colour than before, so the text
  // follows the side to move.
  SetPositionFromFen("4k4/9/9/9/9/9/9/9/9/4K4 b", false);
  uint8_t flags[2] = {1, 0};
  messages.clear();
  EXPECT_TRUE(EngineResigns(-19999, flags));
  EXPECT_EQ(messages[0].text, "黑方认输");
}

TEST_F(EndRulesTest, PlayerWithoutLegalMoveIsMated) {
  // Red to move, not in check, but every king step is covered by a rook.
  const char* const stalemate = "5k3/9/9/9/9/4r4/9/9/r8/3K5 w";
  const uint8_t computerBlack[2] = {1, 0}, computerRed[2] = {0, 1};
  SetPositionFromFen(stalemate, false);
  EXPECT_TRUE(PlayerIsMated(computerBlack));
  const std::vector<ShownMessage> expected = {{"红方被将死", "计算机宣告胜利!棋局结束,"}};
  EXPECT_EQ(messages, expected);
  EXPECT_FALSE(PlayerIsMated(computerRed));  // the computer's own side: not the player's
  // The opening position has legal moves, so no further box appears.
  NewGamePosition();
  EXPECT_FALSE(PlayerIsMated(computerBlack));
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(EndRulesTest, DecidedDemonstration) {
  struct Case {
    int32_t score;
    int mover;
    const char* text;  // nullptr: not decided
  };
  // A score of 19884 or more in size decides the game, and 19883 does not. A positive score makes
  // the mover the winner, and a negative score makes the other side the winner.
  const Case cases[] = {
      {19883, Red, nullptr},
      {-19883, Black, nullptr},
      {19884, Red, "演示结束,红胜,按F2重新开始,F5重新演示"},
      {19884, Black, "演示结束,黑胜,按F2重新开始,F5重新演示"},
      {-19884, Red, "演示结束,黑胜,按F2重新开始,F5重新演示"},
      {-19999, Black, "演示结束,红胜,按F2重新开始,F5重新演示"},  // a resigning Black loses
  };
  for (const Case& c : cases) {
    messages.clear();
    EXPECT_EQ(DemonstrationDecided(c.score, c.mover), c.text != nullptr) << c.score;
    if (c.text) {
      const std::vector<ShownMessage> expected = {{c.text, "棋局结束"}};
      EXPECT_EQ(messages, expected) << c.score;
    } else {
      EXPECT_TRUE(messages.empty()) << c.score;
    }
  }
}

TEST_F(EndRulesTest, DemonstrationEndDrawsLongGames) {
  uint8_t flags[2] = {1, 1};
  // One ply short of DemonstrationDrawPly, the demonstration is not drawn, but the flag of the
  // side to move is cleared.
  PlayShuffle(DemonstrationDrawPly - 1);
  messages.clear();
  EndDemonstration(flags);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(flags[Black], 0);  // Black is to move after 299 plies
  PlayShuffle(1);
  messages.clear();
  // Black's flag is set again, so the call at the draw ply starts with both flags set.
  flags[Black] = 1;
  EndDemonstration(flags);
  const std::vector<ShownMessage> expected = {{"演示结束,和棋,按F2重新开始,F5重新演示", "棋局结束"}};
  EXPECT_EQ(messages, expected);
  EXPECT_EQ(flags[Red], 0);
}

TEST_F(EndRulesTest, DrawOffer) {
  // A recorded move gives the saved game content, so the test can show that a refused or declined
  // draw leaves it unchanged.
  ASSERT_TRUE(RecordPlayerMove(MoveFromText("h2e2")));
  const uint8_t flags[2] = {1, 0};
  const std::vector<uint8_t> game = GameFileBytes(flags);

  // At -25 the engine refuses and no halt happens. At -26 it agrees, which raises halts and asks
  // the player. The two refusal boxes come from the -25 and 0 offers.
  EXPECT_FALSE(OfferDraw(-25));
  EXPECT_EQ(halts, 0);
  answer = true;
  EXPECT_FALSE(OfferDraw(0));
  const std::vector<ShownMessage> refused(2, {"计算机不同意和棋.", "向计算机求和"});
  EXPECT_EQ(messages, refused);
  EXPECT_EQ(GameFileBytes(flags), game);

  messages.clear();
  answer = false;
  EXPECT_FALSE(OfferDraw(-26));  // the engine agrees, the player says No
  EXPECT_EQ(halts, 1);
  EXPECT_EQ(GameFileBytes(flags), game);
  answer = true;
  // An accepted draw resets the game to the opening position with an empty record.
  EXPECT_TRUE(OfferDraw(-26));
  const std::vector<ShownMessage> agreed(2, {"计算机同意和棋", "向计算机求和"});
  EXPECT_EQ(messages, agreed);
  EXPECT_EQ(Position.GamePly, 0);
  EXPECT_EQ(Position.GameLength, 0);
  EXPECT_STREQ(WritePositionFen(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
}

// The end of a game is told, not asked: one OK button. Those that follow a change of the
// board come after a frame of it. Only the draw the engine agrees to is a question.
TEST_F(EndRulesTest, EndsOfGamesAreStatementsShownOverTheBoardTheyEndOn) {
  // setUp runs before the records are cleared and act after. question says whether the box asks,
  // and afterAFrame requires at least one drawn frame before the box.
  struct Case {
    const char* text;
    std::function<void()> setUp, act;
    bool question;
    bool afterAFrame;
  };
  const auto nothing = [] {};
  const Case cases[] = {
      {"60回合不变(没有吃子或进兵)和棋", [] { PlayShuffle(121); }, [] { PlayShuffle(1); }, false, true},
      {"回合数量太多,演示结束,和棋,按F2重新开始,F5重新演示", [] { PlayShuffle(MaxGamePly); },
       [] {
         uint8_t flags[2] = {1, 1};
         EndIfTooLong(flags);
       },
       false, true},
      {"红方认输", nothing,
       [] {
         uint8_t flags[2] = {1, 0};
         EngineResigns(-MateValue, flags);
       },
       false, true},
      {"计算机认输", nothing, [] { PlayEngineMove(0, -WinValue - 1); }, false, false},
      {"红方被将死", [] { SetPositionFromFen("5k3/9/9/9/9/4r4/9/9/r8/3K5 w", false); },
       [] {
         const uint8_t computerBlack[2] = {1, 0};
         PlayerIsMated(computerBlack);
       },
       false, false},
      {"演示结束,红胜,按F2重新开始,F5重新演示", nothing, [] { DemonstrationDecided(MateStoreLimit, Red); }, false,
       false},
      {"演示结束,和棋,按F2重新开始,F5重新演示", [] { PlayShuffle(DemonstrationDrawPly); },
       [] {
         uint8_t flags[2] = {1, 1};
         EndDemonstration(flags);
       },
       false, false},
      {"计算机不同意和棋.", nothing, [] { OfferDraw(0); }, false, false},
      {"计算机同意和棋", nothing, [] { OfferDraw(-26); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case starts from the opening position, so the moves of earlier cases do not carry over.
    NewGamePosition();
    c.setUp();
    messages.clear();
    asked.clear();
    framesAtBox.clear();
    frames = 0;
    c.act();
    // Each act must show exactly one box.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.text);
    EXPECT_EQ(asked[0], c.question);
    if (c.afterAFrame) EXPECT_GT(framesAtBox[0], 0) << "shown before the board was drawn";
  }
}

// Quitting asks while the game holds moves that no game file keeps.
TEST_F(EndRulesTest, MovesAreUnsavedFromTheirEntryUntilAGameFileHoldsThem) {
  // UnsavedMoves is reset before each entry, so each check sees only the effect of that one call.
  UnsavedMoves = false;
  ASSERT_TRUE(RecordPlayerMove(MoveFromText("h2e2")));
  EXPECT_TRUE(UnsavedMoves) << "a player's move";
  UnsavedMoves = false;
  PlayEngineMove(MoveFromText("h9g7"), 0);
  EXPECT_TRUE(UnsavedMoves) << "an engine move";
  UnsavedMoves = false;
  // A call with no move (0) leaves the flag unset.
  PlayEngineMove(0, 0);
  EXPECT_FALSE(UnsavedMoves) << "no move entered";
}

}  // namespace
