// The game's moves as the side panel names them, on boards found from the displayed one.
#include <gtest/gtest.h>

#include <vector>

#include "core_fixture.h"
#include "record/notation.h"
#include "rules/makemove.h"
#include "rules/position.h"
#include "ui/move_list.h"

namespace {

class MoveListTest : public CoreTest {
 protected:
  // Central cannon, the knight's answer, the cannon taking the central pawn.
  void PlayOpening() {
    NewGamePosition();
    for (MoveSlot m : moves_) ASSERT_FALSE(MakeMove(m));
  }
  const std::vector<MoveSlot> moves_ = {ComposeMove(SquareAt(7, 7), SquareAt(4, 7)),
                                        ComposeMove(SquareAt(7, 0), SquareAt(6, 2)),
                                        ComposeMove(SquareAt(4, 7), SquareAt(4, 3))};
};

}  // namespace

TEST_F(MoveListTest, MovesAreNamedOnTheirOwnBoardsWhereverTheDisplayStands) {
  PlayOpening();
  const std::vector<std::string> chinese = {"炮二平五", "犸8进7", "炮五进4"};
  // The display after every ply: the earlier boards come from taking moves back, the capture too.
  for (int ply = 3; ply >= 0; --ply) {
    const BoardArrays board = Position;
    EXPECT_EQ(GameMoveTexts(board, Position.MoveStack(), ply, 3, true), chinese) << "at ply " << ply;
    const std::vector<std::string> coordinates = GameMoveTexts(board, Position.MoveStack(), ply, 3, false);
    ASSERT_EQ(coordinates.size(), 3u);
    EXPECT_EQ(coordinates[0], "h2e2");
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(coordinates[i], MoveToCoordinates(moves_[i]));
    if (ply > 0) UnmakeMove();
  }
}

TEST_F(MoveListTest, MovesThatDoNotFitTheBoardReadAsQuestionMarks) {
  PlayOpening();
  const BoardArrays board = Position;
  std::vector<MoveRecord> records(Position.MoveStack(), Position.MoveStack() + 3);
  // An earlier record that the board does not show: its move and all before it are unknown.
  std::vector<MoveRecord> wrongPast = records;
  wrongPast[1].move = ComposeMove(SquareAt(0, 0), SquareAt(0, 1));  // the rook never moved
  EXPECT_EQ(GameMoveTexts(board, wrongPast.data(), 3, 3, true), (std::vector<std::string>{"?", "?", "炮五进4"}));
  // A later record that cannot be played on: it and the ones after it are unknown.
  BoardArrays atStart = board;
  for (int i = 0; i < 3; ++i) UnmakeMove();
  atStart = Position;
  std::vector<MoveRecord> wrongFuture = records;
  wrongFuture[1].move = ComposeMove(SquareAt(4, 4), SquareAt(4, 5));  // an empty point
  EXPECT_EQ(GameMoveTexts(atStart, wrongFuture.data(), 0, 3, true), (std::vector<std::string>{"炮二平五", "?", "?"}));
  // Nothing to name, and a ply past the record.
  EXPECT_TRUE(GameMoveTexts(atStart, nullptr, 0, 3, true).empty());
  EXPECT_TRUE(GameMoveTexts(atStart, records.data(), 0, 0, true).empty());
  EXPECT_EQ(GameMoveTexts(board, records.data(), 9, 3, true).size(), 3u);
}
