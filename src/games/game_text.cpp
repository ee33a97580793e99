/*
 * Moves games between their text form and the global position. PositionKeeper copies the position
 * and display on construction and restores them on destruction unless Keep is called, so a failed
 * load leaves the live game untouched. TakeOverGameText sets up the first position, replays and
 * checks each move, and keeps the result. CurrentGameText unwinds to the first position to read
 * its FEN and moves, then lets the keeper restore.
 */
#include "games/game_text.h"

#include "common/shown_text.h"
#include "common/text_format.h"
#include "eval/evaluate.h"
#include "record/game_record.h"
#include "rules/attack.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/movegen.h"

std::string GameText::Tag(std::string_view name) const {
  // A linear scan: the first matching tag wins, and an absent one gives an empty string.
  for (const auto& [key, value] : tags)
    if (key == name) return value;
  return {};
}

// Replaces an existing tag in place, keeping its order; a new tag goes at the end.
void GameText::SetTag(const std::string& name, const std::string& value) {
  for (auto& [key, old] : tags)
    if (key == name) {
      old = value;
      return;
    }
  tags.emplace_back(name, value);
}

PositionKeeper::PositionKeeper() : saved_(std::make_unique<PositionState>(Position)), display_(DisplayPosition) {}
PositionKeeper::~PositionKeeper() {
  // After Keep the saved copy is gone and nothing is restored.
  if (!saved_) return;
  Position = *saved_;
  DisplayPosition = display_;
  DisplaySideToMove = display_.SideToMove;
}

bool SetUpFirstPosition(const GameText& game, std::string& why) {
  const std::string fen = game.fen.empty() ? OpeningFen : game.fen;
  std::string reason;
  if (!CheckFenText(fen, reason)) {
    why = Format(ShownText("GameFiles", "the FEN \"%s\" is not a position: %s").c_str(), fen.c_str(), reason.c_str());
    return false;
  }
  SetPositionFromFen(fen.c_str(), false);
  // A side to move that could take the king is no position to play from.
  if (IsAttackingKing(Position.SideToMove)) {
    why = Format(ShownText("GameFiles", "the FEN \"%s\" leaves the side not to move in check").c_str(), fen.c_str());
    return false;
  }
  // The first position's check status goes in the record slot before the first move.
  Position.CurrentRecord[-1].givesCheck = IsAttackingKing(Position.SideToMove ^ 1);
  return true;
}

bool TakeOverGameText(const GameText& game, std::string& why) {
  if (game.moves.size() > size_t(MaxGamePly)) {
    why = Format(ShownText("GameFiles", "the game has %d plies, more than the %d a game can hold").c_str(),
                 int(game.moves.size()), int(MaxGamePly));
    return false;
  }
  PositionKeeper keeper;
  if (!SetUpFirstPosition(game, why)) return false;
  for (size_t n = 0; n < game.moves.size(); ++n) {
    uint32_t slot = game.moves[n];
    const int ply = int(n);
    if (!IsPlayerMoveValid(slot, Position, Position.SideToMove, false)) {
      why = Format(ShownText("GameFiles", "move %d is not legal").c_str(), int(n + 1));
      return false;
    }
    // Taken before MakeMove, which changes the position it reads.
    const int32_t quiet = QuietCountOf(Position, slot, ply);
    if (MakeMove(&slot)) {
      why = Format(ShownText("GameFiles", "move %d leaves its king attacked").c_str(), int(n + 1));
      return false;
    }
    MoveRecord& r = Position.MoveStack()[ply];
    r.score = 0;
    r.quietCount = quiet;
    Position.GamePly = Position.GameLength = ply + 1;
  }
  keeper.Keep();
  ComputeGamePhase();
  RefreshDisplayPosition();
  return true;
}

GameText CurrentGameText() {
  GameText game;
  PositionKeeper keeper;
  // A think's or a pondered reply's moves above the game are not the game's.
  while (Position.CurrentRecord > Position.MoveStack() + Position.GamePly) UnmakeMove();
  // Unmaking every game ply reaches the first position, whose FEN is written; the moves are then
  // read from the stack up to GameLength, including any beyond GamePly.
  for (int n = Position.GamePly; n > 0; --n) UnmakeMove();
  const std::string fen = WritePositionFen();
  if (fen != OpeningFen) game.fen = fen;
  // Only the low 16 bits of each record's move are kept.
  for (int n = 0; n < Position.GameLength; ++n) game.moves.push_back(Position.MoveStack()[n].move & 0xFFFF);
  game.comments.assign(game.moves.size() + 1, "");
  return game;
}
