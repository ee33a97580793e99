#pragma once
// The evaluation keys: another evaluation script, its tables, and the evaluation of the
// position on the board.

void EvalKeyE();  // E load a script, SHIFT+E show the tables, CTRL+E the evaluation's complexity
void EvalKeyG();  // the direct and the quiescence evaluation
