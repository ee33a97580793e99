#pragma once
// The game record: the bottom of the move stack, records 0 to GameLength - 1, with
// GamePly marking the current position. Every function here runs on the window thread
// while no think runs.
#include <cstdint>

#include "rules/position.h"

// The last record holds the final position: a move from it would write its result past
// the stack, so a game holds at most this many plies.
constexpr int MaxGamePly = MoveStackSize - 1;

// Set when a move is entered into the record; cleared by a saved game file, a loaded one and
// a new game. Quitting asks first while it is set.
extern bool UnsavedMoves;

// Plies without a capture or a pawn advance, the entered move included, judged on the board
// before the move: 0 at ply 0, after a capture and after a pawn's step along its file.
int32_t QuietCountOf(const BoardArrays& before, uint32_t slot, int ply);

// Whether the player (not the computer) plays the side to move on the display.
bool PlayerToMove(const uint8_t (&computerPlays)[2]);

// Enters the player's validated move: makes it, copies the previous score, sets the quiet
// count, refreshes the display, plays its sound and appends a diagram when asked.
// False (nothing changed) when the move is not legal here or the record is full.
bool RecordPlayerMove(uint32_t slot);

// The player played the reply the engine pondered on, which already stands on the live
// position in record GamePly: gives that record a player's score and quiet count and
// advances the game. `before` is the display position before the move.
void RecordPonderedMove(const BoardArrays& before);

// Enters the engine's move with its score (from the engine's side). Returns whether it gives
// check. The game advances only when a move was entered: a no-move result enters nothing,
// and with a lost score it is the engine's resignation ("计算机认输").
bool PlayEngineMove(uint32_t slot, int32_t score);

// Replays the next two recorded plies (the RIGHT key): only while the player is to move and
// two plies are left. highlightMove receives the last replayed move. False when not allowed.
bool ReplayRound(const uint8_t (&computerPlays)[2], uint32_t& highlightMove);

// Takes back the last two plies (the LEFT key) under the same guards; the moves stay in the
// record, so ReplayRound brings them back.
bool TakeBackRound(const uint8_t (&computerPlays)[2], uint32_t& highlightMove);

// After the evaluation's piece-square values change: every record's incremental value is
// worked out again from the game's first position, so the search does not go on from values
// of the tables it no longer uses. The live position stays where it was.
void RecomputeRecordValues();
