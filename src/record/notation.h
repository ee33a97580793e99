#pragma once
// Texts made from moves: Chinese notation, coordinate notation and principal variations.
#include <span>
#include <string>

#include "rules/position.h"

// File names by colour and x (0..8, left to right on the board).
extern const char* const ChineseFileNames[2][9];

// Chinese notation of a move on the given board, such as "炮二平五"; "?" when the from-square is empty.
// Rooks, knights, cannons and pawns sharing a file with one of their kind are named by their
// place from the front instead of the file: 前/后 for two, 前/中/后 for three pawns, 一..五
// for four or five; when pawns are stacked on two files the file replaces the kind (前七进1).
std::string MoveToChinese(const BoardArrays& board, uint32_t slot);
// WXF notation of a move, such as "C2.5" or "H8+7": K A E H R C P, the file counted from the
// mover's right, + forward, - back, . sideways, then steps or the target file. Tandem pieces
// replace the file with + (front) or - (rear): "R+.3"; three pawns "P+.4", "P3.4", "P-.4"; four
// or five "++.4", "P+.4", ..., "--.4"; pawns stacked on two files keep the file: "3+.4". "?"
// when the from-square is empty.
std::string MoveToWxf(const BoardArrays& board, uint32_t slot);
// The notation the players read: 1 for WXF (the English window), 0 for Chinese.
extern uint8_t WxfNotation;
std::string MoveToNative(const BoardArrays& board, uint32_t slot);
// Four-character coordinate text, "NONO" for no move.
std::string MoveToCoordinates(uint32_t slot);
// "h2e2(15) h9g7 ": the first move, the line's score, then the other moves.
std::string PvToText(std::span<const MoveSlot> line, int score);
// Plays a move on a copy of a board for the side of the piece moved, whichever side is to move
// there; the side to move then passes. False, with the board as it was, when the move cannot be
// played: no piece to move, its own piece on the target, or its own king left attacked.
bool AdvanceBoard(BoardArrays& board, uint32_t slot);
// The same in Chinese, each move named on the board the line has reached (the line is played
// along on a copy); from a move that cannot be played on, the later ones read "?".
std::string PvToChinese(const BoardArrays& board, std::span<const MoveSlot> line, int score);
// The same in the players' notation (MoveToNative).
std::string PvToNative(const BoardArrays& board, std::span<const MoveSlot> line, int score);
