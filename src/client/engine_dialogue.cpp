#include "client/engine_dialogue.h"

#include <charconv>

#include "rules/position.h"

namespace {

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

template <typename T>
bool Number(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  return std::from_chars(text.data(), end, value).ptr == end && !text.empty();
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Where the rest of the line starts after `words[k]`.
std::string_view Rest(std::string_view line, std::string_view word) {
  const size_t at = size_t(word.data() + word.size() - line.data());
  std::string_view rest = line.substr(std::min(at, line.size()));
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.remove_suffix(1);
  return rest;
}

}  // namespace

std::string EngineDialogue::Open() { return "uci"; }

std::string EngineDialogue::TryUcci() {
  if (triedUcci_ || ready_ || protocol_ != EngineProtocol::Unknown) return {};
  triedUcci_ = true;
  return "ucci";
}

const EngineOption* EngineDialogue::FindOption(std::string_view name) const {
  for (const EngineOption& o : options_)
    if (SameName(o.name, name)) return &o;
  return nullptr;
}

std::string EngineDialogue::SetOption(std::string_view name, const std::string& value) const {
  const EngineOption* option = FindOption(name);
  if (!option) return {};
  if (protocol_ == EngineProtocol::Ucci) return "setoption " + option->name + " " + value;
  return "setoption name " + option->name + " value " + value;
}

void EngineDialogue::ReadOption(std::string_view line) {
  const std::vector<std::string_view> w = Words(line);
  EngineOption o;
  // UCI: option name <words> type ...; UCCI: option <name> type ...
  size_t k = 1;
  if (k < w.size() && w[k] == "name") {
    ++k;
    std::string name;
    for (; k < w.size() && w[k] != "type"; ++k) name += (name.empty() ? "" : " ") + std::string(w[k]);
    o.name = name;
  } else if (k < w.size()) {
    o.name = std::string(w[k++]);
  }
  for (; k + 1 < w.size(); ++k) {
    if (w[k] == "type") o.type = std::string(w[++k]);
    else if (w[k] == "default") o.defaultValue = std::string(w[++k]);
    else if (w[k] == "min") o.min = std::string(w[++k]);
    else if (w[k] == "max") o.max = std::string(w[++k]);
  }
  if (!o.name.empty()) options_.push_back(o);
}

void EngineDialogue::Handshake(std::vector<std::string>& send) {
  if (protocol_ == EngineProtocol::Uci) {
    // An engine of many games plays xiangqi only when asked; such engines write ranks from 1.
    if (const std::string line = SetOption("UCI_Variant", "xiangqi"); !line.empty()) {
      send.push_back(line);
      if (!ranksKnown_) ranks_ = RankStyle::FromOne;
    }
  } else if (const std::string line = SetOption("usemillisec", "true"); !line.empty()) {
    send.push_back(line);
    millisec_ = true;
  }
  send.push_back("isready");
}

MoveSlot EngineDialogue::ReadMove(std::string_view text) {
  // file, rank (one or two digits), file, rank
  auto file = [](char c) { return c >= 'a' && c <= 'i' ? c - 'a' : -1; };
  size_t at = 0;
  int parts[4];
  bool sawZero = false, sawTen = false;
  for (int k = 0; k < 4; ++k) {
    if (at >= text.size()) return 0;
    if (k % 2 == 0) {
      parts[k] = file(text[at++]);
      if (parts[k] < 0) return 0;
      continue;
    }
    if (text[at] < '0' || text[at] > '9') return 0;
    int rank = text[at++] - '0';
    if (rank == 1 && at < text.size() && text[at] == '0') {
      rank = 10;
      ++at;
    }
    sawZero = sawZero || rank == 0;
    sawTen = sawTen || rank == 10;
    parts[k] = rank;
  }
  if (at != text.size()) return 0;
  if (sawZero && sawTen) return 0;
  if (!ranksKnown_ && (sawZero || sawTen)) {
    ranks_ = sawTen ? RankStyle::FromOne : RankStyle::FromZero;
    ranksKnown_ = true;
  }
  const int shift = ranks_ == RankStyle::FromOne ? 1 : 0;
  const int fromRank = parts[1] - shift, toRank = parts[3] - shift;
  if (fromRank < 0 || fromRank > 9 || toRank < 0 || toRank > 9) return 0;
  const char plain[5] = {char('a' + parts[0]), char('0' + fromRank), char('a' + parts[2]), char('0' + toRank), 0};
  return MoveFromText(plain);
}

std::string EngineDialogue::MoveText(MoveSlot move) const {
  char text[5];
  MoveToText(move, text);
  if (ranks_ == RankStyle::FromZero) return text;
  std::string out;
  out += text[0];
  out += std::to_string(text[1] - '0' + 1);
  out += text[2];
  out += std::to_string(text[3] - '0' + 1);
  return out;
}

EngineReport EngineDialogue::ReadInfo(std::string_view line) {
  const std::vector<std::string_view> w = Words(line);
  EngineReport r;
  for (size_t k = 1; k < w.size(); ++k) {
    const bool next = k + 1 < w.size();
    if (w[k] == "depth" && next) Number(w[++k], r.depth);
    else if (w[k] == "multipv" && next) Number(w[++k], r.multiPv);
    else if (w[k] == "nodes" && next) Number(w[++k], r.nodes);
    else if (w[k] == "time" && next) Number(w[++k], r.timeMs);
    else if (w[k] == "score" && next) {
      // UCI: score cp N | score mate N [lowerbound|upperbound]; UCCI: score N
      if ((w[k + 1] == "cp" || w[k + 1] == "mate") && k + 2 < w.size()) {
        r.mate = w[k + 1] == "mate";
        r.hasScore = Number(w[k + 2], r.score);
        k += 2;
      } else {
        r.hasScore = Number(w[++k], r.score);
      }
    } else if (w[k] == "pv") {
      for (++k; k < w.size(); ++k) {
        const MoveSlot m = ReadMove(w[k]);
        if (!m) break;
        r.pv.push_back(m);
      }
      break;
    } else if (w[k] == "string") {
      break;
    }
  }
  return r;
}

EngineAnswer EngineDialogue::ReadBestMove(std::string_view line) {
  EngineAnswer a;
  a.text = std::string(line);
  const std::vector<std::string_view> w = Words(line);
  if (w[0] == "nobestmove") return a;
  for (size_t k = 1; k < w.size(); ++k) {
    if (k == 1) a.move = ReadMove(w[k]);
    else if (w[k] == "ponder" && k + 1 < w.size()) a.ponder = ReadMove(w[++k]);
    else if (w[k] == "resign") a.resigns = true;
    else if (w[k] == "draw") a.offersDraw = true;
  }
  return a;
}

EngineDialogue::Event EngineDialogue::Receive(std::string_view line, std::vector<std::string>& send) {
  Event e;
  const std::vector<std::string_view> w = Words(line);
  if (w.empty()) return e;
  const std::string_view first = w[0];
  if (!ready_) {
    if (first == "id" && w.size() > 2 && w[1] == "name") name_ = std::string(Rest(line, w[1]));
    else if (first == "option") ReadOption(line);
    else if (first == "uciok" && protocol_ == EngineProtocol::Unknown) {
      protocol_ = EngineProtocol::Uci;
      Handshake(send);
    } else if (first == "ucciok" && protocol_ == EngineProtocol::Unknown) {
      protocol_ = EngineProtocol::Ucci;
      Handshake(send);
    } else if (first == "readyok" && protocol_ != EngineProtocol::Unknown) {
      ready_ = true;
      e.kind = Event::Ready;
    }
    return e;
  }
  if (first == "info") {
    e.report = ReadInfo(line);
    if (e.report.depth > 0 || e.report.hasScore || !e.report.pv.empty()) e.kind = Event::Report;
  } else if (first == "bestmove" || first == "nobestmove") {
    e.kind = Event::Answer;
    e.answer = ReadBestMove(line);
  }
  return e;
}

std::string EngineDialogue::PositionCommand(const std::string& fen, const std::vector<MoveSlot>& moves) const {
  // Engines of many games want the whole FEN; the extra fields are harmless to the others.
  std::string line = "position fen " + fen;
  if (fen.find(" - ") == std::string::npos) line += " - - 0 1";
  if (!moves.empty()) {
    line += " moves";
    for (MoveSlot m : moves) line += " " + MoveText(m);
  }
  return line;
}

std::string EngineDialogue::GoCommand(const GoClock& c) const {
  std::string line = c.ponder ? "go ponder" : "go";
  // UCCI thinks until stop with "depth infinite"; UCI with "infinite".
  if (c.infinite) return line + (protocol_ == EngineProtocol::Ucci ? " depth infinite" : " infinite");
  if (c.moveTimeMs > 0) return line + " movetime " + std::to_string(c.moveTimeMs);
  if (protocol_ == EngineProtocol::Ucci) {
    // UCCI counts in seconds unless the engine took milliseconds.
    auto t = [this](int64_t ms) { return millisec_ ? std::to_string(ms) : std::to_string(std::max<int64_t>(ms / 1000, 0)); };
    const int64_t ours = c.redToMove ? c.redMs : c.blackMs, theirs = c.redToMove ? c.blackMs : c.redMs;
    const int64_t ourInc = c.redToMove ? c.redIncMs : c.blackIncMs, theirInc = c.redToMove ? c.blackIncMs : c.redIncMs;
    return line + " time " + t(ours) + " increment " + t(ourInc) + " opptime " + t(theirs) + " oppincrement " +
           t(theirInc);
  }
  return line + " wtime " + std::to_string(c.redMs) + " btime " + std::to_string(c.blackMs) + " winc " +
         std::to_string(c.redIncMs) + " binc " + std::to_string(c.blackIncMs);
}
