#include "app/outside_engine.h"

#include <QTimer>
#include <algorithm>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "app/game_clock.h"
#include "app/game_flow.h"
#include "app/main_window.h"
#include "client/engine_process.h"
#include "common/messages.h"
#include "platform/main_frame.h"
#include "record/end_rules.h"
#include "record/score_scale.h"
#include "render/view_state.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "search/search.h"
#include "search/think_options.h"

namespace {

const char* const FaultTitle = "外部引擎";

std::string Command;
std::unique_ptr<EngineProcess> Engine;
// Each started process has its own number: a fault queued by an engine already ended is not
// reported against the game.
uint32_t Generation = 0;
// The thinks sent and not yet answered, oldest first: each go brings exactly one bestmove.
std::deque<uint32_t> Outstanding;
// The serial of the think whose answer is played; 0 when none is.
uint32_t LiveSerial = 0;
bool StopSent = false;
// Sent once the engine has named its protocol: the game from its first position, written
// then, as the engine's squares are known only from its answer.
bool ThinkPending = false;
std::string PendingFen;
std::vector<MoveSlot> PendingMoves;
GoClock PendingClock;
int64_t PendingExpectedMs = 0;
uint32_t PendingSerial = 0;
EngineReport LastReport;
bool HasReport = false;
bool AgreesToDraw = false;
// The board the running think searches (its reports are read on it): the game's position, or
// for a ponder think the position after the expected reply.
BoardArrays ThinkBoard;
// The reply a running ponder think expects; 0 when the think is not (or no longer) a ponder.
MoveSlot PonderReply = 0;
int PonderSide = 0;
bool PonderOptionSent = false;

void Post(int message, int lParam, const ThinkReport& report, uint32_t serial) {
  if (MainWindow) MainWindow->PostUserMessage(message, lParam, std::make_shared<ThinkEvent>(ThinkEvent{report, serial}));
}

std::string EngineName() {
  if (Engine && !Engine->Dialogue().Name().empty()) return Engine->Dialogue().Name();
  return Command;
}

// The game from its first position: the live position is taken back to it and replayed.
void TakeGamePosition() {
  const int ply = Position.GamePly;
  PendingMoves.clear();
  for (int i = 0; i < ply; ++i) PendingMoves.push_back(Position.MoveStack()[i].move & 0xFFFF);
  for (; Position.GamePly > 0; --Position.GamePly) UnmakeMove();
  PendingFen = BoardFen(Position);
  while (Position.GamePly < ply) {
    if (MakeMove(&Position.MoveStack()[Position.GamePly].move)) break;
    ++Position.GamePly;
  }
}

void SendThink() {
  Engine->Send(Engine->Dialogue().PositionCommand(PendingFen, PendingMoves));
  Engine->Go(PendingClock, PendingExpectedMs);
  Outstanding.push_back(PendingSerial);
  StopSent = false;  // a stop sent before this go was for an earlier think
  ThinkPending = false;
}

// The engine has failed the game: it ends, the computer stops playing its side, and the
// player is told which engine did what.
void Fault(const std::string& what) {
  const std::string name = EngineName();
  EndOutsideEngine();
  std::string sides;
  for (int side : {Red, Black})
    if (ThinkOpt.ComputerPlays[side]) {
      ThinkOpt.ComputerPlays[side] = 0;
      sides += SideName(side);
    }
  HaltTheEngine();
  DrawFrame();
  std::string text = "外部引擎“" + name + "”" + what + "。";
  if (!sides.empty()) text += "\n电脑不再走" + sides + "方。";
  ShowStatement(text, FaultTitle);
  DrawFrame();
}

// Faults are handled after the engine's own callback has returned: the process may go.
void QueueFault(const std::string& what) {
  const uint32_t generation = Generation;
  QTimer::singleShot(0, [generation, what] {
    if (generation == Generation && Engine) Fault(what);
  });
}

void OnReady() {
  if (ThinkPending) SendThink();
}

void OnReport(const EngineReport& report) {
  if (Outstanding.empty() || Outstanding.front() != LiveSerial || LiveSerial == 0) return;
  if (report.multiPv > 1) return;
  LastReport = report;
  HasReport = true;
  Post(ThinkProgress, 1, ThinkReportOf(report, ThinkBoard), LiveSerial);
}

void OnAnswer(const EngineAnswer& answer) {
  if (Outstanding.empty()) return;
  const uint32_t serial = Outstanding.front();
  Outstanding.pop_front();
  if (Outstanding.empty()) StopSent = false;
  if (serial != LiveSerial || LiveSerial == 0) return;  // a dropped think
  LiveSerial = 0;
  // A ponder think that answers before ponderhit answers a move the player has not made.
  if (PonderReply) {
    PonderReply = 0;
    return;
  }
  ThinkReport report = HasReport ? ThinkReportOf(LastReport, Position) : ThinkReport{};
  HasReport = false;
  AgreesToDraw = answer.offersDraw;
  const int side = Position.SideToMove;
  if (answer.resigns || (answer.move == 0 && HasNoLegalMove(side))) {
    // A lost game without a move is the engine's resignation.
    report.bestMove = 0;
    report.rootScore = -MateValue;
  } else if (answer.move == 0) {
    return QueueFault("没有给出着法(" + answer.text + ")");
  } else {
    BoardArrays board = Position;
    if (!IsPlayerMoveValid(answer.move, board, side, true))
      return QueueFault("走了不合规则的着法(" + answer.text + ")");
    if (report.pv.count == 0 || (report.pv.moves[0] & 0xFFFF) != (answer.move & 0xFFFF)) {
      report.pv.count = 1;
      report.pv.moves[0] = answer.move;
    }
    // The reply the engine expects, for its pondering, when its line did not say.
    if (report.pv.count == 1 && answer.ponder) {
      uint32_t slot = answer.move & 0xFFFF;
      MakeMoveOnBoard(&slot, board);
      board.SideToMove ^= 1;
      uint32_t reply = answer.ponder & 0xFFFF;
      if (IsPlayerMoveValid(reply, board, board.SideToMove, true)) report.pv.moves[report.pv.count++] = reply;
    }
    report.bestMove = answer.move;
  }
  Post(ThinkDone, 0, report, serial);
}

void StartEngine() {
  ++Generation;
  Outstanding.clear();
  StopSent = false;
  EngineProcess::Callbacks callbacks;
  callbacks.ready = OnReady;
  callbacks.report = OnReport;
  callbacks.answer = OnAnswer;
  callbacks.failed = [](const std::string& message) { QueueFault(message); };
  Engine = std::make_unique<EngineProcess>(std::move(callbacks));
  if (!Engine->Start(Command)) QueueFault("无法启动");
}

}  // namespace

void ChooseOutsideEngine(const std::string& commandLine) {
  if (commandLine == Command) return;
  EndOutsideEngine();
  Command = commandLine;
}

const std::string& OutsideEngineCommand() { return Command; }
bool OutsideEngineChosen() { return !Command.empty(); }

namespace {

// The game's clocks with `side` to move.
GoClock ClockFor(int side) {
  GoClock clock;
  clock.redMs = std::max(GameClock.remaining[Red], 0);
  clock.blackMs = std::max(GameClock.remaining[Black], 0);
  clock.redIncMs = clock.blackIncMs = GameClock.IncTime;
  clock.redToMove = side == Red;
  return clock;
}

// The engine may spend all its side has left.
int64_t ExpectedMs(int side) { return int64_t(std::max(GameClock.remaining[side], 0)) + GameClock.IncTime; }

}  // namespace

void StartOutsideThink(uint32_t serial) {
  if (!OutsideEngineChosen()) return;
  StopOutsideThink();  // at most one think
  if (!Engine) StartEngine();
  const int side = Position.SideToMove & 1;
  PendingClock = ClockFor(side);
  PendingExpectedMs = ExpectedMs(side);
  PendingSerial = serial;
  ThinkBoard = Position;
  PonderReply = 0;
  TakeGamePosition();
  ThinkPending = true;
  LiveSerial = serial;
  HasReport = false;
  Post(ThinkClear, 1, ThinkReport{}, serial);
  if (Engine->Dialogue().IsReady()) SendThink();
}

bool OutsideEngineOffersPonder() {
  return Engine && Engine->Dialogue().IsReady() && Engine->Dialogue().FindOption("Ponder") != nullptr;
}

void StartOutsidePonder(uint32_t serial, MoveSlot reply) {
  if (!OutsideEngineOffersPonder()) return;
  StopOutsideThink();
  BoardArrays after = Position;
  uint32_t slot = reply & 0xFFFF;
  if (!IsPlayerMoveValid(slot, after, after.SideToMove, true)) return;
  MakeMoveOnBoard(&slot, after);
  after.SideToMove ^= 1;
  PonderSide = after.SideToMove & 1;
  PendingClock = ClockFor(PonderSide);
  PendingClock.ponder = true;
  PendingExpectedMs = 0;
  PendingSerial = serial;
  TakeGamePosition();
  PendingMoves.push_back(slot);
  ThinkBoard = after;
  PonderReply = slot;
  if (!PonderOptionSent) {
    Engine->Send(Engine->Dialogue().SetOption("Ponder", "true"));
    PonderOptionSent = true;
  }
  ThinkPending = true;
  LiveSerial = serial;
  HasReport = false;
  Post(ThinkClear, 1, ThinkReport{}, serial);
  SendThink();
}

bool OutsidePondersOn(MoveSlot move) {
  return Engine && PonderReply && SameMove(move, PonderReply) && LiveSerial != 0 && !ThinkPending &&
         !Outstanding.empty() && !StopSent;
}

void OutsidePonderHit() {
  if (!PonderReply || !Engine) return;
  PonderReply = 0;
  Engine->PonderHit(ExpectedMs(PonderSide));
}

void StopOutsideThink() {
  if (!Engine || Outstanding.empty() || StopSent) return;
  StopSent = true;
  Engine->Stop();
}

void DropOutsideThink() {
  LiveSerial = 0;
  PonderReply = 0;
  ThinkPending = false;
  StopOutsideThink();
}

bool OutsideThinking() { return LiveSerial != 0; }
bool OutsideEngineAgreesToDraw() { return OutsideEngineChosen() && AgreesToDraw; }

void EndOutsideEngine() {
  ++Generation;
  LiveSerial = 0;
  Outstanding.clear();
  StopSent = false;
  AgreesToDraw = false;
  ThinkPending = false;
  PonderReply = 0;
  PonderOptionSent = false;
  if (Engine) Engine->End();
  Engine.reset();
}

int64_t OutsideEngineProcessId() { return Engine && Engine->Running() ? Engine->ProcessId() : 0; }

ThinkReport ThinkReportOf(const EngineReport& in, const BoardArrays& board) {
  ThinkReport out;
  out.depthReached = out.shownDepth = in.depth;
  if (in.mate) {
    // Mate in n moves is 2n-1 plies away; being mated in n, 2n.
    const int32_t plies = in.score > 0 ? 2 * in.score - 1 : -2 * in.score;
    out.rootScore = in.score > 0 ? MateValue - plies : -(MateValue - plies);
  } else if (in.hasScore) {
    // Centipawns (a pawn is 100) in this program's unit (a pawn is 30), short of a decided score.
    const int64_t score = int64_t(in.score) * 30 / 100;
    out.rootScore = int32_t(std::clamp<int64_t>(score, -(WinValue - 1), WinValue - 1));
  }
  out.totalNodes = in.nodes;
  out.elapsed = float(in.timeMs);
  if (in.timeMs > 0) out.nodesPerMs = float(double(in.nodes) / double(in.timeMs));
  BoardArrays copy = board;
  for (MoveSlot move : in.pv) {
    if (out.pv.count >= MaxPly) break;
    uint32_t slot = move & 0xFFFF;
    if (!IsPlayerMoveValid(slot, copy, copy.SideToMove, true)) break;
    MakeMoveOnBoard(&slot, copy);
    copy.SideToMove ^= 1;
    out.pv.moves[out.pv.count++] = slot;
  }
  if (out.pv.count) out.bestMove = out.pv.moves[0];
  return out;
}
