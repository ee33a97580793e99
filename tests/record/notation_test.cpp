#include "record/notation.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "record/board_diagram.h"
#include "record_fixture.h"

namespace {

const char* const StartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

using NotationTest = RecordTest;

TEST_F(NotationTest, ChineseNotationOfMoves) {
  struct Case {
    const char* fen;
    const char* move;
    const char* text;
  };
  const Case cases[] = {
      {StartFen, "h2e2", "炮二平五"},                          // Red sideways, to-file by Red's names
      {StartFen, "h9g7", "犸8进7"},                            // Black knight, Black's digit names
      {StartFen, "b7e7", "包2平5"},
      {StartFen, "e6e5", "卒5进1"},                            // Black advances to larger y
      {StartFen, "d0e1", "仕六进五"},
      {StartFen, "c9e7", "象3进5"},
      {"4k4/9/9/9/9/9/9/9/9/R3K4 w", "a0a3", "车九进3"},      // along a file: rows moved, decimal
      {"4k4/9/9/9/9/9/R8/9/9/4K4 w", "a3a0", "车九退3"},      // toward Red's own back row
      {"4k4/9/9/9/8r/9/9/9/9/4K4 w", "i5i9", "砗9退4"},       // toward Black's own back row
      {"4k4/9/9/9/9/9/9/6N2/9/4K4 w", "g2h0", "马三退二"},
      {"4k4/9/9/9/2P6/9/9/9/9/4K4 w", "c5d5", "兵七平六"},
      {StartFen, "e5e4", "?"},                                 // empty from-square
  };
  for (const Case& c : cases) {
    SetPositionFromFen(c.fen, false);
    EXPECT_EQ(MoveToChinese(Position, M(c.move)), c.text) << c.fen << " " << c.move;
  }
  EXPECT_EQ(MoveToChinese(Position, 0), "?");
}

// Two of a kind on one file are told apart by front and rear, counted toward the opponent
// (smaller y for Red, larger for Black), and the file is dropped.
TEST_F(NotationTest, TandemPiecesOnOneFile) {
  struct Case {
    const char* fen;
    const char* move;
    const char* text;
  };
  const Case cases[] = {
      // Red cannons on 二 at y 5 (front) and y 7.
      {"4k4/9/9/9/9/7C1/9/7C1/9/4K4 w", "h4e4", "前炮平五"},
      {"4k4/9/9/9/9/7C1/9/7C1/9/4K4 w", "h2h3", "后炮进1"},
      {"4k4/9/9/9/9/7C1/9/7C1/9/4K4 w", "h4h9", "前炮进5"},
      // Black rooks on 1 at y 2 and y 6 (front, nearer Red).
      {"4k4/9/r8/9/9/9/r8/9/9/4K4 b", "a3b3", "前砗平2"},
      {"4k4/9/r8/9/9/9/r8/9/9/4K4 b", "a7a6", "后砗进1"},
      {"4k4/9/r8/9/9/9/r8/9/9/4K4 b", "a7a9", "后砗退2"},
      // Knights.
      {"4k4/9/9/9/9/6N2/9/6N2/9/4K4 w", "g4f6", "前马进四"},
      {"4k4/9/9/9/9/6N2/9/6N2/9/4K4 w", "g2e1", "后马退五"},
      // Three pawns: front, middle, rear.
      {"3k5/9/4P4/4P4/4P4/9/9/9/9/4K4 w", "e7e8", "前兵进1"},
      {"3k5/9/4P4/4P4/4P4/9/9/9/9/4K4 w", "e6d6", "中兵平六"},
      {"3k5/9/4P4/4P4/4P4/9/9/9/9/4K4 w", "e5f5", "后兵平四"},
      {"4k4/9/9/9/9/4p4/4p4/4p4/9/3K5 b", "e2e1", "前卒进1"},
      {"4k4/9/9/9/9/4p4/4p4/4p4/9/3K5 b", "e3d3", "中卒平4"},
      {"4k4/9/9/9/9/4p4/4p4/4p4/9/3K5 b", "e4f4", "后卒平6"},
      // Four or five pawns: counted from the front.
      {"3k5/2P6/2P6/2P6/2P6/9/9/9/9/4K4 w", "c7b7", "二兵平八"},
      {"3k5/2P6/2P6/2P6/2P6/9/9/9/9/4K4 w", "c5d5", "四兵平六"},
      {"4k4/9/9/9/9/2p6/2p6/2p6/2p6/2pK5 b", "c0d0", "一卒平4"},
      {"4k4/9/9/9/9/2p6/2p6/2p6/2p6/2pK5 b", "c4b4", "五卒平2"},
      // Pawns stacked on two files: the file says which stack, in place of the kind.
      {"3k5/9/2P3P2/2P3P2/9/9/9/9/9/4K4 w", "c7c8", "前七进1"},
      {"3k5/9/2P3P2/2P3P2/9/9/9/9/9/4K4 w", "g6f6", "后三平四"},
      // Not tandem: the other piece is of the other colour or another kind; two pawns on two files.
      {"4k4/9/9/9/9/7c1/9/7C1/9/4K4 w", "h2e2", "炮二平五"},
      {"4k4/9/9/9/9/7R1/9/7C1/9/4K4 w", "h2e2", "炮二平五"},
      {"3k5/9/2P3P2/9/9/9/9/9/9/4K4 w", "c7c8", "兵七进1"},
      // Advisors and bishops keep their file: only one of the two can make the move.
      {"4k4/9/9/9/9/9/9/3A5/9/3AK4 w", "d0e1", "仕六进五"},
      {"4k4/9/9/9/9/9/9/3A5/9/3AK4 w", "d2e1", "仕六退五"},
      {"4k4/9/9/9/9/2B6/9/9/9/2B1K4 w", "c4e2", "相七退五"},
  };
  for (const Case& c : cases) {
    SetPositionFromFen(c.fen, false);
    EXPECT_EQ(MoveToChinese(Position, M(c.move)), c.text) << c.fen << " " << c.move;
  }
}

// WXF, as the English window names moves: files from the mover's right, + - . and the tandem forms.
TEST_F(NotationTest, WxfNotationOfMoves) {
  struct Case {
    const char* fen;
    const char* move;
    const char* text;
  };
  const Case cases[] = {
      {StartFen, "h2e2", "C2.5"},
      {StartFen, "h9g7", "H8+7"},                                  // Black counts from its own right
      {StartFen, "b7e7", "C2.5"},
      {StartFen, "e6e5", "P5+1"},
      {StartFen, "d0e1", "A6+5"},
      {StartFen, "c9e7", "E3+5"},
      {"4k4/9/9/9/9/9/9/9/9/R3K4 w", "a0a3", "R9+3"},
      {"4k4/9/9/9/9/9/R8/9/9/4K4 w", "a3a0", "R9-3"},
      {"4k4/9/9/9/8r/9/9/9/9/4K4 w", "i5i9", "R9-4"},
      {"4k4/9/9/9/9/9/9/6N2/9/4K4 w", "g2h0", "H3-2"},
      {"4k4/9/9/9/2P6/9/9/9/9/4K4 w", "c5d5", "P7.6"},
      // Two on a file: + front, - rear, in place of the file.
      {"4k4/9/9/9/9/7C1/9/7C1/9/4K4 w", "h4e4", "C+.5"},
      {"4k4/9/9/9/9/7C1/9/7C1/9/4K4 w", "h2h3", "C-+1"},
      {"4k4/9/r8/9/9/9/r8/9/9/4K4 b", "a3b3", "R+.2"},
      {"4k4/9/r8/9/9/9/r8/9/9/4K4 b", "a7a6", "R-+1"},
      {"4k4/9/9/9/9/6N2/9/6N2/9/4K4 w", "g4f6", "H++4"},
      {"4k4/9/9/9/9/6N2/9/6N2/9/4K4 w", "g2e1", "H--5"},
      // Three pawns: the middle one keeps its file.
      {"3k5/9/4P4/4P4/4P4/9/9/9/9/4K4 w", "e7e8", "P++1"},
      {"3k5/9/4P4/4P4/4P4/9/9/9/9/4K4 w", "e6d6", "P5.6"},
      {"3k5/9/4P4/4P4/4P4/9/9/9/9/4K4 w", "e5f5", "P-.4"},
      {"4k4/9/9/9/9/4p4/4p4/4p4/9/3K5 b", "e3d3", "P5.4"},
      {"4k4/9/9/9/9/4p4/4p4/4p4/9/3K5 b", "e4f4", "P-.6"},
      // Four or five: the outermost are ++ and --.
      {"3k5/2P6/2P6/2P6/2P6/9/9/9/9/4K4 w", "c7b7", "P+.8"},
      {"3k5/2P6/2P6/2P6/2P6/9/9/9/9/4K4 w", "c5d5", "--.6"},
      {"4k4/9/9/9/9/2p6/2p6/2p6/2p6/2pK5 b", "c0d0", "++.4"},
      {"4k4/9/9/9/9/2p6/2p6/2p6/2p6/2pK5 b", "c2d2", "P3.4"},
      {"4k4/9/9/9/9/2p6/2p6/2p6/2p6/2pK5 b", "c4b4", "--.2"},
      // Pawns stacked on two files: the file in place of the letter.
      {"3k5/9/2P3P2/2P3P2/9/9/9/9/9/4K4 w", "c7c8", "7++1"},
      {"3k5/9/2P3P2/2P3P2/9/9/9/9/9/4K4 w", "g6f6", "3-.4"},
      // Not tandem.
      {"4k4/9/9/9/9/7c1/9/7C1/9/4K4 w", "h2e2", "C2.5"},
      {"3k5/9/2P3P2/9/9/9/9/9/9/4K4 w", "c7c8", "P7+1"},
      {"4k4/9/9/9/9/9/9/3A5/9/3AK4 w", "d2e1", "A6-5"},
      {"4k4/9/9/9/9/2B6/9/9/9/2B1K4 w", "c4e2", "E7-5"},
      {StartFen, "e5e4", "?"},
  };
  for (const Case& c : cases) {
    SetPositionFromFen(c.fen, false);
    EXPECT_EQ(MoveToWxf(Position, M(c.move)), c.text) << c.fen << " " << c.move;
  }
  // The players' notation is the one the window's language asks for.
  SetPositionFromFen(StartFen, false);
  WxfNotation = 1;
  EXPECT_EQ(MoveToNative(Position, M("h2e2")), "C2.5");
  const MoveSlot line[] = {M("h2e2"), M("h9g7")};
  EXPECT_EQ(PvToNative(Position, line, 12), "C2.5(12) H8+7 ");
  WxfNotation = 0;
  EXPECT_EQ(MoveToNative(Position, M("h2e2")), "炮二平五");
}

TEST_F(NotationTest, CoordinateText) {
  EXPECT_EQ(MoveToCoordinates(M("a0a1")), "a0a1");
  EXPECT_EQ(MoveToCoordinates(M("h2e2") | 0x7FFF0000u), "h2e2");  // the ordering score is not part of it
  EXPECT_EQ(MoveToCoordinates(0), "NONO");
}

TEST_F(NotationTest, PrincipalVariationTexts) {
  const MoveSlot line[] = {M("h2e2"), M("h9g7"), M("e2e6")};
  EXPECT_EQ(PvToText(std::span(line, 2), 15), "h2e2(15) h9g7 ");
  EXPECT_EQ(PvToText(std::span(line, 1), -7), "h2e2(-7) ");
  EXPECT_EQ(PvToText({}, 15), "");
}

// Each move of a line is named on the board the line has reached, not on the board it started from.
TEST_F(NotationTest, ChineseLinesArePlayedAlong) {
  struct Case {
    const char* fen;
    std::vector<const char*> moves;
    const char* text;
  };
  const Case cases[] = {
      // The cannon reaches e2 first, then takes the pawn on e6 over the one on e3.
      {StartFen, {"h2e2", "h9g7", "e2e6"}, "炮二平五(15) 犸8进7 炮五进4 "},
      // The same piece moving twice, and a capture that empties the taken piece's square.
      {StartFen, {"b0c2", "h7h0", "c2e1", "h0h1"}, "马八进七(15) 包8进7 马七退五 包8退1 "},
      // A line whose first move is Black's.
      {StartFen, {"b7e7", "h2e2", "h9g7"}, "包2平5(15) 炮二平五 犸8进7 "},
      // After a move that cannot be played (an empty from-square), nothing later is named.
      {StartFen, {"h2e2", "e5e4", "h9g7"}, "炮二平五(15) ? ? "},
      // Nor after one onto its own piece.
      {StartFen, {"a0a3", "h9g7"}, "车九进3(15) ? "},
  };
  for (const Case& c : cases) {
    SetPositionFromFen(c.fen, false);
    std::vector<MoveSlot> line;
    for (const char* m : c.moves) line.push_back(M(m));
    const BoardArrays before = Position;
    EXPECT_EQ(PvToChinese(Position, line, 15), c.text) << c.moves.front();
    EXPECT_EQ(std::memcmp(&before, static_cast<const BoardArrays*>(&Position), sizeof before), 0);
  }
}

TEST_F(NotationTest, AdvancingABoardPlaysForThePieceMovedOrChangesNothing) {
  SetPositionFromFen("4k4/9/9/9/9/9/9/9/4r4/4K4 w", false);
  BoardArrays board = Position;
  // Taking the rook would leave the two kings facing each other.
  EXPECT_FALSE(AdvanceBoard(board, M("e0e1")));
  EXPECT_EQ(std::memcmp(&board, static_cast<const BoardArrays*>(&Position), sizeof board), 0);
  // The piece moved decides whose move it is, whatever side the copy has to move.
  board.SideToMove = Black;
  const int king = Position.Board[SquareAt(4, 9)];
  EXPECT_TRUE(AdvanceBoard(board, M("e0d0")));
  EXPECT_EQ(board.Board[SquareAt(3, 9)], king);
  EXPECT_EQ(board.Board[SquareAt(4, 9)], NoPiece);
  EXPECT_EQ(board.PieceSquare[king], SquareAt(3, 9));
  EXPECT_EQ(board.SideToMove, Black);
}

TEST_F(NotationTest, BoardDiagramOfTheStartPosition) {
  const std::string key = KeyText(Position.CurrentRecord->key);
  const std::string redFirst =
      "\nStep 0\n   a  b  c  d  e  f  g  h  i  "
      "\n 0 车 马 相 仕 帅 仕 相 马 车 "
      "\n 1  +  +  +  +  +  +  +  +  + "
      "\n 2  + 炮  +  +  +  +  + 炮  + "
      "\n 3 兵  + 兵  + 兵  + 兵  + 兵 "
      "\n 4  +  +  +  +  +  +  +  +  + "
      "\n 5  +  +  +  +  +  +  +  +  + "
      "\n 6 卒  + 卒  + 卒  + 卒  + 卒 "
      "\n 7  + 包  +  +  +  +  + 包  + "
      "\n 8  +  +  +  +  +  +  +  +  + "
      "\n 9 砗 犸 象 士 将 士 象 犸 砗 " + key;
  EXPECT_EQ(BoardDiagram(Position, 0), redFirst);
  const std::string blackFirst = BoardDiagram(Position, 1);
  EXPECT_EQ(blackFirst.find("\n 9 砗 犸 象 士 将 士 象 犸 砗 "), std::string("\nStep 0\n   a  b  c  d  e  f  g  h  i  ").size());
  EXPECT_LT(blackFirst.find("\n 9 "), blackFirst.find("\n 0 "));

  // Appending keeps what the file held.
  auto path = std::filesystem::temp_directory_path() / "jb_diagram_test.txt";
  std::filesystem::remove(path);
  ASSERT_TRUE(AppendBoardDiagram(path.string(), Position, 0));
  ASSERT_TRUE(AppendBoardDiagram(path.string(), Position, 0));
  std::stringstream content;
  content << std::ifstream(path).rdbuf();
  EXPECT_EQ(content.str(), redFirst + redFirst);
  std::filesystem::remove(path);
  EXPECT_FALSE(AppendBoardDiagram("/nonexistent-dir/chess.txt", Position, 0));
}

}  // namespace
