#include "engine/selfplay_record.h"

#include <cinttypes>
#include <cstdio>

#include "record/game_file.h"
#include "record/game_record.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "search/think_options.h"

namespace {

std::string AtPly(int ply, const char* what, long long got, long long want) {
  char text[160];
  std::snprintf(text, sizeof text, "ply %d: %s is %lld, expected %lld", ply, what, got, want);
  return text;
}

// The fields a replay must give back, and the ones only the record code writes.
std::string CompareRecord(int ply, const MoveRecord& got, const MoveRecord& want, bool recordFields) {
  if (got.key != want.key) return AtPly(ply, "key", (long long)got.key, (long long)want.key);
  if (got.value != want.value) return AtPly(ply, "value", got.value, want.value);
  if (!recordFields) return {};
  if ((got.move & 0xFFFF) != (want.move & 0xFFFF)) return AtPly(ply, "move", got.move & 0xFFFF, want.move & 0xFFFF);
  if (got.captured != want.captured) return AtPly(ply, "capture", got.captured, want.captured);
  if (got.givesCheck != want.givesCheck) return AtPly(ply, "check", got.givesCheck, want.givesCheck);
  if (got.score != want.score) return AtPly(ply, "score", got.score, want.score);
  if (got.quietCount != want.quietCount) return AtPly(ply, "quiet count", got.quietCount, want.quietCount);
  return {};
}

}  // namespace

Repetition ThirdRepetition(const std::vector<ZobristKey>& keys, const std::vector<uint8_t>& checks) {
  const int last = int(keys.size()) - 1;
  int seen = 1, first = last;
  for (int p = last - 2; p >= 0; p -= 2) {
    if (keys[p] != keys[last]) continue;
    first = p;
    if (++seen == 3) break;
  }
  if (seen < 3) return Repetition::None;
  bool allChecks[2] = {true, true};  // by the side that moves at even, odd plies
  for (int p = first; p < last; ++p) allChecks[p & 1] = allChecks[p & 1] && checks[p];
  if (allChecks[0] == allChecks[1]) return Repetition::Draw;
  return allChecks[0] ? Repetition::RedChecksForever : Repetition::BlackChecksForever;
}

std::string VerifyGameRecord(const std::vector<PlyLog>& log, const std::vector<ZobristKey>& keys) {
  const int length = int(log.size());
  if (Position.GamePly != length || Position.GameLength != length)
    return AtPly(length, "record length", Position.GameLength, length);
  if (Position.CurrentRecord != Position.MoveStack() + length) return "the live position is not the game position";
  const std::vector<MoveRecord> kept(Position.MoveStack(), Position.MoveStack() + length + 1);
  for (int n = 0; n <= length; ++n) {
    if (kept[n].key != keys[n]) return AtPly(n, "recorded key", (long long)kept[n].key, (long long)keys[n]);
    if (n == length) break;
    // A think writes only above the game's records: what was entered must still be there.
    const PlyLog& l = log[n];
    if ((kept[n].move & 0xFFFF) != (l.move & 0xFFFF)) return AtPly(n, "recorded move", kept[n].move & 0xFFFF, l.move & 0xFFFF);
    if (kept[n].score != l.score) return AtPly(n, "recorded score", kept[n].score, l.score);
    if (kept[n].quietCount != l.quietCount) return AtPly(n, "recorded quiet count", kept[n].quietCount, l.quietCount);
    if (kept[n].givesCheck != l.givesCheck) return AtPly(n, "recorded check", kept[n].givesCheck, l.givesCheck);
  }

  const uint8_t plays[2] = {ThinkOpt.ComputerPlays[0], ThinkOpt.ComputerPlays[1]};
  const std::vector<uint8_t> image = GameFileBytes(plays);
  if (image.size() != GameFileSize) return "the game has no saved-game image";
  NewGamePosition();
  uint8_t loadedPlays[2];
  std::string reason;
  if (!LoadGameBytes(image, loadedPlays, &reason)) return "the saved game is refused: " + reason;
  if (Position.GameLength != length) return AtPly(length, "loaded length", Position.GameLength, length);
  for (int n = 0; n < length; ++n)
    if (std::string d = CompareRecord(n, Position.MoveStack()[n], kept[n], true); !d.empty()) return "loaded " + d;

  NewGamePosition();
  for (int n = 0; n < length; ++n) {
    MoveRecord& r = Position.MoveStack()[n];
    if (ComputeKey(Position) != kept[n].key) return AtPly(n, "replayed board key", (long long)ComputeKey(Position), (long long)kept[n].key);
    const int32_t quiet = QuietCountOf(Position, log[n].move, n);
    uint32_t slot = log[n].move & 0xFFFF;
    BoardArrays board = Position;
    if (!IsPlayerMoveValid(slot, board, Position.SideToMove, true) || MakeMove(&slot))
      return AtPly(n, "replayed move is illegal", slot, slot);
    r.score = kept[n].score;  // the record code's fields, as the game entered them
    r.quietCount = quiet;
    Position.GamePly = Position.GameLength = n + 1;
    if (std::string d = CompareRecord(n, r, kept[n], true); !d.empty()) return "replayed " + d;
  }
  if (std::string d = CompareRecord(length, *Position.CurrentRecord, kept[length], false); !d.empty())
    return "replayed " + d;
  return {};
}
