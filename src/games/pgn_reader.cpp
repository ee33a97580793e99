#include "games/pgn_reader.h"

#include "common/shown_text.h"
#include "common/text_format.h"
#include "games/move_text.h"
#include "games/text_encoding.h"
#include "record/game_record.h"
#include "rules/makemove.h"

namespace {

bool IsSpace(char32_t cp) {
  return cp == U' ' || cp == U'\t' || cp == U'\r' || cp == U'\n' || cp == U'\f' || cp == U'\v' ||
         cp == U'\u3000' || cp == U'\u00A0' || cp == U'\uFEFF';
}

bool EndsToken(char32_t cp) {
  return IsSpace(cp) || cp == U'{' || cp == U'}' || cp == U'(' || cp == U')' || cp == U'[' || cp == U']' ||
         cp == U';';
}

bool IsResult(std::string_view t) {
  return t == "1-0" || t == "0-1" || t == "1/2-1/2" || t == "*" || t == "½-½";
}

class PgnParser {
 public:
  PgnParser(std::string_view text, std::vector<GameText>& games) : text_(text), games_(games) {}

  bool Run(std::string& error) {
    while (SkipSpace()) {
      const char c = text_[at_];
      bool ok = true;
      if (c == '[') ok = ReadTag();
      else if (c == '{') ok = ReadBraceComment();
      else if (c == ';') ReadLineComment();
      else if (c == '(') ok = SkipVariation();
      else if (c == ')' || c == ']' || c == '}') ++at_;  // a stray closer hides no move
      else ok = ReadToken();
      if (!ok) {
        error = error_;
        return false;
      }
    }
    FinishGame();
    return true;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
  std::vector<GameText>& games_;
  GameText game_;
  bool open_ = false;      // the game has tags or moves
  bool inMoves_ = false;   // its moves have begun: the board is set up
  std::string error_;

  bool SkipSpace() {
    while (at_ < text_.size()) {
      size_t next = at_;
      if (!IsSpace(NextCodePoint(text_, next))) return true;
      at_ = next;
    }
    return false;
  }

  std::string GameName() const { return Format(ShownText("GameFiles", "game %d").c_str(), int(games_.size() + 1)); }

  int MoveNumber() const {
    const int plies = int(game_.moves.size());
    const bool blackFirst = !game_.fen.empty() && game_.fen.find(" b") != std::string::npos;
    return (plies + (blackFirst ? 1 : 0)) / 2 + 1;
  }

  bool Fail(const std::string& what) {
    error_ = GameName() + ": " + what;
    return false;
  }

  void FinishGame() {
    if (!open_) return;
    game_.comments.resize(game_.moves.size() + 1);
    games_.push_back(std::move(game_));
    game_ = GameText{};
    open_ = inMoves_ = false;
  }

  bool ReadTag() {
    if (inMoves_) FinishGame();
    ++at_;
    SkipSpace();
    std::string name;
    while (at_ < text_.size() && !EndsToken(char32_t(uint8_t(text_[at_]))) && text_[at_] != '"')
      name += text_[at_++];
    SkipSpace();
    if (name.empty() || at_ >= text_.size() || text_[at_] != '"')
      return Fail(ShownText("GameFiles", "a tag cannot be read"));
    ++at_;
    std::string value;
    for (;;) {
      if (at_ >= text_.size())
        return Fail(Format(ShownText("GameFiles", "the tag %s has no closing quote").c_str(), name.c_str()));
      const char c = text_[at_++];
      if (c == '"') break;
      if (c == '\\' && at_ < text_.size()) value += text_[at_++];
      else value += c;
    }
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != ']')
      return Fail(Format(ShownText("GameFiles", "the tag %s has no closing bracket").c_str(), name.c_str()));
    ++at_;
    open_ = true;
    if (name == "FEN") game_.fen = value;
    if (name == "Result" && IsResult(value)) game_.result = value;
    game_.SetTag(name, value);
    return true;
  }

  void AddComment(std::string_view text) {
    std::string& slot = CommentSlot();
    if (!slot.empty()) slot += ' ';
    // Trim the blanks around it.
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\n' || text[b] == '\r' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\n' || text[e - 1] == '\r' || text[e - 1] == '\t')) --e;
    slot.append(text.substr(b, e - b));
  }

  std::string& CommentSlot() {
    open_ = true;
    if (game_.comments.size() < game_.moves.size() + 1) game_.comments.resize(game_.moves.size() + 1);
    return game_.comments[game_.moves.size()];
  }

  bool ReadBraceComment() {
    const size_t close = text_.find('}', at_ + 1);
    if (close == std::string_view::npos) return Fail(ShownText("GameFiles", "a comment \"{\" is never closed"));
    AddComment(text_.substr(at_ + 1, close - at_ - 1));
    at_ = close + 1;
    return true;
  }

  void ReadLineComment() {
    size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    AddComment(text_.substr(at_ + 1, end - at_ - 1));
    at_ = end;
  }

  bool SkipVariation() {
    int depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '{') {
        const size_t close = text_.find('}', at_);
        if (close == std::string_view::npos) break;
        at_ = close + 1;
      } else if (c == '(') {
        ++depth;
      } else if (c == ')' && --depth == 0) {
        return true;
      }
    }
    return Fail(ShownText("GameFiles", "a variation \"(\" is never closed"));
  }

  // A move number ("12.", "12...", "12．") before a move, or on its own.
  static std::string_view StripMoveNumber(std::string_view t) {
    size_t k = 0;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
    if (k == 0) return t;
    size_t dots = k;
    for (;;) {
      if (dots < t.size() && t[dots] == '.') ++dots;
      else if (t.substr(dots, 3) == "\xEF\xBC\x8E") dots += 3;   // ．
      else if (t.substr(dots, 3) == "\xE2\x80\xA6") dots += 3;   // …
      else if (t.substr(dots, 3) == "\xE3\x80\x81") dots += 3;   // 、
      else break;
    }
    return dots > k ? t.substr(dots) : t;
  }

  static std::string_view StripAnnotation(std::string_view t) {
    while (!t.empty() && (t.back() == '!' || t.back() == '?' || t.back() == '#')) t.remove_suffix(1);
    return t;
  }

  bool ReadToken() {
    const size_t start = at_;
    while (at_ < text_.size()) {
      size_t next = at_;
      if (EndsToken(NextCodePoint(text_, next))) break;
      at_ = next;
    }
    std::string_view token = text_.substr(start, at_ - start);
    if (token.empty()) {  // a character no token may start with
      ++at_;
      return true;
    }
    if (token[0] == '$') return true;  // annotation glyph
    if (token.find_first_not_of(".") == std::string_view::npos || token == "\xE2\x80\xA6") return true;  // "1. ... 马８进７"
    if (IsResult(token)) {
      game_.result = std::string(token);
      open_ = true;
      FinishGame();
      return true;
    }
    std::string_view move = StripAnnotation(StripMoveNumber(token));
    if (move.empty()) return true;
    if (IsResult(move)) {
      game_.result = std::string(move);
      open_ = true;
      FinishGame();
      return true;
    }
    return PlayMove(move);
  }

  bool PlayMove(std::string_view text) {
    open_ = true;
    if (!inMoves_) {
      std::string why;
      if (!SetUpFirstPosition(game_, why)) return Fail(why);
      inMoves_ = true;
    }
    const std::string move(text);
    if (game_.moves.size() >= size_t(MaxGamePly))
      return Fail(Format(ShownText("GameFiles", "move %d \"%s\": the game is longer than the %d plies a game can hold")
                             .c_str(),
                         MoveNumber(), move.c_str(), int(MaxGamePly)));
    const MoveSlot m = ReadMoveText(text);
    if (!m) return Fail(Format(ShownText("GameFiles", "move %d \"%s\" is not a legal move here").c_str(), MoveNumber(),
                               move.c_str()));
    uint32_t slot = m;
    MakeMove(&slot);  // legal: ReadMoveText tried it
    game_.comments.resize(game_.moves.size() + 1);
    game_.moves.push_back(m & 0xFFFF);
    return true;
  }
};

}  // namespace

bool ReadPgn(std::string_view bytes, std::vector<GameText>& games, std::string& error) {
  games.clear();
  std::string text;
  if (!DecodeText(bytes, text)) {
    error = ShownText("GameFiles", "the file is neither UTF-8 nor GBK text");
    return false;
  }
  if (text.find('\0') != std::string::npos) {
    error = ShownText("GameFiles", "the file is not text");
    return false;
  }
  PositionKeeper keeper;
  PgnParser parser(text, games);
  if (!parser.Run(error)) {
    games.clear();
    return false;
  }
  if (games.empty()) {
    error = ShownText("GameFiles", "the file holds no game");
    return false;
  }
  return true;
}
