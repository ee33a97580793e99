/*
 * Fills the 32-entry PinWeight table from each piece id's type.
 */
#include "eval/evaluate.h"
#include "rules/position.h"

int32_t PinWeight[32];

void InitPinWeights() {
  for (int id = 0; id < 32; ++id)
    PinWeight[id] = PieceTypeOfId[id] == Knight ? 2 : PieceTypeOfId[id] == Cannon ? 1 : 0;
}
