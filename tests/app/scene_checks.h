#pragma once
// Pixel checks shared by the scene and view-key tests.
#include <QImage>
#include <QPoint>

// Pixels that differ between two frames within a square of the given radius around a point.
int DifferingPixels(const QImage& a, const QImage& b, QPoint centre, int radius);

// Every piece of the displayed position is drawn where its square projects (its top differs
// from the same frame drawn without pieces), and nothing is drawn at the empty points.
void ExpectPiecesDrawnAtTheirSquares();

// The frame drawn with no piece on the board; the position is restored afterwards.
QImage FrameWithoutPieces();
