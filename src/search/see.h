#pragma once
// Static exchange evaluation: what a capture wins or loses once every piece that can take
// back on its point has taken, least valuable first, each side free to stop.
#include <cstdint>

#include "rules/types.h"

// Material the move wins for its side, in the evaluation's units (a pawn 30, a rook 600).
// Lines open and close as pieces leave the point's rows and files (a cannon gains or loses
// its screen, a knight's leg or an elephant's eye frees), and a capture that would leave the
// taker's king attacked, the kings facing included, is not made.
int32_t StaticExchange(uint32_t move);
// Exchange value of a piece id: its base value, the king far above every other.
int32_t ExchangeValue(int piece);
// Whether a capture can only gain (the victim is worth at least the taker): no exchange to play out.
bool CaptureCannotLose(uint32_t move);
