#pragma once
// The diagnostic move lists: what the generators and attack tests produce on the board,
// shown in boxes for inspection.
#include <string>

void DiagnosticKeyC();  // each cannon's moves
void DiagnosticKeyF();  // F / SHIFT+F pieces that reach the point under the mouse, CTRL+F answers to check
void DiagnosticKeyV();  // Black's captures of the Red king

// The texts the keys show, one string per box, for the live position.
struct DiagnosticLists {
  static std::string Reaching(int square, bool byPieceMoves);  // F (false) and SHIFT+F (true)
  static std::string Evasions();                              // CTRL+F
  static std::string KingCaptures();                          // V
};
