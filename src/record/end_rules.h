#pragma once
// The rules that end a game, or offer to: mate, resignation, the no-progress rule, a game
// too long for the record, a decided demonstration and the player's draw offer. Each reads
// the record and the engine's last result and speaks through the message seam.
#include <cstdint>

// More quiet plies in a row than this (sixty moves by each side) draw the game.
constexpr int32_t NoProgressLimit = 120;
// From this many plies on, a demonstration that ends undecided is announced as drawn.
constexpr int DemonstrationDrawPly = 300;

extern const char* const GameOverTitle;     // "棋局结束"
extern const char* const NoProgressText;    // "60回合不变(没有吃子或进兵)和棋"
extern const char* const EngineResignsText; // "计算机认输"

// "红" or "黑".
const char* SideName(int side);

// The engine's think ended with a lost score (at or below -MateValue): it does not move.
// Announces "红方认输" or "黑方认输" for the side to move, then StopAfterResignation. False
// when it plays on.
bool EngineResigns(int32_t score, uint8_t (&computerPlays)[2]);

// The engine gives up on the side to move: when it plays both sides it stops playing that
// one, otherwise the two sides are exchanged.
void StopAfterResignation(uint8_t (&computerPlays)[2]);

// After an engine move: the player to move has no legal move (mate or stalemate). Announces it.
bool PlayerIsMated(const uint8_t (&computerPlays)[2]);

// The record below GamePly has run out of quiet plies.
bool NoProgressReached();
// After an engine move (which has already announced it): the engine stops playing the side to move.
bool StopOnNoProgress(uint8_t (&computerPlays)[2]);

// After an engine move: the record is full. Clears the board, announces the draw and the
// engine stops playing the side to move.
bool EndIfTooLong(uint8_t (&computerPlays)[2]);

// A demonstration move by `mover` scored `score` (mover's view): when it is decided, announces
// the winner and returns true.
bool DemonstrationDecided(int32_t score, int mover);
// The end of a demonstration loop: the engine stops playing the side to move; a long game is a draw.
void EndDemonstration(uint8_t (&computerPlays)[2]);

// The player offers a draw; the engine agrees when its last score is below -25. On an
// agreement the player is asked, and Yes starts a new game. True when a new game was started.
bool OfferDraw(int32_t lastEngineScore);
