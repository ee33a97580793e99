#pragma once
// Positions as FEN-like text: ten rows of letters and digits, a blank, a side letter.
#include <string>

#include "rules/position.h"

// Text of the global position in one of two alternating buffers.
const char* WritePositionFen();
// Text of a board, such as the display position.
std::string BoardFen(const BoardArrays& board);
bool SaveFenFile(const std::string& path);
// Sets up the global position; unknown characters, surplus pieces and pieces on points
// where their kind can never stand are passed over.
void SetPositionFromFen(const char* text, bool upsideDown);
// Reads a file as SaveFenFile writes it. A file that cannot be read, or whose text
// CheckFenText refuses, leaves the position as it was: false, with the reason when asked.
bool LoadFenFile(const std::string& path, bool upsideDown, std::string* reason = nullptr);

// A strict check for text coming from outside (command line, protocol): false with a
// reason when the text is not a playable position.
bool CheckFenText(const std::string& text, std::string& reason);

// "%8x%8x": high half, then low half.
std::string KeyText(ZobristKey key);
