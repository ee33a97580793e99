/*
 * Converts the game record to and from the fixed-size saved-game image, and takes an image over
 * only after it passes every check. Saving writes the live piece squares and every move-stack
 * record field by field with explicit padding, so the layout does not depend on the in-memory
 * structs. Loading runs Decode, then CheckFields, then TakeOver on the live Position. TakeOver
 * unmakes back to the first position and replays every recorded move, and LoadGameBytes restores
 * its copy of Position if that replay fails. Only after success are the game phase, the display
 * and the caller's computer-plays flags updated.
 */
#include "record/game_file.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "common/file_write.h"
#include "eval/evaluate.h"
#include "record/byte_io.h"
#include "record/game_record.h"
#include "rules/attack.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"

namespace {

// A decoded record before it is trusted: the key arrives as two 32-bit halves and the
// last-irreversible reference is dropped.
struct SavedRecord {
  uint32_t move;
  uint8_t captured;
  uint8_t spare;
  uint32_t keyLow;
  uint32_t keyHigh;
  int32_t score;
  int32_t value;
  uint8_t givesCheck;
  int32_t quietCount;
  uint8_t flag;
};

// The whole file decoded; computerPlays is indexed by colour, while the file stores Black's flag
// before Red's.
struct SavedGame {
  uint8_t pieceSquare[32];
  SavedRecord records[MoveStackSize];
  uint32_t gameLength;
  uint32_t gamePly;
  uint8_t computerPlays[2];
  uint8_t sideToMove;
};

// Names a point as file letter and row digit, with y = 0 as row 9, so x = 0, y = 0 gives "a9"; an
// off-board square falls back to its number.
std::string PointName(int sq) {
  if (!OnBoard[sq]) return "square " + std::to_string(sq);
  return {char('a' + BoardX(sq)), char('9' - BoardY(sq))};
}

std::string PlyName(int ply) { return "ply " + std::to_string(ply + 1); }

// Pointers mean nothing on disk: the record index keeps saved files reproducible. Records
// from GamePly on hold stale references and are written as 0.
int32_t RecordIndex(const MoveRecord* target) {
  // std::less gives a total order even for pointers outside the records array, where a raw <
  // comparison would be unspecified.
  std::less<const MoveRecord*> before;
  const MoveRecord* first = Position.Records;
  const MoveRecord* end = Position.Records + SentinelRecords + MoveStackSize;
  if (!target || before(target, first) || !before(target, end)) return 0;
  return int32_t(target - Position.MoveStack());
}

// Forty bytes per record: the Zeros calls pad the fields to the layout's offsets, and the 64-bit
// key is split with the low half first.
void WriteRecord(ByteWriter& w, const MoveRecord& r, bool inGame) {
  w.U32(r.move);
  w.U8(r.captured);
  w.U8(r.spare);
  w.Zeros(2);
  w.U32(KeyLow(r.key));
  w.U32(KeyHigh(r.key));
  w.I32(r.score);
  w.I32(r.value);
  w.U8(r.givesCheck);
  w.Zeros(3);
  w.I32(r.quietCount);
  w.U8(r.flag);
  w.Zeros(3);
  w.I32(inGame ? RecordIndex(r.lastIrreversible) : 0);
}

SavedRecord ReadRecord(ByteReader& in) {
  SavedRecord r;
  r.move = in.U32();
  r.captured = in.U8();
  r.spare = in.U8();
  in.Skip(2);
  r.keyLow = in.U32();
  r.keyHigh = in.U32();
  r.score = in.I32();
  r.value = in.I32();
  r.givesCheck = in.U8();
  in.Skip(3);
  r.quietCount = in.I32();
  r.flag = in.U8();
  in.Skip(3);
  in.Skip(4);  // the last-irreversible reference is rebuilt by the replay
  return r;
}

bool Decode(std::span<const uint8_t> bytes, SavedGame& g, std::string& reason) {
  // The reads below add up to exactly GameFileSize bytes (32 piece squares, the records, then 11
  // bytes of counts and flags), so an exact size match keeps every read inside the buffer.
  if (bytes.size() != GameFileSize) {
    reason = "the file has " + std::to_string(bytes.size()) + " bytes; a saved game has " +
             std::to_string(GameFileSize);
    return false;
  }
  ByteReader in(bytes.data(), bytes.size());
  for (uint8_t& sq : g.pieceSquare) sq = in.U8();
  for (SavedRecord& r : g.records) r = ReadRecord(in);
  g.gameLength = in.U32();
  g.gamePly = in.U32();
  g.computerPlays[Black] = in.U8();
  g.computerPlays[Red] = in.U8();
  g.sideToMove = in.U8();
  return true;
}

// Everything that can be judged before the replay.
bool CheckFields(const SavedGame& g, std::string& reason) {
  // The counts are unsigned, so a negative value in the file shows here as a huge count and fails
  // this test.
  if (g.gameLength > uint32_t(MaxGamePly)) {
    reason = "the game claims " + std::to_string(g.gameLength) + " plies; the record holds at most " +
             std::to_string(MaxGamePly);
    return false;
  }
  if (g.gamePly > g.gameLength) {
    reason = "the current ply " + std::to_string(g.gamePly) + " lies beyond the game's " +
             std::to_string(g.gameLength) + " plies";
    return false;
  }
  if (g.sideToMove > 1) {
    reason = "the side to move is " + std::to_string(g.sideToMove) + ", neither 0 (Black) nor 1 (Red)";
    return false;
  }
  if (g.computerPlays[0] > 1 || g.computerPlays[1] > 1) {
    reason = "the computer-plays flags are not 0 or 1";
    return false;
  }
  // Square 0 marks a piece off the board and is skipped; every other square must be on the board,
  // held by one piece only and allowed for the piece's kind.
  bool taken[256] = {};
  for (int id = 0; id < 32; ++id) {
    int sq = g.pieceSquare[id];
    if (sq == 0) continue;
    if (!OnBoard[sq]) {
      reason = "piece " + std::to_string(id) + " stands on " + PointName(sq) + ", off the board";
      return false;
    }
    if (taken[sq]) {
      reason = "two pieces stand on " + PointName(sq);
      return false;
    }
    taken[sq] = true;
    if (!KindMayStand(PieceKindOfId[id], sq)) {
      reason = std::string("a ") + KindLetters[PieceKindOfId[id]] + " cannot stand on " + PointName(sq);
      return false;
    }
  }
  // A ply's quiet count cannot exceed its index: at ply 0 it must be 0, at ply 5 it may be at most
  // 5.
  for (uint32_t n = 0; n < g.gameLength; ++n) {
    int32_t quiet = g.records[n].quietCount;
    if (quiet < 0 || quiet > int32_t(n)) {
      reason = "the quiet count " + std::to_string(quiet) + " of " + PlyName(int(n)) + " is impossible";
      return false;
    }
  }
  return true;
}

// The record's move, taken back from the current position, must have moved a piece of the
// side that made it from an empty point, and must have captured a piece that is off the board.
bool CanTakeBack(const MoveRecord& r, int mover) {
  // The move is taken back from to to from, so the mover's piece must now stand on to, from must
  // be empty, and that piece's kind must be allowed on from.
  const int from = MoveFrom(r.move), to = MoveTo(r.move), captured = r.captured;
  if (!OnBoard[from] || !OnBoard[to] || from == to) return false;
  const int piece = Position.Board[to];
  if (piece >= NoPiece || ColourOf(piece) != mover) return false;
  if (Position.Board[from] != NoPiece || !KindMayStand(PieceKindOfId[piece], from)) return false;
  if (captured == NoPiece) return true;
  return captured < NoPiece && Position.PieceSquare[captured] == 0 && ColourOf(captured) != mover &&
         KindMayStand(PieceKindOfId[captured], to);
}

// Summed like PlacePiece sums a new game, kings included, so the values match the ones the
// game had before it was saved even when a king is off the board.
int32_t RootValue() {
  // Each side's table values are summed and the difference is taken from the side to move's view:
  // Red 500 and Black 480 with Black to move gives -20.
  int32_t sum[2] = {0, 0};
  for (int id = 0; id < 32; ++id)
    if (int sq = Position.PieceSquare[id]) sum[ColourOf(id)] += PieceSquareValue[(id << 8) | sq];
  return sum[Position.SideToMove] - sum[Position.SideToMove ^ 1];
}

// Rebuilds the game on the live position; the caller restores it on failure.
bool TakeOver(const SavedGame& g, std::string& reason) {
  // Positions the current record at the saved ply, which the unmake loop below walks back from.
  MoveRecord* stack = Position.MoveStack();
  Position.GamePly = int32_t(g.gamePly);
  Position.GameLength = int32_t(g.gameLength);
  Position.CurrentRecord = stack + Position.GamePly;
  ClearPosition();
  for (int id = 0; id < 32; ++id)
    if (int sq = g.pieceSquare[id]) PlacePiece(PieceId(id), BoardX(sq), BoardY(sq));
  Position.SideToMove = g.sideToMove;
  for (int n = 0; n < MoveStackSize; ++n) {
    const SavedRecord& s = g.records[n];
    MoveRecord& r = stack[n];
    r.move = s.move;
    r.captured = s.captured;
    r.spare = s.spare;
    r.key = ZobristKey(s.keyHigh) << 32 | s.keyLow;
    r.score = s.score;
    r.value = s.value;
    r.givesCheck = s.givesCheck;
    r.quietCount = s.quietCount;
    r.flag = s.flag;
    // A self-reference keeps each pointer inside the stack; the file's stored reference was
    // skipped when reading.
    r.lastIrreversible = &r;
  }

  // Back to the first position of the game.
  for (int n = Position.GamePly - 1; n >= 0; --n) {
    // Each unmake hands the move back, so the mover of ply n is the side not to move before it is
    // taken back.
    if (!CanTakeBack(stack[n], Position.SideToMove ^ 1)) {
      reason = "the move of " + PlyName(n) + " does not lead to the saved position";
      return false;
    }
    UnmakeMove();
  }
  MoveRecord& root = stack[0];
  // The root's key and value are computed from the board rather than taken from the file.
  root.key = ComputeKey(Position);
  root.value = RootValue();
  Position.CurrentRecord[-1].givesCheck = IsAttackingKing(Position.SideToMove ^ 1);

  // Forward through every recorded move, those beyond the current ply too, since replay makes them.
  for (int n = 0; n < Position.GameLength; ++n) {
    uint32_t slot = stack[n].move;
    // IsPlayerMoveValid skips the king test, so a nonzero MakeMove result also refuses a move that
    // leaves the mover's own king attacked.
    if (!IsPlayerMoveValid(slot, Position, Position.SideToMove, false) || MakeMove(&slot)) {
      char text[5];
      MoveToText(slot, text);
      reason = "the move of " + PlyName(n) + " (" + text + ") is not legal";
      return false;
    }
  }
  // Unmaking back from GameLength keeps the moves beyond GamePly in the record, so ReplayRound can
  // bring them back.
  for (int n = Position.GameLength; n > Position.GamePly; --n) UnmakeMove();
  Position.CurrentRecord[-1].givesCheck = IsAttackingKing(Position.SideToMove ^ 1);
  return true;
}

}  // namespace

std::vector<uint8_t> GameFileBytes(const uint8_t (&computerPlays)[2]) {
  std::vector<uint8_t> bytes;
  // Only the game position is saved; a search or pondered move still on the stack gives an empty
  // image, which SaveGame then refuses by its size.
  if (Position.CurrentRecord != Position.MoveStack() + Position.GamePly) return bytes;
  bytes.reserve(GameFileSize);
  ByteWriter w(bytes);
  for (uint8_t sq : Position.PieceSquare) w.U8(sq);
  for (int n = 0; n < MoveStackSize; ++n) WriteRecord(w, Position.MoveStack()[n], n < Position.GamePly);
  w.U32(uint32_t(Position.GameLength));
  w.U32(uint32_t(Position.GamePly));
  w.U8(computerPlays[Black]);
  w.U8(computerPlays[Red]);
  w.U8(Position.SideToMove);
  return bytes;
}

bool SaveGame(const std::string& path, const uint8_t (&computerPlays)[2]) {
  std::vector<uint8_t> bytes = GameFileBytes(computerPlays);
  if (bytes.size() != GameFileSize) return false;
  // A failed write must not destroy the game already saved under this name.
  return ReplaceFile(path, bytes.data(), bytes.size());
}

bool LoadGame(const std::string& path, uint8_t (&computerPlays)[2], std::string* reason) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (reason) *reason = "the file cannot be opened";
    return false;
  }
  // One byte more than a game tells a longer file from a game.
  std::vector<uint8_t> bytes(GameFileSize + 1);
  // The count fread returns trims the buffer, so a short file keeps its true size and a longer one
  // stops at GameFileSize + 1; both then fail Decode's size test.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  bool readError = std::ferror(f);
  std::fclose(f);
  if (readError) {
    if (reason) *reason = "the file cannot be read";
    return false;
  }
  return LoadGameBytes(bytes, computerPlays, reason);
}

bool LoadGameBytes(std::span<const uint8_t> bytes, uint8_t (&computerPlays)[2], std::string* reason) {
  std::string why;
  // SavedGame holds every record, so it lives on the heap rather than the stack, like the copy of
  // Position below.
  auto game = std::make_unique<SavedGame>();
  bool ok = Decode(bytes, *game, why) && CheckFields(*game, why);
  if (ok) {
    // The copy is taken only once the checks pass, because TakeOver is the first step that changes
    // Position.
    auto saved = std::make_unique<PositionState>(Position);
    ok = TakeOver(*game, why);
    if (!ok) Position = *saved;
  }
  if (!ok) {
    if (reason) *reason = why;
    return false;
  }
  // These run only after success, and the caller's flags are written last, so a refused file
  // leaves them as they were.
  ComputeGamePhase();
  RefreshDisplayPosition();
  computerPlays[Black] = game->computerPlays[Black];
  computerPlays[Red] = game->computerPlays[Red];
  return true;
}
