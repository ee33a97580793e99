#include "app/diagnostic_commands.h"

#include "app/game_flow.h"
#include "app/input_state.h"
#include "app/main_window.h"
#include "app/shell_state.h"
#include "common/messages.h"
#include "common/text_format.h"
#include "platform/virtual_keys.h"
#include "render/view_state.h"
#include "rules/attack.h"
#include "rules/evasions.h"
#include "rules/movegen.h"
#include "rules/position.h"

namespace {

std::string MoveText(uint32_t slot) {
  char text[8];
  MoveToText(slot, text);
  return text;
}

std::string NumberedList(const char* heading, const MoveSlot* moves, int count) {
  std::string text = heading;
  for (int i = 0; i < count; ++i) text += Format("%d %s\n", i, MoveText(moves[i]).c_str());
  return text;
}

// Moves of side ending on square: through the targeted generator, or by filtering every
// piece's own moves (the two must agree wherever a move onto the point exists).
int ReachingMoves(int square, int side, bool byPieceMoves, MoveSlot* list) {
  if (!byPieceMoves) return GenerateMovesToSquare(square, side, list, MaskAll);
  int count = 0;
  for (int id = SideFirstPiece[side]; id <= SideLastPiece[side]; ++id) {
    if (Position.PieceSquare[id] == 0) continue;
    MoveSlot moves[MaxSideMoves];
    const int n = GeneratePieceMovesOnBoard(Position, PieceId(id), moves);
    for (int i = 0; i < n; ++i)
      if (MoveTo(moves[i]) == square) list[count++] = moves[i];
  }
  return count;
}

// The lists read the live position, which a running think owns: the think stops for them
// and the game goes on afterwards.
template <typename Lists>
void WithEngineHalted(Lists lists) {
  if (ComputerToMove()) return;
  HaltTheEngine();
  lists();
  ResumeGame();
  BackToBoard();
  DrawFrame();
}

}  // namespace

std::string DiagnosticLists::Reaching(int square, bool byPieceMoves) {
  MoveSlot moves[MaxSideMoves];
  std::string text = NumberedList("黑方应招:\n", moves, ReachingMoves(square, Black, byPieceMoves, moves));
  return text + NumberedList("红方应招:\n", moves, ReachingMoves(square, Red, byPieceMoves, moves));
}

std::string DiagnosticLists::Evasions() {
  MoveSlot moves[MaxSideMoves];
  std::string text = NumberedList("黑方应招:\n", moves, ListLegalEvasions(Black, moves));
  return text + NumberedList("红方应招:\n", moves, ListLegalEvasions(Red, moves));
}

std::string DiagnosticLists::KingCaptures() {
  MoveSlot moves[MaxCheckers];
  const int n = GenerateKingCaptures(Black, moves);
  std::string text;
  for (int i = 0; i < n; ++i) text += MoveText(moves[i]) + "\n";
  return text;
}

void DiagnosticKeyC() {
  WithEngineHalted([] {
    for (int side : {Black, Red}) {
      const int first = KindFirstPiece[side == Black ? 5 : 12];
      for (int id = first; id < first + 2; ++id) {
        if (Position.PieceSquare[id] == 0) continue;
        MoveSlot moves[MaxSideMoves];
        const int n = GeneratePieceMovesOnBoard(Position, PieceId(id), moves);
        if (id == first) ShowNumber(n);
        for (int i = 0; i < n; ++i) AskYesNo(MoveText(moves[i]), "");
      }
    }
  });
}

void DiagnosticKeyF() {
  WithEngineHalted([] {
    if (Held(KeyControl)) {
      AskYesNo(DiagnosticLists::Evasions(), "");
      KeyDown[KeyControl] = 0;
    } else if (HoverValid) {
      AskYesNo(DiagnosticLists::Reaching(HoverSquare, Held(KeyShift)), "");
      KeyDown[KeyShift] = 0;
    }
  });
}

void DiagnosticKeyV() {
  WithEngineHalted([] { AskYesNo(DiagnosticLists::KingCaptures(), ""); });
}
