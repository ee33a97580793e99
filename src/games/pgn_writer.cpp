#include "games/pgn_writer.h"

#include <string_view>

#include "games/text_encoding.h"
#include "record/notation.h"
#include "rules/makemove.h"

namespace {

constexpr const char* RosterTags[] = {"Game", "Event", "Site", "Date", "Round", "Red", "Black", "Result"};

std::string Quoted(const std::string& value) {
  std::string out = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n' || c == '\r') c = ' ';
    out += c;
  }
  return out + "\"";
}

// A comment may not close itself early.
std::string Comment(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '}' ? ')' : c;
  return "{" + out + "}";
}

bool IsRoster(const std::string& name) {
  for (const char* r : RosterTags)
    if (name == r) return true;
  return false;
}

}  // namespace

std::string PgnMoveText(uint32_t slot) {
  const std::string chinese = MoveToChinese(Position, slot);
  const int piece = Position.Board[MoveFrom(slot)];
  if (piece >= NoPiece) return chinese;
  static constexpr char32_t numerals[9] = {U'一', U'二', U'三', U'四', U'五', U'六', U'七', U'八', U'九'};
  const bool red = ColourOf(piece) == Red;
  std::string out;
  for (size_t at = 0; at < chinese.size();) {
    char32_t cp = NextCodePoint(chinese, at);
    if (cp >= U'1' && cp <= U'9') cp = red ? numerals[cp - U'1'] : U'１' + (cp - U'1');
    else if (cp == U'犸') cp = U'马';
    else if (cp == U'砗') cp = U'车';
    else if (cp == U'包') cp = U'炮';
    AppendUtf8(out, cp);
  }
  return out;
}

std::string WritePgn(const GameText& game) {
  GameText g = game;
  if (g.Tag("Game").empty()) g.SetTag("Game", "Chinese Chess");
  g.SetTag("Result", game.result.empty() ? "*" : game.result);
  if (!game.fen.empty()) g.SetTag("FEN", game.fen);

  std::string out;
  for (const char* name : RosterTags) {
    const std::string value = g.Tag(name);
    if (!value.empty() || std::string_view(name) != "Round") out += "[" + std::string(name) + " " + Quoted(value) + "]\n";
  }
  for (const auto& [name, value] : g.tags)
    if (!IsRoster(name) && name != "FEN" && name != "Format") out += "[" + name + " " + Quoted(value) + "]\n";
  if (!game.fen.empty()) out += "[FEN " + Quoted(game.fen) + "]\n";
  out += "\n";

  PositionKeeper keeper;
  std::string why;
  if (!SetUpFirstPosition(game, why)) return out + game.result + "\n";
  auto comment = [&](size_t n) {
    if (n < game.comments.size() && !game.comments[n].empty()) out += Comment(game.comments[n]) + "\n";
  };
  comment(0);
  int number = 1;
  bool lineOpen = false;  // Red's move waits on its line for Black's
  std::string line;
  for (size_t n = 0; n < game.moves.size(); ++n) {
    uint32_t slot = game.moves[n];
    const bool red = Position.SideToMove == Red;
    const std::string text = PgnMoveText(slot);
    if (red) line = std::to_string(number) + ". " + text;
    else if (lineOpen) line += " " + text;
    else line = std::to_string(number) + ". ... " + text;
    if (MakeMove(&slot)) break;  // not a game this board can play: the rest is left out
    const bool hasComment = n + 1 < game.comments.size() && !game.comments[n + 1].empty();
    lineOpen = red && !hasComment && n + 1 < game.moves.size();
    if (!lineOpen) {
      out += line + "\n";
      comment(n + 1);
    }
    if (!red) ++number;
  }
  out += game.result.empty() ? "*" : game.result;
  out += "\n";
  return out;
}
