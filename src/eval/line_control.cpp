/*
 * Gives the line control of the rook or cannon on a point by adding the row and file entries of
 * the slider tables, indexed by the point and the current bits of its row and file, for the
 * piece's colour.
 */
#include "eval/evaluate.h"
#include "rules/move_tables.h"
#include "rules/position.h"

namespace {

// The slider lists carry each line's control for both colours at every occupancy.
template <bool Cannon>
int LineControl(Square sq) {
  const int id = ThisPosition().Board[sq];
  // An empty point or one off the board scores 0.
  if (id >= 32 || !OnBoard[sq]) return 0;
  const int colour = ColourOf(id);
  const SliderEntry& row = RowSliderMoves[sq][ThisPosition().RowBits[RowOf(sq)]];
  const SliderEntry& file = FileSliderMoves[sq][ThisPosition().FileBits[FileOf(sq)]];
  if constexpr (Cannon) return row.cannonControl[colour] + file.cannonControl[colour];
  return row.rookControl[colour] + file.rookControl[colour];
}

}  // namespace

int RookControl(Square sq) { return LineControl<false>(sq); }
int CannonControl(Square sq) { return LineControl<true>(sq); }
