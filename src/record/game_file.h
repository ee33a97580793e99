#pragma once
// Saved games (.cnd): the byte image of the game record, 16043 little-endian bytes: the piece
// squares of the current position, the 400 move records of 40 bytes, GameLength, GamePly,
// the computer-plays flags (Black, Red) and the side to move.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr size_t GameFileSize = 16043;
constexpr size_t SavedRecordSize = 40;

// The image of the current game; empty when the live position is not the game position
// (a search move or a pondered reply still stands on it).
std::vector<uint8_t> GameFileBytes(const uint8_t (&computerPlays)[2]);

// Writes the game file. An existing file is replaced only by a complete new one; false when
// the file cannot be written.
bool SaveGame(const std::string& path, const uint8_t (&computerPlays)[2]);

// Reads a game file and takes its game over. Nothing in the file is trusted: a file that is
// not a game this program could have saved is refused, with the reason when asked, and the
// game in memory stays exactly as it was.
bool LoadGame(const std::string& path, uint8_t (&computerPlays)[2], std::string* reason = nullptr);
bool LoadGameBytes(std::span<const uint8_t> bytes, uint8_t (&computerPlays)[2], std::string* reason = nullptr);
