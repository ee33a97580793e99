/*
 * Compares a frame of the displayed position with the same frame redrawn without pieces.
 * FrameWithoutPieces empties the shared DisplayPosition, redraws and puts the position back.
 * ExpectPiecesDrawnAtTheirSquares then checks that each piece's projected top differs between the
 * two frames and that each empty point does not.
 */
#include "scene_checks.h"

#include <gtest/gtest.h>

#include "render/board_drawing.h"
#include "render/board_geometry.h"
#include "rules/position.h"
#include "window_fixture.h"

// Pixels outside either image are skipped by valid(), so near an edge only the part of the square
// inside both images counts; radius 2 compares at most 25 pixels.
int DifferingPixels(const QImage& a, const QImage& b, QPoint centre, int radius) {
  int count = 0;
  for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
    for (int x = centre.x() - radius; x <= centre.x() + radius; ++x)
      if (a.valid(x, y) && b.valid(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++count;
  return count;
}

QImage FrameWithoutPieces() {
  BoardArrays saved = DisplayPosition;
  for (int id = 0; id < 32; ++id) {
    // An id whose square is 0 is not on the board, so it leaves the board untouched.
    if (DisplayPosition.PieceSquare[id]) DisplayPosition.Board[DisplayPosition.PieceSquare[id]] = NoPiece;
    DisplayPosition.PieceSquare[id] = 0;
  }
  QImage empty = RedrawFrame();
  DisplayPosition = saved;
  return empty;
}

void ExpectPiecesDrawnAtTheirSquares() {
  // Off the board, so the hand is drawn the same way in both frames.
  MoveMouse(QPoint(2, 2));
  QImage full = RedrawFrame();
  QImage empty = FrameWithoutPieces();
  for (int id = 0; id < 32; ++id) {
    int square = DisplayPosition.PieceSquare[id];
    if (!square) continue;
    QPoint top = ProjectPoint(SquareToBoardPoint(square) + Vec3{0, PieceTopHeight, 0});
    // 13 is more than half of the 25 pixels around the top, so a piece drawn at a neighbouring
    // point would fail this check.
    EXPECT_GE(DifferingPixels(full, empty, top, 2), 13)
        << "piece " << id << " not drawn at its square, pixel " << top.x() << "," << top.y();
  }
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 9; ++x) {
      Square square = SquareAt(x, y);
      if (DisplayPosition.Board[square] != NoPiece) continue;
      QPoint point = ProjectPoint(SquareToBoardPoint(square));
      EXPECT_EQ(DifferingPixels(full, empty, point, 1), 0) << "something drawn at empty point " << x << "," << y;
    }
}
