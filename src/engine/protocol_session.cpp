#include "engine/protocol_session.h"

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/commands.h"
#include "engine/protocol_answer.h"
#include "engine/protocol_go.h"
#include "engine/protocol_options.h"
#include "engine/protocol_score.h"
#include "engine/protocol_text.h"
#include "engine/protocol_time.h"
#include "eval/evaluate.h"
#include "record/notation.h"
#include "rules/attack.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "search/hash_table.h"
#include "search/search_threads.h"
#include "search/strength.h"
#include "search/move_picker.h"
#include "search/multi_pv.h"
#include "search/search_setup.h"
#include "search/think_options.h"
#include "search/think_report.h"

namespace {

constexpr const char* StartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
constexpr const char* EngineName = "Jadeboard";
constexpr const char* EngineAuthor = "the Jadeboard developers";
constexpr int32_t MaxHashMegabytes = 4096;
// The record keeps this many plies; older history is dropped (repetitions cannot reach back
// past a capture anyway, and the search looks only a few plies behind its root).
constexpr int RebaseAtPly = 300;
constexpr int KeepPlies = 100;
constexpr int32_t DrawAcceptScore = -25;

ProtocolSession::Tokens Split(std::string_view line) {
  ProtocolSession::Tokens tokens;
  std::string current;
  for (char ch : line) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
      if (!current.empty()) tokens.push_back(std::move(current)), current.clear();
    } else {
      current += ch;
    }
  }
  if (!current.empty()) tokens.push_back(std::move(current));
  return tokens;
}

bool IsLegalHere(uint32_t move) {
  if (!(move & 0xFFFF)) return false;
  const int side = Position.SideToMove;
  return IsPseudoLegal(side, move) && !LeavesKingAttacked(move, side);
}

std::string Coordinates(uint32_t move) { return MoveToCoordinates(move); }

}  // namespace

ProtocolSession::ProtocolSession(Writer out, Config config) : out_(std::move(out)), config_(config) {}

ProtocolSession::~ProtocolSession() {
  Finish();
  if (dialect_ != Dialect::None) {
    SetThinkNotifier(nullptr);
    SetThinkConsole(nullptr);
  }
}

void ProtocolSession::Send(const std::string& line) {
  std::lock_guard<std::mutex> lock(outputMutex_);
  out_(line);
}

void ProtocolSession::Info(const std::string& text) { Send("info string " + text); }

bool ProtocolSession::HandleLine(std::string_view line) {
  const Tokens tokens = Split(line);
  if (tokens.empty()) return true;
  const std::string& command = tokens[0];

  if (command == "quit") {
    Finish();
    if (dialect_ == Dialect::Ucci) Send("bye");
    return false;
  }
  if (dialect_ == Dialect::None) {
    if (command == "ucci") dialect_ = Dialect::Ucci;
    else if (command == "uci") dialect_ = Dialect::Uci;
    else {
      Info("the first command must be ucci or uci, not " + Quoted(command));
      return true;
    }
    if (!EnsureEngineReady()) {
      Info("the engine's data files cannot be read");
      return true;
    }
    // A protocol think obeys the clock from its second iteration on and reports every one.
    ThinkOpt.MinDepth = 1;
    ThinkOpt.ShowThinking = 1;
    ThinkOpt.ShowFromDepth = 0;
    ThinkOpt.ConsoleOutput = 0;
    MultiPvCount = 1;  // every conversation starts with the single best line
    SetThinkConsole([this](const char* text) {
      std::string line(text);
      while (!line.empty() && line.back() == '\n') line.pop_back();
      if (!line.empty()) Info(line);
    });
    SetThinkNotifier([this](int message, int lParam, const ThinkReport&) { OnThinkMessage(message, lParam); });
    // The book answers only with moves the GUI allows (banmoves, searchmoves), and only when the
    // GUI asks for it: in matches the engine played weaker with it than searching every move.
    SetBookLookup([](MoveSlot& move) { return (move = AllowedBookMove()) != 0; });
    BookEnabled = 0;
    Identify();
    return true;
  }

  const bool ucci = dialect_ == Dialect::Ucci;
  if (command == "isready") Send("readyok");
  else if (command == (ucci ? "ucci" : "uci")) Identify();
  else if (command == "setoption") SetOption(tokens);
  else if (command == "position") SetPosition(tokens);
  else if (command == "fen") {
    // Some adapters send the position without its keyword: "fen FEN [moves ...]".
    Tokens withKeyword{"position"};
    withKeyword.insert(withKeyword.end(), tokens.begin(), tokens.end());
    SetPosition(withKeyword);
  }
  else if (command == "go") Go(tokens);
  else if (command == "ponderhit") PonderHit(tokens);
  else if (command == "stop") Stop();
  else if (ucci && command == "banmoves") BanMoves(tokens);
  else if (ucci && command == "probe") Probe();
  else if (!ucci && command == "ucinewgame") NewGame();
  else if (!ucci && (command == "debug" || command == "register")) {
  } else Info("unknown command " + Quoted(command));
  return true;
}

void ProtocolSession::Identify() {
  const bool ucci = dialect_ == Dialect::Ucci;
  Send(std::string("id name ") + EngineName);
  Send(std::string(ucci ? "id copyright " : "id author ") + EngineAuthor);
  if (ucci) Send(std::string("id author ") + EngineAuthor);
  const std::string hash = std::to_string(hashMegabytes_);
  if (ucci) {
    Send("option usemillisec type check default false");
    Send("option hashsize type spin min 0 max " + std::to_string(MaxHashMegabytes) + " default " + hash);
    Send("option usebook type check default false");
    Send("option ponder type check default false");
    Send("option newgame type button");
    Send("option level type spin default " + std::to_string(ucciLevel_) + " min 1 max " +
         std::to_string(StrengthLevelCount));
    Send("option moveoverhead type spin default " + std::to_string(MoveOverheadMs) + " min 0 max " +
         std::to_string(MaxMoveOverheadMs));
    Send("option threads type spin default " + std::to_string(SearchThreadCount()) + " min 1 max " +
         std::to_string(MaxSearchThreads));
  } else {
    Send("option name Hash type spin default " + hash + " min 1 max " + std::to_string(MaxHashMegabytes));
    Send("option name Clear Hash type button");
    Send("option name Ponder type check default false");
    Send("option name OwnBook type check default false");
    Send(std::string("option name UCI_LimitStrength type check default ") + (limitStrength_ ? "true" : "false"));
    Send("option name UCI_Elo type spin default " + std::to_string(elo_) + " min " + std::to_string(MinLevelElo) +
         " max " + std::to_string(MaxLevelElo));
    Send("option name MoveOverhead type spin default " + std::to_string(MoveOverheadMs) + " min 0 max " +
         std::to_string(MaxMoveOverheadMs));
    Send("option name Threads type spin default " + std::to_string(SearchThreadCount()) + " min 1 max " +
         std::to_string(MaxSearchThreads));
  }
  for (const SwitchOption& o : SwitchOptions()) {
    const std::string name = ucci ? LowerCase(o.name) : o.name;
    const std::string prefix = ucci ? "option " + name : "option name " + name;
    if (o.check) Send(prefix + " type check default " + (o.get() ? "true" : "false"));
    else
      Send(prefix + " type spin default " + std::to_string(o.get()) + " min " + std::to_string(o.min) + " max " +
           std::to_string(o.max));
  }
  Send(ucci ? "ucciok" : "uciok");
}

// UCCI: setoption NAME [VALUE]; UCI: setoption name NAME [value VALUE], names of several words.
void ProtocolSession::SetOption(const Tokens& tokens) {
  std::string name, value;
  bool hasValue = false;
  if (dialect_ == Dialect::Ucci) {
    if (tokens.size() < 2) return Info("setoption needs an option name");
    name = tokens[1];
    for (size_t i = 2; i < tokens.size(); ++i) value += (i > 2 ? " " : "") + tokens[i];
    hasValue = tokens.size() > 2;
  } else {
    size_t i = 1;
    if (i >= tokens.size() || tokens[i] != "name") return Info("setoption needs \"name\"");
    for (++i; i < tokens.size() && tokens[i] != "value"; ++i) name += (name.empty() ? "" : " ") + tokens[i];
    if (i < tokens.size()) {
      hasValue = true;
      for (++i; i < tokens.size(); ++i) value += (value.empty() ? "" : " ") + tokens[i];
    }
  }
  if (!ApplyOption(LowerCase(name), value, hasValue)) return;
}

bool ProtocolSession::ApplyOption(const std::string& name, const std::string& value, bool hasValue) {
  auto flag = [&](bool& out) {
    const std::string v = LowerCase(value);
    if (v == "true" || v == "on" || v == "1") out = true;
    else if (v == "false" || v == "off" || v == "0") out = false;
    else {
      Info("option " + PrintableText(name) + " takes true or false, not " + Quoted(value));
      return false;
    }
    return true;
  };
  bool on = false;
  if (name == "usemillisec" && dialect_ == Dialect::Ucci) {
    if (flag(on)) useMillisec_ = on;
  } else if (name == "hashsize" || name == "hash") {
    int64_t mb;
    const int64_t low = dialect_ == Dialect::Ucci ? 0 : 1;
    if (!ParseInt(value, low, MaxHashMegabytes, mb))
      Info("option " + PrintableText(name) + " takes a number of megabytes from " + std::to_string(low) + " to " +
           std::to_string(MaxHashMegabytes) + ", not " + Quoted(value));
    else {
      Finish();
      hashMegabytes_ = int32_t(mb);
      const int32_t size = config_.hashCap > 0 && mb > config_.hashCap ? config_.hashCap : hashMegabytes_;
      BuildHashTable(size);  // below 4 MB the table takes 16 MB
    }
  } else if (name == "usebook" || name == "ownbook") {
    if (flag(on)) BookEnabled = on;
  } else if (name == "moveoverhead") {
    int64_t ms;
    if (ParseInt(value, 0, MaxMoveOverheadMs, ms)) moveOverheadMs_ = ms;
    else Info("option " + PrintableText(name) + " takes a number of ms from 0 to " + std::to_string(MaxMoveOverheadMs) +
              ", not " + Quoted(value));
  } else if (name == "threads") {
    int64_t threads;
    // From the next think on; a running think keeps its helpers.
    if (ParseInt(value, 1, MaxSearchThreads, threads)) SetSearchThreadCount(int(threads));
    else Info("option " + PrintableText(name) + " takes a number of threads from 1 to " +
              std::to_string(MaxSearchThreads) + ", not " + Quoted(value));
  } else if (name == "level" && dialect_ == Dialect::Ucci) {
    int64_t level;
    if (ParseInt(value, 1, StrengthLevelCount, level)) ucciLevel_ = int32_t(level);
    else Info("option level takes a number from 1 to " + std::to_string(StrengthLevelCount) + ", not " + Quoted(value));
  } else if (name == "uci_limitstrength" && dialect_ != Dialect::Ucci) {
    if (flag(on)) limitStrength_ = on;
  } else if (name == "uci_elo" && dialect_ != Dialect::Ucci) {
    int64_t elo;
    if (ParseInt(value, MinLevelElo, MaxLevelElo, elo)) elo_ = int32_t(elo);
    else Info("option " + PrintableText(name) + " takes a number from " + std::to_string(MinLevelElo) + " to " +
              std::to_string(MaxLevelElo) + ", not " + Quoted(value));
  } else if (name == "ponder") {
    flag(on);  // the GUI decides when to ponder; nothing to change here
  } else if (name == "newgame" || name == "clear hash") {
    NewGame();
  } else if (const SwitchOption* o = FindSwitchOption(name)) {
    int64_t v;
    if (o->check) {
      if (flag(on)) o->set(on);
    } else if (ParseInt(value, o->min, o->max, v)) {
      o->set(int32_t(v));
    } else {
      Info("option " + PrintableText(name) + " takes a number from " + std::to_string(o->min) + " to " +
           std::to_string(o->max) + ", not " + Quoted(value));
    }
  } else {
    Info("unknown option " + Quoted(name));
    return false;
  }
  (void)hasValue;
  return true;
}

void ProtocolSession::NewGame() {
  Finish();
  ClearHashTable();
  ClearHistory();
}

// position {startpos | fen BOARD SIDE [...]} [moves M...]. A refused position leaves the
// previous one set up, but no go answers from it: the GUI meant another.
void ProtocolSession::SetPosition(const Tokens& tokens) {
  const std::string error = ReadPosition(tokens);
  positionRefused_ = !error.empty();
  if (positionRefused_) Info(error + "; go answers no move until a position is accepted");
}

std::string ProtocolSession::ReadPosition(const Tokens& tokens) {
  if (tokens.size() < 2) return "position needs startpos or fen";
  std::string fen;
  size_t i = 2;
  if (tokens[1] == "startpos") {
    fen = StartFen;
  } else if (tokens[1] == "fen") {
    if (tokens.size() < 3 || tokens[2] == "moves") return "position fen needs a board";
    fen = tokens[2];
    i = 3;
    if (i < tokens.size() && tokens[i] != "moves") {
      std::string side = tokens[i] == "r" ? "w" : tokens[i];
      fen += " " + side;
      ++i;
    } else {
      fen += " w";
    }
    while (i < tokens.size() && tokens[i] != "moves") ++i;  // castling, en passant, counters
  } else {
    return "position needs startpos or fen, not " + Quoted(tokens[1]);
  }
  std::vector<std::string> moves;
  if (i < tokens.size()) {
    if (tokens[i] != "moves") return "position: expected moves, not " + Quoted(tokens[i]);
    moves.assign(tokens.begin() + long(i) + 1, tokens.end());
  }
  Finish();
  return SetUpPosition(fen, moves);
}

std::string ProtocolSession::SetUpPosition(const std::string& fen, const std::vector<std::string>& moves) {
  std::string reason;
  if (!CheckFenText(fen, reason)) {
    if (positionSet_) SetUpPosition(fen_, moveTexts_);
    return "bad FEN: " + PrintableText(reason, 200);
  }
  SetPositionFromFen(fen.c_str(), false);
  std::vector<MoveSlot> played;
  for (size_t n = 0; n < moves.size(); ++n) {
    const std::string& text = moves[n];
    const MoveSlot m = text.size() == 4 ? MoveFromText(text.c_str()) : 0;
    if (!m || !IsLegalHere(m)) {
      const std::string error = (m ? "illegal move " : "malformed move ") + Quoted(text) + " at ply " +
                                std::to_string(n + 1);
      if (positionSet_) SetUpPosition(fen_, moveTexts_);
      else SetPositionFromFen(StartFen, false);
      return error;
    }
    MakeMove(m);
    played.push_back(m);
    if (Position.CurrentRecord - Position.MoveStack() >= RebaseAtPly) {
      // Start the record again from the position KeepPlies back, keeping those plies.
      for (int k = 0; k < KeepPlies; ++k) UnmakeMove();
      const std::string base = WritePositionFen();
      SetPositionFromFen(base.c_str(), false);
      for (size_t k = played.size() - KeepPlies; k < played.size(); ++k) MakeMove(played[k]);
    }
  }
  Position.GamePly = Position.GameLength = int32_t(Position.CurrentRecord - Position.MoveStack());
  RefreshDisplayPosition();
  positionSet_ = true;
  fen_ = fen;
  moveTexts_ = moves;
  banned_.clear();
  return "";
}

bool ProtocolSession::ParseMoves(const Tokens& tokens, size_t from, std::vector<MoveSlot>& out,
                                 std::string& error) const {
  for (size_t i = from; i < tokens.size(); ++i) {
    const MoveSlot m = tokens[i].size() == 4 ? MoveFromText(tokens[i].c_str()) : 0;
    if (!m || !IsLegalHere(m)) {
      error = Quoted(tokens[i]) + " is not a legal move here";
      return false;
    }
    out.push_back(m);
  }
  return true;
}

void ProtocolSession::BanMoves(const Tokens& tokens) {
  Finish();
  std::vector<MoveSlot> moves;
  std::string error;
  if (!ParseMoves(tokens, 1, moves, error)) return Info("banmoves: " + error + "; no move is banned");
  banned_ = moves;
}

void ProtocolSession::Go(const Tokens& tokens) {
  const bool ucci = dialect_ == Dialect::Ucci;
  GoRequest go = ParseGo(tokens, ucci, useMillisec_);
  Finish();
  for (const std::string& problem : go.problems) Info("go: " + problem + "; searching without it");
  if (positionRefused_) {
    Info("go: the last position was refused; there is no position to search");
    Send(ucci ? "nobestmove" : "bestmove (none)");
    return;
  }
  if (!positionSet_) {
    Info("go without a position: searching the start position");
    SetUpPosition(StartFen, {});
  }
  const int side = Position.SideToMove;
  bool defaulted = false;
  const TimePlan plan = PlanGoTime(go, side, moveOverheadMs_, Timing, defaulted);
  if (defaulted) Info("go: no limit could be read; thinking for " + std::to_string(DefaultMoveTimeMs) + " ms");

  SearchLimits = ThinkLimits{};
  SearchLimits.nodes = uint64_t(go.nodes);
  SearchLimits.level = uint8_t(dialect_ == Dialect::Ucci ? ucciLevel_
                               : limitStrength_        ? StrengthLevelForElo(elo_)
                                                       : FullStrengthLevel);
  if (plan.timed) SearchLimits.hardLimitMs = plan.hard;
  std::vector<MoveSlot> banned = banned_;
  if (go.searchMovesGiven) {
    // Searching only some moves is banning the others.
    MoveSlot all[MaxSideMoves];
    const int n = GenerateAllMoves(side, all);
    for (int k = 0; k < n; ++k) {
      bool listed = false;
      for (MoveSlot m : go.searchMoves) listed = listed || SameMove(m, all[k]);
      if (!listed) banned.push_back(all[k] & 0xFFFF);
    }
  }
  for (MoveSlot m : banned)
    if (SearchLimits.bannedCount < 128) SearchLimits.banned[SearchLimits.bannedCount++] = m;
  if (plan.timed) ThinkOpt.TimeLimit = plan.soft;
  drawOffered_ = go.draw;

  int maxDepth = go.depth > 0 ? int(std::min<int64_t>(go.depth, MaxThinkDepth)) : MaxThinkDepth;
  if (config_.depthCap > 0 && maxDepth > config_.depthCap) maxDepth = config_.depthCap;
  StartThink(maxDepth, plan.timed && !go.infinite, go.ponder, go.infinite);
}

void ProtocolSession::StartThink(int maxDepth, bool timed, bool ponder, bool infinite) {
  engineSide_ = Position.SideToMove;
  // The clock rules apply to the engine's own timed think; a ponder joins them at ponderhit.
  ThinkOpt.ComputerPlays[engineSide_] = timed && !ponder;
  ThinkOpt.ComputerPlays[engineSide_ ^ 1] = 0;
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    thinking_ = true;
    holdAnswer_ = config_.threaded && (ponder || infinite);
    pondering_ = ponder && timed;
  }
  stopRequested_ = false;
  lastInfo_.clear();
  if (config_.threaded) thread_ = std::thread([this, maxDepth] { RunThink(maxDepth); });
  else RunThink(maxDepth);
}

void ProtocolSession::RunThink(int maxDepth) {
  const int32_t score = Think(uint8_t(maxDepth));
  {
    std::unique_lock<std::mutex> lock(stateMutex_);
    wake_.wait(lock, [this] { return !holdAnswer_; });
  }
  SendBestMove(score);
  std::lock_guard<std::mutex> lock(stateMutex_);
  thinking_ = false;
}

void ProtocolSession::OnThinkMessage(int message, int lParam) {
  // A stop that came before the think cleared the flag still ends it.
  if (message == ThinkClear) {
    if (stopRequested_) StopThinking = 1;
    return;
  }
  if (message != ThinkProgress) return;
  const ThinkReport& r = ThinkPublished;
  if (r.pv.count == 0) return;
  const uint64_t nodes = ThinkNodeCount();
  const int64_t ms = ThinkClockMs() - ThinkOpt.ThinkStartTime;
  const uint64_t nps = ms > 0 ? nodes * 1000 / uint64_t(ms) : 0;
  const bool multi = MultiPvCount > 1;
  auto infoLine = [&](int depth, int32_t score, const PvLine& line, int multiPv) {
    std::string pv;
    for (uint32_t i = 0; i < line.count; ++i) pv += " " + Coordinates(line.moves[i]);
    const std::string rank = multi ? " multipv " + std::to_string(multiPv) : "";
    if (dialect_ == Dialect::Ucci)
      // Adapters read only the line with the PV, so the counts come on it too.
      return "info depth " + std::to_string(depth) + rank + " score " + std::to_string(UcciScore(score)) +
             " time " + std::to_string(ms) + " nodes " + std::to_string(nodes) + " nps " + std::to_string(nps) +
             " pv" + pv;
    return "info depth " + std::to_string(depth) + " seldepth " + std::to_string(std::max<int>(SelectiveDepth, depth)) +
           rank + " score " + UciScoreText(score) + " nodes " + std::to_string(nodes) + " nps " +
           std::to_string(nps) + " hashfull " + std::to_string(HashFullPermille()) + " time " +
           std::to_string(ms) + " pv" + pv;
  };
  // A new best line belongs to the iteration under way; a report after an iteration (or at
  // the end) to the deepest one finished.
  const int depth = lParam == 0 ? int(IterationDepth) : int(r.depthReached);
  if (multi && lParam == 1 && MultiPvLineCount() > 1) {
    // After an iteration every line is reported, each with the depth that found it.
    for (int k = 0; k < MultiPvLineCount(); ++k) {
      const MultiPvLine& l = MultiPvLineAt(k);
      Send(k == 0 ? infoLine(depth, r.rootScore, r.pv, 1) : infoLine(l.depth, l.score, l.line, k + 1));
    }
    lastInfo_.clear();
  } else {
    std::string pv;
    for (uint32_t i = 0; i < r.pv.count; ++i) pv += " " + Coordinates(r.pv.moves[i]);
    // UCCI: the same line again with only the counts moved on is not news (the counts follow
    // on a line of their own after each iteration).
    const std::string news = std::to_string(depth) + " " + std::to_string(r.rootScore) + pv;
    if (dialect_ == Dialect::Uci || news != lastInfo_) Send(infoLine(depth, r.rootScore, r.pv, 1));
    lastInfo_ = news;
  }
  if (dialect_ == Dialect::Ucci && lParam == 1)
    Send("info time " + std::to_string(ms) + " nodes " + std::to_string(nodes));
}

void ProtocolSession::SendBestMove(int32_t score) {
  // The think leaves the position at its root. Its move, or one that honours the same bans
  // when it left none (a stop before its first iteration ended) or one not allowed.
  const MoveSlot best = ChooseAnswerMove(ThinkPublished.bestMove);
  if (!best) {
    Send(dialect_ == Dialect::Ucci ? "nobestmove" : "bestmove (none)");
    return;
  }
  std::string line = "bestmove " + Coordinates(best);
  const PvLine& pv = ThinkPublished.pv;
  if (pv.count >= 2 && SameMove(pv.moves[0], best)) {
    MakeMove(best);
    if (IsLegalHere(pv.moves[1])) line += " ponder " + Coordinates(pv.moves[1]);
    UnmakeMove();
  }
  if (dialect_ == Dialect::Ucci) {
    if (score <= -WinValue) line += " resign";
    else if (drawOffered_ && score < DrawAcceptScore) line += " draw";
  }
  Send(line);
}

void ProtocolSession::PonderHit(const Tokens& tokens) {
  bool wasPondering;
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    wasPondering = thinking_ && holdAnswer_;
    if (!wasPondering) return Info("ponderhit without a ponder search");
    if (dialect_ == Dialect::Ucci && tokens.size() > 1 && tokens[1] == "draw") drawOffered_ = true;
    // The think becomes the engine's own: its clock starts now.
    if (pondering_) {
      RestartThinkClock();
      ThinkOpt.ComputerPlays[engineSide_] = 1;
    }
    pondering_ = false;
    holdAnswer_ = false;
  }
  wake_.notify_all();
}

void ProtocolSession::Stop() {
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (!thinking_) return;
    holdAnswer_ = false;
    pondering_ = false;
  }
  stopRequested_ = true;
  StopThinking = 1;
  wake_.notify_all();
}

void ProtocolSession::Finish() {
  Stop();
  JoinThink();
}

void ProtocolSession::WaitForThink() {
  bool held;
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    held = thinking_ && holdAnswer_;
  }
  if (held) Stop();
  JoinThink();
}

void ProtocolSession::JoinThink() {
  if (thread_.joinable()) thread_.join();
}

void ProtocolSession::Probe() {
  Finish();
  if (!positionSet_) SetUpPosition(StartFen, {});
  const HashEntry& e = HashSlotOf(Position.CurrentRecord->key);
  const ZobristKey key = Position.CurrentRecord->key;
  if (e.keyLow != KeyLow(key) || e.keyHigh != KeyHigh(key)) return Send("pophash");
  std::string line = "pophash";
  if (e.move) line += " bestmove " + Coordinates(e.move);
  const std::string depth = " depth " + std::to_string(e.depth);
  const std::string value = std::to_string(UcciScore(e.value));
  if (e.type != HashUpper) line += " lowerbound " + value + depth;
  if (e.type != HashLower) line += " upperbound " + value + depth;
  Send(line);
}

// ---- Standard input ----

int RunProtocol() {
  constexpr size_t MaxLineLength = 1 << 16;
  // A GUI that has gone away makes writes fail, not the process die in the middle of a think.
  std::signal(SIGPIPE, SIG_IGN);
  ProtocolSession session([](const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }, {});
  std::string line;
  bool tooLong = false;
  for (int ch; (ch = std::fgetc(stdin)) != EOF;) {
    if (ch != '\n') {
      if (line.size() < MaxLineLength) line += char(ch);
      else tooLong = true;
      continue;
    }
    if (tooLong) {
      session.Info("a line of more than " + std::to_string(MaxLineLength) + " characters was passed over");
    } else if (!session.HandleLine(line)) {
      return 0;
    }
    line.clear();
    tooLong = false;
  }
  // The input has ended: no GUI is left to stop a think, so it ends now, answers, and the
  // process with it.
  if (!line.empty() && !tooLong && !session.HandleLine(line)) return 0;
  session.Finish();
  return 0;
}
