#include "games/xqf_reader.h"

#include <array>
#include <cstdint>

#include "common/shown_text.h"
#include "common/text_format.h"
#include "games/move_text.h"
#include "games/text_encoding.h"
#include "record/game_record.h"
#include "rules/fen.h"
#include "rules/makemove.h"

namespace {

constexpr size_t HeaderSize = 1024;
constexpr int LastPlainVersion = 10;
constexpr int PointNone = 0xFF;

// The pieces' order in the header, for each side: R N B A K A B N R C C P P P P P.
constexpr char PieceOrder[16] = {'R', 'N', 'B', 'A', 'K', 'A', 'B', 'N', 'R', 'C', 'C', 'P', 'P', 'P', 'P', 'P'};

struct Keys {
  uint8_t xy = 0, from = 0, to = 0;
  uint32_t commentSize = 0;
  std::array<uint8_t, 32> stream{};
};

uint8_t KeyStep(uint8_t b, uint8_t factor) {
  const uint32_t v = uint32_t(b);
  return uint8_t(((((v * v * 3 + 9) * 3 + 8) * 2 + 1) * 3 + 8) * factor);
}

Keys MakeKeys(const uint8_t* h) {
  const uint8_t mask = h[3], orA = h[8], orB = h[9], orC = h[10], orD = h[11];
  const uint8_t sum = h[12], xy = h[13], xyf = h[14], xyt = h[15];
  Keys k;
  k.xy = KeyStep(xy, xy);
  k.from = KeyStep(xyf, k.xy);
  k.to = KeyStep(xyt, k.from);
  k.commentSize = (uint32_t(sum) * 256 + xy) % 32000 + 767;
  const uint8_t f[4] = {uint8_t((sum & mask) | orA), uint8_t((xy & mask) | orB), uint8_t((xyf & mask) | orC),
                        uint8_t((xyt & mask) | orD)};
  static constexpr char copyright[] = "[(C) Copyright Mr. Dong Shiwei.]";
  for (int i = 0; i < 32; ++i) k.stream[i] = uint8_t(copyright[i] & f[i % 4]);
  return k;
}

// A Pascal string of the header: a length byte, then GBK text.
std::string HeaderText(std::string_view bytes, size_t at, size_t room) {
  const size_t length = std::min<size_t>(uint8_t(bytes[at]), room);
  std::string text;
  if (!DecodeText(bytes.substr(at + 1, length), text)) return {};
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

class TreeReader {
 public:
  TreeReader(std::string_view bytes, int version, const Keys& keys)
      : bytes_(bytes), version_(version), keys_(keys), at_(HeaderSize) {}

  struct Step {
    uint8_t from, to;
    bool next, variation;
    std::string comment;
  };

  bool AtEnd() const { return at_ >= bytes_.size(); }

  bool Read(Step& step, std::string& error) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return Fail(MarkText("GameFiles", "the move tree ends inside a move"), error);
    uint32_t commentLength = 0;
    if (version_ <= LastPlainVersion) {
      step.next = (b[2] & 0xF0) != 0;
      step.variation = (b[2] & 0x0F) != 0;
      step.from = uint8_t(b[0] - 0x18);
      step.to = uint8_t(b[1] - 0x20);
      if (!Length(commentLength)) return Fail(CommentLengthCut, error);
    } else {
      step.next = (b[2] & 0x80) != 0;
      step.variation = (b[2] & 0x40) != 0;
      step.from = uint8_t(b[0] - 0x18 - keys_.from);
      step.to = uint8_t(b[1] - 0x20 - keys_.to);
      if (b[2] & 0x20) {
        if (!Length(commentLength)) return Fail(CommentLengthCut, error);
        commentLength -= keys_.commentSize;
      }
    }
    step.comment.clear();
    if (commentLength == 0) return true;
    if (commentLength > bytes_.size() - std::min(at_, bytes_.size()))
      return Fail(MarkText("GameFiles", "a comment runs past the end of the file"), error);
    std::string raw(commentLength, '\0');
    Bytes(reinterpret_cast<uint8_t*>(raw.data()), commentLength);
    if (!DecodeText(raw, step.comment)) step.comment.clear();  // an unreadable comment is no reason to refuse the game
    while (!step.comment.empty() && step.comment.back() == '\0') step.comment.pop_back();
    return true;
  }

 private:
  std::string_view bytes_;
  int version_;
  const Keys& keys_;
  size_t at_;

  static constexpr const char* CommentLengthCut = MarkText("GameFiles", "the move tree ends inside a comment length");

  static bool Fail(const char* what, std::string& error) {
    error = ShownText("GameFiles", what);
    return false;
  }

  bool Bytes(uint8_t* out, size_t n) {
    if (bytes_.size() - std::min(at_, bytes_.size()) < n) return false;
    for (size_t i = 0; i < n; ++i, ++at_) {
      uint8_t b = uint8_t(bytes_[at_]);
      if (version_ > LastPlainVersion) b = uint8_t(b - keys_.stream[at_ % 32]);
      out[i] = b;
    }
    return true;
  }

  bool Length(uint32_t& value) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
  }
};

// An XQF point: file * 10 + rank, rank 0 on Red's side.
bool PointXY(uint8_t point, int& x, int& y) {
  if (point > 89) return false;
  x = point / 10;
  y = 9 - point % 10;
  return true;
}

std::string PositionFen(const std::array<uint8_t, 32>& points, bool blackToMove, std::string& error) {
  char board[10][9];
  for (auto& row : board)
    for (char& c : row) c = 0;
  for (int i = 0; i < 32; ++i) {
    int x, y;
    if (!PointXY(points[i], x, y)) continue;
    if (board[y][x]) {
      error = ShownText("GameFiles", "two pieces stand on one point");
      return {};
    }
    const char letter = PieceOrder[i % 16];
    board[y][x] = i < 16 ? letter : char(letter - 'A' + 'a');
  }
  std::string fen;
  for (int y = 0; y < 10; ++y) {
    int empty = 0;
    for (int x = 0; x < 9; ++x) {
      if (!board[y][x]) {
        ++empty;
        continue;
      }
      if (empty) fen += char('0' + empty);
      empty = 0;
      fen += board[y][x];
    }
    if (empty) fen += char('0' + empty);
    fen += y < 9 ? '/' : ' ';
  }
  fen += blackToMove ? 'b' : 'w';
  return fen;
}

}  // namespace

bool ReadXqf(std::string_view bytes, GameText& game, std::string& error) {
  game = GameText{};
  if (bytes.size() < HeaderSize || bytes.substr(0, 2) != "XQ") {
    error = ShownText("GameFiles", "the file is not an XQF game");
    return false;
  }
  const uint8_t* h = reinterpret_cast<const uint8_t*>(bytes.data());
  const int version = h[2];
  const Keys keys = version > LastPlainVersion ? MakeKeys(h) : Keys{};

  std::array<uint8_t, 32> points;
  for (int i = 0; i < 32; ++i) {
    if (version <= LastPlainVersion) points[i] = h[16 + i];
    else if (version >= 12) points[(keys.xy + i + 1) & 31] = h[16 + i];
    else points[i] = h[16 + i];
  }
  if (version > LastPlainVersion)
    for (uint8_t& p : points) p = uint8_t(p - keys.xy);

  static const char* const results[5] = {"*", "1-0", "0-1", "1/2-1/2", "1/2-1/2"};
  game.result = h[51] <= 4 ? results[h[51]] : "*";
  const struct {
    const char* tag;
    size_t at, room;
  } texts[] = {{"Title", 80, 63}, {"Event", 208, 63}, {"Date", 272, 15}, {"Site", 288, 15},
               {"Red", 304, 15},  {"Black", 320, 15}, {"Annotator", 464, 15}, {"Author", 480, 15}};
  game.SetTag("Game", "Chinese Chess");
  for (const auto& t : texts) {
    const std::string value = HeaderText(bytes, t.at, t.room);
    if (!value.empty()) game.SetTag(t.tag, value);
  }
  game.SetTag("Result", game.result);

  TreeReader tree(bytes, version, keys);
  std::vector<TreeReader::Step> line;
  TreeReader::Step root;
  if (!tree.AtEnd()) {
    if (!tree.Read(root, error)) return false;
    TreeReader::Step step = root;
    while (step.next && !tree.AtEnd()) {
      if (!tree.Read(step, error)) return false;
      line.push_back(step);
      if (line.size() > size_t(MaxGamePly)) {
        error = Format(ShownText("GameFiles", "the game is longer than the %d plies a game can hold").c_str(),
                       int(MaxGamePly));
        return false;
      }
    }
  }

  // The side to move first is the side of the first move's piece; without moves, the header's.
  bool blackFirst = h[50] == 1;
  if (!line.empty()) {
    int x, y;
    if (PointXY(line[0].from, x, y))
      for (int i = 0; i < 32; ++i)
        if (points[i] == line[0].from) blackFirst = i >= 16;
  }
  const std::string fen = PositionFen(points, blackFirst, error);
  if (fen.empty()) return false;
  if (fen != OpeningFen) game.fen = fen;

  PositionKeeper keeper;
  if (!SetUpFirstPosition(game, error)) return false;
  game.comments.push_back(root.comment);
  for (size_t n = 0; n < line.size(); ++n) {
    int fx, fy, tx, ty;
    MoveSlot m = 0;
    std::string text = std::to_string(line[n].from) + "-" + std::to_string(line[n].to);
    if (PointXY(line[n].from, fx, fy) && PointXY(line[n].to, tx, ty)) {
      text = {char('a' + fx), char('0' + 9 - fy), char('a' + tx), char('0' + 9 - ty)};
      m = ReadMoveText(text);
    }
    if (!m) {
      error = Format(ShownText("GameFiles", "move %d \"%s\" is not a legal move here").c_str(),
                     int((n + (blackFirst ? 1 : 0)) / 2 + 1), text.c_str());
      game = GameText{};
      return false;
    }
    uint32_t slot = m;
    MakeMove(&slot);
    game.moves.push_back(m & 0xFFFF);
    game.comments.push_back(line[n].comment);
  }
  return true;
}
