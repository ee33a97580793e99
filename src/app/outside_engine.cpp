#include "app/outside_engine.h"

#include <QTimer>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/game_clock.h"
#include "app/game_flow.h"
#include "app/main_window.h"
#include "client/engine_process.h"
#include "common/messages.h"
#include "common/shown_text.h"
#include "common/text_format.h"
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

const char* const FaultTitle = MarkText("Engines", "外部引擎");

// One outside engine's process and the thinks sent to it. A game has at most two at once: one
// for each side, when the sides are given different engines.
struct Seat {
  std::string command;
  std::unique_ptr<EngineProcess> engine;
  // Each started process has its own number: a fault queued by an engine already ended is not
  // reported against the game.
  uint32_t generation = 0;
  // The thinks sent and not yet answered, oldest first: each go brings exactly one bestmove.
  std::deque<uint32_t> outstanding;
  bool stopSent = false;
  // A think waits to be sent until the engine has named its protocol.
  bool thinkPending = false;
  bool ponderOptionSent = false;
};
Seat Seats[2];
uint32_t NextGeneration = 0;

// The chosen engine, and a side's own engine when one was given ("" the built-in one).
std::string Command;
std::optional<std::string> SideEngine[2];

// The serial of the think whose answer is played; 0 when none is.
uint32_t LiveSerial = 0;
// The next think, written when it is sent: the game from its first position, as the engine's
// squares are known only once it has answered.
Seat* PendingSeat = nullptr;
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

void Post(int message, int lParam, const ThinkReport& report, uint32_t serial) {
  if (MainWindow) MainWindow->PostUserMessage(message, lParam, std::make_shared<ThinkEvent>(ThinkEvent{report, serial}));
}

std::string EngineName(const Seat& seat) {
  if (seat.engine && !seat.engine->Dialogue().Name().empty()) return seat.engine->Dialogue().Name();
  return seat.command;
}

void EndSeat(Seat& seat) {
  seat.generation = ++NextGeneration;
  seat.outstanding.clear();
  seat.stopSent = seat.thinkPending = seat.ponderOptionSent = false;
  if (PendingSeat == &seat) PendingSeat = nullptr;
  if (seat.engine) seat.engine->End();
  seat.engine.reset();
  seat.command.clear();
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

void SendThink(Seat& seat) {
  seat.engine->Send(seat.engine->Dialogue().PositionCommand(PendingFen, PendingMoves));
  seat.engine->Go(PendingClock, PendingExpectedMs);
  seat.outstanding.push_back(PendingSerial);
  seat.stopSent = false;  // a stop sent before this go was for an earlier think
  seat.thinkPending = false;
  if (PendingSeat == &seat) PendingSeat = nullptr;
}

// The engine has failed the game: every engine ends, the computer stops playing its sides, and
// the player is told which engine did what.
void Fault(const std::string& name, const std::string& what) {
  EndOutsideEngine();
  const bool red = ThinkOpt.ComputerPlays[Red], black = ThinkOpt.ComputerPlays[Black];
  ThinkOpt.ComputerPlays[Red] = ThinkOpt.ComputerPlays[Black] = 0;
  HaltTheEngine();
  EndGameClock();
  DrawFrame();
  std::string text = Format(ShownText("Engines", "外部引擎“%s”%s。").c_str(), name.c_str(), what.c_str());
  if (red && black) text += ShownText("Engines", "\n电脑不再走红黑方。");
  else if (red) text += ShownText("Engines", "\n电脑不再走红方。");
  else if (black) text += ShownText("Engines", "\n电脑不再走黑方。");
  ShowStatement(text, ShownText("Engines", FaultTitle));
  DrawFrame();
}

// Faults are handled after the engine's own callback has returned: the process may go.
void QueueFault(Seat& seat, const std::string& what) {
  const uint32_t generation = seat.generation;
  Seat* const at = &seat;
  QTimer::singleShot(0, [at, generation, what] {
    if (generation == at->generation && at->engine) Fault(EngineName(*at), what);
  });
}

void OnReady(Seat& seat) {
  if (seat.thinkPending) SendThink(seat);
}

void OnReport(Seat& seat, const EngineReport& report) {
  if (seat.outstanding.empty() || seat.outstanding.front() != LiveSerial || LiveSerial == 0) return;
  if (report.multiPv > 1) return;
  LastReport = report;
  HasReport = true;
  Post(ThinkProgress, 1, ThinkReportOf(report, ThinkBoard), LiveSerial);
}

void OnAnswer(Seat& seat, const EngineAnswer& answer) {
  if (seat.outstanding.empty()) return;
  const uint32_t serial = seat.outstanding.front();
  seat.outstanding.pop_front();
  if (seat.outstanding.empty()) seat.stopSent = false;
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
    return QueueFault(seat, Format(ShownText("Engines", "没有给出着法(%s)").c_str(), answer.text.c_str()));
  } else {
    BoardArrays board = Position;
    if (!IsPlayerMoveValid(answer.move, board, side, true))
      return QueueFault(seat, Format(ShownText("Engines", "走了不合规则的着法(%s)").c_str(), answer.text.c_str()));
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

// The seat running `command`, started when none does. A seat no side needs any more is reused.
Seat* SeatFor(const std::string& command) {
  for (Seat& seat : Seats)
    if (seat.engine && seat.command == command) return &seat;
  Seat* free = nullptr;
  for (Seat& seat : Seats)
    if (!seat.engine) free = &seat;
  if (!free) {
    for (Seat& seat : Seats)
      if (seat.command != OutsideEngineFor(Red) && seat.command != OutsideEngineFor(Black)) free = &seat;
    if (!free) free = &Seats[0];
  }
  Seat& seat = *free;
  EndSeat(seat);
  seat.command = command;
  EngineProcess::Callbacks callbacks;
  callbacks.ready = [&seat] { OnReady(seat); };
  callbacks.report = [&seat](const EngineReport& report) { OnReport(seat, report); };
  callbacks.answer = [&seat](const EngineAnswer& answer) { OnAnswer(seat, answer); };
  callbacks.failed = [&seat](const std::string& message) { QueueFault(seat, ShownText("Engines", message.c_str())); };
  seat.engine = std::make_unique<EngineProcess>(std::move(callbacks));
  if (!seat.engine->Start(command)) QueueFault(seat, ShownText("Engines", "无法启动"));
  return &seat;
}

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

// Ends the engines no side plays any more.
void EndUnusedSeats() {
  for (Seat& seat : Seats)
    if (seat.engine && seat.command != OutsideEngineFor(Red) && seat.command != OutsideEngineFor(Black)) {
      LiveSerial = 0;
      EndSeat(seat);
    }
}

Seat* RunningSeat(const std::string& command) {
  for (Seat& seat : Seats)
    if (seat.engine && seat.command == command) return &seat;
  return nullptr;
}

}  // namespace

void ChooseOutsideEngine(const std::string& commandLine) {
  if (commandLine == Command) return;
  EndOutsideEngine();
  Command = commandLine;
}

const std::string& OutsideEngineCommand() { return Command; }
bool OutsideEngineChosen() { return !Command.empty(); }

void ChooseSideEngine(int side, std::optional<std::string> commandLine) {
  SideEngine[side & 1] = std::move(commandLine);
  EndUnusedSeats();
}

const std::optional<std::string>& SideEngineChoice(int side) { return SideEngine[side & 1]; }

std::string OutsideEngineFor(int side) { return SideEngine[side & 1] ? *SideEngine[side & 1] : Command; }
bool OutsideEnginePlays(int side) { return !OutsideEngineFor(side).empty(); }

void StartOutsideThink(uint32_t serial) {
  const int side = Position.SideToMove & 1;
  if (!OutsideEnginePlays(side)) return;
  StopOutsideThink();  // at most one think
  Seat& seat = *SeatFor(OutsideEngineFor(side));
  PendingClock = ClockFor(side);
  PendingExpectedMs = ExpectedMs(side);
  PendingSerial = serial;
  ThinkBoard = Position;
  PonderReply = 0;
  TakeGamePosition();
  for (Seat& other : Seats) other.thinkPending = false;
  seat.thinkPending = true;
  PendingSeat = &seat;
  LiveSerial = serial;
  HasReport = false;
  Post(ThinkClear, 1, ThinkReport{}, serial);
  if (seat.engine && seat.engine->Dialogue().IsReady()) SendThink(seat);
}

bool OutsideEngineOffersPonder(int side) {
  const Seat* seat = RunningSeat(OutsideEngineFor(side));
  return seat && seat->engine->Dialogue().IsReady() && seat->engine->Dialogue().FindOption("Ponder") != nullptr;
}

void StartOutsidePonder(uint32_t serial, MoveSlot reply) {
  BoardArrays after = Position;
  uint32_t slot = reply & 0xFFFF;
  if (!IsPlayerMoveValid(slot, after, after.SideToMove, true)) return;
  MakeMoveOnBoard(&slot, after);
  after.SideToMove ^= 1;
  const int side = after.SideToMove & 1;
  if (!OutsideEnginePlays(side) || !OutsideEngineOffersPonder(side)) return;
  StopOutsideThink();
  Seat& seat = *RunningSeat(OutsideEngineFor(side));
  PonderSide = side;
  PendingClock = ClockFor(side);
  PendingClock.ponder = true;
  PendingExpectedMs = 0;
  PendingSerial = serial;
  TakeGamePosition();
  PendingMoves.push_back(slot);
  ThinkBoard = after;
  PonderReply = slot;
  if (!seat.ponderOptionSent) {
    seat.engine->Send(seat.engine->Dialogue().SetOption("Ponder", "true"));
    seat.ponderOptionSent = true;
  }
  LiveSerial = serial;
  HasReport = false;
  Post(ThinkClear, 1, ThinkReport{}, serial);
  SendThink(seat);
}

bool OutsidePondersOn(MoveSlot move) {
  if (!PonderReply || !SameMove(move, PonderReply) || LiveSerial == 0) return false;
  const Seat* seat = RunningSeat(OutsideEngineFor(PonderSide));
  return seat && !seat->thinkPending && !seat->outstanding.empty() && !seat->stopSent &&
         seat->outstanding.back() == LiveSerial;
}

void OutsidePonderHit() {
  Seat* seat = RunningSeat(OutsideEngineFor(PonderSide));
  if (!PonderReply || !seat) return;
  PonderReply = 0;
  seat->engine->PonderHit(ExpectedMs(PonderSide));
}

void StopOutsideThink() {
  for (Seat& seat : Seats) {
    if (!seat.engine || seat.outstanding.empty() || seat.stopSent) continue;
    seat.stopSent = true;
    seat.engine->Stop();
  }
}

void DropOutsideThink() {
  LiveSerial = 0;
  PonderReply = 0;
  for (Seat& seat : Seats) seat.thinkPending = false;
  PendingSeat = nullptr;
  StopOutsideThink();
}

bool OutsideThinking() { return LiveSerial != 0; }
bool OutsideEngineAgreesToDraw() { return OutsideEngineChosen() && AgreesToDraw; }

void EndOutsideEngine() {
  LiveSerial = 0;
  AgreesToDraw = false;
  PonderReply = 0;
  for (Seat& seat : Seats) EndSeat(seat);
}

int64_t OutsideEngineProcessId() {
  const Seat* seat = RunningSeat(Command);
  if (!seat) seat = RunningSeat(OutsideEngineFor(Black));
  if (!seat) seat = RunningSeat(OutsideEngineFor(Red));
  return seat && seat->engine->Running() ? seat->engine->ProcessId() : 0;
}

int64_t OutsideEngineProcessIdFor(int side) {
  const Seat* seat = OutsideEnginePlays(side) ? RunningSeat(OutsideEngineFor(side)) : nullptr;
  return seat && seat->engine->Running() ? seat->engine->ProcessId() : 0;
}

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
