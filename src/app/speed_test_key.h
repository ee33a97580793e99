#pragma once
// T: every FEN file in the folder of a chosen file searched in turn, the results on the
// console and in the folder's "log.txt".

void SpeedTestKeyT();
