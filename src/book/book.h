#pragma once
// The opening book: a sorted table from position keys to up to 16 moves each, learned from
// games (every position together with its left-right mirror image), pruned, counted and kept
// in "OpenBook.dat": a 24-byte header and 80-byte entries, little-endian.
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "rules/position.h"

constexpr int BookCapacityBits = 15;
constexpr uint32_t BookCapacity = 1u << BookCapacityBits;
constexpr int BookMaxMoves = 16;
constexpr size_t BookHeaderSize = 24;
constexpr size_t BookEntrySize = 80;

struct BookMove {
  uint16_t move;     // from-square in the low byte, to-square in the high byte; 0 is no move
  uint16_t counter;  // kept as read, written as 0 for new moves
};

struct BookEntry {
  uint32_t keyLow;
  uint32_t keyHigh;
  int16_t count;  // moves in use, 0..16
  BookMove moves[BookMaxMoves];
};

// The six header fields in file order.
struct BookHeader {
  uint32_t entries;
  uint32_t totalMoves;
  uint32_t walkPositions;  // positions counted by the last statistics walk, or removed by the last compaction
  uint32_t walkMoves;      // moves counted by the last statistics walk, or deleted by the last subtree deletion
  uint32_t foundIndex;     // index found (or insertion point) by the last search
  uint32_t searchSteps;    // halving steps of the last search
};

enum class BookLoad { Loaded, Missing, Damaged };

class OpeningBook {
 public:
  // Allocates the table once; later calls keep it.
  void Create(int capacityBits = BookCapacityBits);
  void Clear();
  void Release();
  bool Created() const { return !table_.empty(); }

  // A missing file leaves an empty book without a message. A damaged one (its length, count,
  // key order or a move count wrong) leaves an empty book, says why through the message seam
  // and stays untouched on disk.
  BookLoad Load(const std::string& path, std::string* reason = nullptr);
  // The same checks on bytes in memory, without a message; false leaves an empty book.
  bool LoadBytes(std::span<const uint8_t> bytes, std::string* reason = nullptr);
  std::vector<uint8_t> Bytes() const;
  // Writes "path.part" and renames it over the book, so a failed save leaves the old file whole.
  bool Save(const std::string& path) const;

  bool Search(ZobristKey key);
  // 1 when the move was added; 0 when it was there already, the position has 16 moves or the
  // table is full (both with a message).
  int Add(ZobristKey key, uint32_t move);
  // A random one of the stored moves that are legal in the live position; false when none.
  bool LookupForPlay(MoveSlot& move);

  // The record's move from the current game position, and its mirror image: 0, 1 or 2 additions.
  int LearnCurrentPosition();
  // Every position of the game where side (0 Black, 1 Red, 2 both) is to move; the game is
  // left at its end.
  int LearnGame(int side);
  // Removes the index-th move of the position; false (with a message when the position is
  // not in the book) when nothing changed.
  bool DeleteMove(ZobristKey key, int index);
  // Empties every position reached from the live one through book moves, then drops the
  // emptied entries; returns the moves deleted.
  int DeleteSubtree();
  // Counts the positions (header field 3) and moves (field 4, returned) reached from the live position.
  int Statistics();

  const BookHeader& Header() const { return header_; }
  const BookEntry& Entry(uint32_t index) const { return table_[index]; }
  uint32_t Capacity() const { return uint32_t(table_.size()); }
  // The entry of a key, or null.
  const BookEntry* Find(ZobristKey key);

 private:
  int WalkDelete(std::vector<uint8_t>& onPath);
  int WalkCount(std::vector<uint8_t>& visited, std::vector<uint8_t>& onPath);
  void RemoveEntry(uint32_t index);

  BookHeader header_{};
  std::vector<BookEntry> table_;
  std::mt19937 random_;
};

extern OpeningBook BookArray;

// The book's moves for a board, in stored order (a counter of 0 is the usual "no weight");
// none when the book was never created or does not hold the position. Not while a think may
// be asking the book for its move: the lookup writes the header's search fields.
std::vector<BookMove> BookMovesFor(OpeningBook& book, const BoardArrays& board);

// Key of the live position with every piece mirrored left-right.
ZobristKey MirroredKey();
// Whether the move can be played by the side to move in the live position.
bool IsLegalBookMove(uint32_t move);

extern const char* const BookErrorTitle;    // "开局库错误"
extern const char* const BookFileName;      // "OpenBook.dat"
