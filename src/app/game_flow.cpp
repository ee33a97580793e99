#include "app/game_flow.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/analysis_mode.h"
#include "app/game_clock.h"
#include "app/game_sounds.h"
#include "app/play_level.h"
#include "app/main_window.h"
#include "app/outside_engine.h"
#include "app/shell_state.h"
#include "app/window_views.h"
#include "common/messages.h"
#include "platform/gl_surface.h"
#include "platform/main_frame.h"
#include "platform/think_details_dialog.h"
#include "record/board_diagram.h"
#include "record/end_rules.h"
#include "record/game_record.h"
#include "record/record_seams.h"
#include "record/score_scale.h"
#include "render/overlays.h"
#include "render/view_state.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "search/search.h"
#include "search/think_options.h"
#include "search/think_thread.h"

uint8_t PonderMovePlayed = 0;
MoveSlot PonderMove = 0;
uint32_t ThinkProgressCount = 0;
int32_t LastEngineScore = 0;

namespace {

ThinkThreadRunner ThinkThread;
// Window thread only: the serial of the newest think, and of the last one whose move was handled.
uint32_t ThinkSerial = 0;
uint32_t HandledSerial = 0;
uint32_t StartedCount = 0;
bool CurrentHasMove = false;
ThinkReport CurrentReport;  // the newest report of the newest think
int64_t PonderStartMs = 0;
thread_local uint32_t PostingSerial = 0;
// The newest think's end (ThinkDone or ThinkEnded) is still to reach the window.
bool ReportAwaited = false;
// A think was halted since the last input was handled: the game has to be set going again.
bool HaltedSinceInput = false;

void PostToWindow(int message, int lParam, const ThinkReport& report) {
  if (message == ThinkClear) ThinkThread.MarkBegun();
  // The window outlives every think: it joins the thread before it goes.
  MainFrame* frame = MainWindow;
  if (!frame) return;
  frame->PostUserMessage(message, lParam, std::make_shared<ThinkEvent>(ThinkEvent{report, PostingSerial}));
}

struct PlaysCopy {
  uint8_t plays[2];
  PlaysCopy() : plays{ThinkOpt.ComputerPlays[0], ThinkOpt.ComputerPlays[1]} {}
  ~PlaysCopy() {
    ThinkOpt.ComputerPlays[0] = plays[0];
    ThinkOpt.ComputerPlays[1] = plays[1];
  }
};

MoveSound SoundOfLastMove(bool givesCheck, MoveSound quiet) {
  if (givesCheck) return MoveSound::Check;
  const int ply = Position.GamePly;
  if (ply > 0 && Position.MoveStack()[ply - 1].captured != NoPiece) return MoveSound::Eat;
  return quiet;
}

// Pondering runs only at the end of the record: a think writes the records above the position
// it searches, which in the middle of the record hold the game's later moves.
bool MayPonder() { return Position.GamePly == Position.GameLength && Position.GamePly < MaxGamePly; }

// An outside engine ponders with go ponder on the reply it expects; the live position stays the
// game's (PonderMovePlayed stays 0), so the player's move is entered as any other.
void PonderOutside(const ThinkReport& report) {
  if (!MayPonder() || report.pv.count < 2 || !OutsideEngineOffersPonder(DisplayPosition.SideToMove ^ 1)) return;
  const uint32_t serial = ++ThinkSerial;
  ++StartedCount;
  CurrentHasMove = false;
  CurrentReport = ThinkReport{};
  ReportAwaited = false;
  PonderStartMs = ThinkClockMs();
  StartOutsidePonder(serial, report.pv.moves[1] & 0xFFFF);
}

// The engine's move has been entered or refused; pondering or the next think follows.
void PonderOrThinkNext(const ThinkReport& report) {
  PonderMovePlayed = 0;
  PonderMove = 0;
  if (!ThinkOpt.UsePondering && !ComputerToMove()) return;
  if (OutsideEnginePlays(DisplayPosition.SideToMove ^ 1) && !ComputerToMove()) return PonderOutside(report);
  if (!ComputerToMove()) {
    if (!MayPonder()) return;
    if (report.pv.count > 1) {
      uint32_t reply = report.pv.moves[1] & 0xFFFF;
      if (IsPlayerMoveValid(reply, Position, Position.SideToMove, false) && !MakeMove(&reply)) {
        PonderMove = reply;
        PonderMovePlayed = 1;
      }
    }
  }
  StartThinkThread(false);
}

void EngineMoveDone(const ThinkReport& report) {
  StopThinkThread();
  LastEngineScore = report.rootScore;
  PlaysCopy flags;
  if (EngineResigns(report.rootScore, flags.plays)) {
    PonderMovePlayed = 0;
    EndGameClock();
    EndOutsideEngine();  // the game is over: an outside engine's process goes with it
    DrawFrame();
    return;
  }
  if (!ComputerToMove()) {
    PonderMovePlayed = 0;
    return;
  }
  const int before = Position.GamePly;
  const bool check = PlayEngineMove(report.bestMove, report.rootScore);
  const bool entered = Position.GamePly > before;
  // A think stopped before its first move (CTRL+F5, SHIFT+D) leaves the turn to a new think;
  // with a lost score the engine has given up instead (PlayEngineMove has said so).
  const bool noMove = (report.bestMove & 0xFFFF) == 0;
  bool over = false;
  if (entered) {
    // The move is on screen before any end of the game is announced over it.
    DrawFrame();
    PlayGameMoveSound(SoundOfLastMove(check, MoveSound::MoveHint));
    if (DiagramsOn()) AppendBoardDiagram("chess.txt", DisplayPosition, 0);
    over = PlayerIsMated(flags.plays);
  } else if (noMove && report.rootScore < -WinValue) {
    StopAfterResignation(flags.plays);
    over = true;
  }
  over = StopOnNoProgress(flags.plays) || over;
  over = EndIfTooLong(flags.plays) || over;
  DrawFrame();
  if ((entered || noMove) && !over) {
    // Written back before the next think reads them.
    ThinkOpt.ComputerPlays[0] = flags.plays[0];
    ThinkOpt.ComputerPlays[1] = flags.plays[1];
    if (entered) {
      PonderOrThinkNext(report);
    } else {
      PonderMovePlayed = 0;
      PonderMove = 0;
      StartThinkThread(true);
    }
  } else {
    PonderMovePlayed = 0;
    PonderMove = 0;
  }
  if (over) {
    EndOutsideEngine();
    EndGameClock();
  } else {
    StartClock();
  }
}

// What the overlay needs from the game flow. While a thread exists its think may still be
// writing its results, so the overlay gets the last report the window was sent instead.
void FillOverlayInputs(OverlayInputs& in) {
  // An analysis think in the middle of the game writes over the later moves' records.
  if (const MoveRecord* records = AnalysedGameRecords()) {
    in.records = records;
    in.recordsSettled = true;
  }
  if (ThinkThread.Exists() || OutsideThinking()) {
    in.runningThink = CurrentReport;
    // The thread may be starting or ending its think: its results are read only from the
    // copies its messages brought.
    if (in.activity == ThinkActivity::Idle) {
      in.activity = ComputerToMove() ? ThinkActivity::ComputerThinking : ThinkActivity::Pondering;
      in.lastThink = CurrentReport;
      in.statusText.clear();
    }
  } else if (in.activity == ThinkActivity::Idle) {
    in.lastThink = ThinkPublished;  // no thread: the last think has been joined
    in.statusText = ThinkStatusText;
  }
  in.humanToMove = !ComputerToMove();
  in.chineseNotation = PvLanguage;
  in.ponderMove = PonderMovePlayed ? PonderMove : 0;
  if (in.activity == ThinkActivity::Pondering) in.ponderMs = int32_t(ThinkClockMs() - PonderStartMs);
  in.remainingMs[0] = GameClock.remaining[0];
  in.remainingMs[1] = GameClock.remaining[1];
  in.clockUsedMs = ClockUsedMs();
  in.clockRunning = ClockRunning();
  in.gameOver = GameHasEnded();
  in.lastEngineScore = LastEngineScore;
}

void DrawProgress(int lParam, const ThinkReport& report) {
  if (!MainWindow || !MainWindow->Surface()->MakeCurrent()) return;
  ThinkProgressContext context;
  context.board = &DisplayPosition;
  context.ponderMove = PonderMovePlayed ? PonderMove : 0;
  context.chineseNotation = PvLanguage;
  // The first lines of a search are published before its node count is; only the book says so.
  context.bookMove = report.fromBook;
  // The player's view draws no engine figures over the board; the details window still gets them.
  ThinkDetailsText text;
  if (LabView) {
    text = DrawThinkProgress(report, lParam == 1, context);
    CheckFrame();
    MainWindow->Surface()->SwapBuffers();
  } else {
    text = ThinkProgressText(report, lParam == 1, context);
  }
  if (!ThinkDetails) return;
  for (const std::string* part : {&text.bookNote, &text.line})
    if (!part->empty()) ThinkDetails->AppendText(part->back() == '\n' ? *part : *part + "\r\n");
}

void StopOnExit() {
  StopThinking = 1;
  ThinkThread.Join();
}

}  // namespace

bool ComputerToMove() { return ThinkOpt.ComputerPlays[DisplayPosition.SideToMove & 1] != 0; }

void InstallGameFlow() {
  SetTimeControl(120000, 2000);
  SetThinkNotifier(PostToWindow);
  GameFlowSeams seams;
  seams.playSound = PlayGameMoveSound;
  seams.drawFrame = DrawFrame;
  seams.haltEngine = HaltTheEngine;
  seams.resumePondering = [] {
    if (ThinkOpt.UsePondering && MayPonder()) StartThinkThread(false, false);
  };
  seams.chargeEngineClock = [](int side) { StopClock(side); };
  seams.diagramsOn = [] { return ThinkOpt.ConsoleOutput != 0; };
  SetGameFlowSeams(std::move(seams));
  GameOverlayInputs = FillOverlayInputs;
  // A box the player has to answer is not the player's thinking time.
  SetMessageBoxWatcher([](bool open) {
    // A computer that is thinking is using its time; any other turn stands still.
    if (open) HoldClock(!ComputerToMove() || !(ThinkThread.Exists() || OutsideThinking()));
    else ReleaseClock();
  });
  static bool registered = false;
  // A think still running when the process ends is stopped before the engine's tables go.
  if (!registered) registered = std::atexit(StopOnExit) == 0;
}

bool ThinkThreadExists() { return ThinkThread.Exists(); }
// An outside engine answers stop with its best move so far, whatever it has reported.
bool ThinkHasMove() { return CurrentHasMove || OutsideThinking(); }
uint32_t ThinksStarted() { return StartedCount; }

void StartThinkThread(bool configuredPriority, bool allot) {
  StopThinkThread();  // at most one think
  // A think for the computer's move, or a ponder think for its next one: the engine of that side.
  const int side = DisplayPosition.SideToMove & 1;
  const bool outside = ComputerToMove() ? OutsideEnginePlays(side)
                                        : ThinkOpt.ComputerPlays[side ^ 1] && OutsideEnginePlays(side ^ 1);
  if (outside) {
    // The outside engine thinks for the computer only, on the game's clocks.
    const uint32_t serial = ++ThinkSerial;
    ++StartedCount;
    CurrentHasMove = false;
    CurrentReport = ThinkReport{};
    ReportAwaited = ComputerToMove();
    if (ReportAwaited) StartOutsideThink(serial);
    return;
  }
  if (allot) AllotThinkTime(DisplayPosition.SideToMove);
  // A ponder hit hands this think to the computer's clock, which does not change while the
  // player thinks: its hard limit is set now, while no thread can be reading it.
  if (!ComputerToMove()) SearchLimits.hardLimitMs = ClockAllotment(DisplayPosition.SideToMove ^ 1).hard;
  SearchLimits.level = uint8_t(PlayLevel());  // the computer plays at the player's chosen level
  SearchLimits.seed = PlayLevelSeed();
  // Linux gives an ordinary user no higher priority than normal, so both run the same.
  (void)configuredPriority;
  const uint32_t serial = ++ThinkSerial;
  ++StartedCount;
  CurrentHasMove = false;
  CurrentReport = ThinkReport{};
  PonderStartMs = ThinkClockMs();
  // Without a thread the game waits.
  ReportAwaited = ThinkThread.Start([serial] { PostingSerial = serial; },
                                    // A ponder hit can flip the display side just after
                                    // ThinkThreadProc decided not to report; this last message
                                    // lets the window see that the think it now owns has ended.
                                    [] { PostToWindow(ThinkEnded, 0, ThinkPublished); });
}

void StopThinkThread() {
  ThinkThread.Stop();
  RestoreAnalysedRecords();
  StopOutsideThink();
}

void CancelPonderMove() {
  if (ThinkThread.Exists()) return;  // the live position is the think's
  if (PonderMovePlayed && Position.CurrentRecord == Position.MoveStack() + Position.GamePly + 1 &&
      Position.SideToMove != DisplayPosition.SideToMove)
    UnmakeMove();
}

void HaltTheEngine() {
  if (ThinkThread.Exists() || OutsideThinking()) HaltedSinceInput = true;
  ReportAwaited = false;
  DropOutsideThink();
  // Joined even when the think has finished: it may still be leaving its thread.
  StopThinkThread();
  ++ThinkSerial;  // what it posted belongs to the game about to change
  CancelPonderMove();
  PonderMovePlayed = 0;
}

void ResumeGame() {
  if (ComputerToMove())
    StartThinkThread(true);
  else if (ThinkOpt.UsePondering && MayPonder())
    StartThinkThread(false);
}

void AdoptWindowThreadThink() {
  HaltTheEngine();
  SearchLimits.level = 0;  // the window's own searches (G, T, hints) are never weakened
  // The window's own search is the newest think now: a ponder started after it would hide it.
  HaltedSinceInput = false;
  PostingSerial = ThinkSerial;
}

void KeepGameGoing(const std::function<void()>& command) {
  const bool outer = std::exchange(HaltedSinceInput, false);
  command();
  const bool halted = std::exchange(HaltedSinceInput, outer);
  if (!MainWindow) return;  // quitting: nothing more is played
  if (FollowAnalysis()) return;  // the analysis has its own think on the position shown
  // The computer's turn ends in a move or in the end of the game: some think must be on it.
  const bool computerWaits = ComputerToMove() && !ReportAwaited;
  // A halted ponder think starts again where the game now stands.
  const bool ponderHalted = halted && ThinkOpt.UsePondering && !ComputerToMove() && !ThinkThread.Exists();
  if (!computerWaits && !ponderHalted) return;
  ResumeGame();
  DrawFrame();
}

void OnThinkMessage(int message, int lParam, const ThinkEvent& event) {
  switch (message) {
    case ThinkClear:
      if (event.serial != ThinkSerial) break;
      ClearThinkOverlay();
      if (ThinkDetails) ThinkDetails->SetText("");
      if (ThinkOpt.UsePondering && !ComputerToMove()) DrawFrame();
      break;
    case ThinkProgress:
      ++ThinkProgressCount;
      // An abandoned think's report is not drawn over the changed game.
      if (event.serial != ThinkSerial) break;
      CurrentReport = event.report;
      if (event.report.bestMove & 0xFFFF) CurrentHasMove = true;
      DrawProgress(lParam, event.report);
      break;
    case ThinkDone:
    case ThinkEnded:
      if (event.serial != ThinkSerial || HandledSerial == ThinkSerial) break;
      ReportAwaited = false;
      // A think that ends while the player is to move was pondering: there is no move to play.
      if (message == ThinkEnded && !ComputerToMove()) break;
      HandledSerial = ThinkSerial;
      EngineMoveDone(event.report);
      break;
    default:
      break;
  }
}

void EnterPlayerMove(MoveSlot move) {
  const int side = DisplayPosition.SideToMove & 1;
  BoardArrays before = DisplayPosition;
  StopClock(side);
  if (ThinkOpt.UsePondering && OutsidePondersOn(move)) {
    // The outside engine pondered on this very move: ponderhit, and its answer is played.
    DropSelection();
    if (RecordPlayerMove(move)) {
      PlaysCopy flags;
      if (EndIfTooLong(flags.plays)) {
        HaltTheEngine();
        DrawFrame();
        return;
      }
      OutsidePonderHit();
      ReportAwaited = true;
      DrawFrame();
      PlayShellSound(ShellSound::PonderHit);
      StartClock();
      return;
    }
  }
  if (ThinkOpt.UsePondering && PonderMovePlayed && SameMove(move, PonderMove)) {
    PonderMovePlayed = 0;
    DropSelection();
    if (!ThinkThread.Exists() || StopThinking == 1) {
      // The ponder think has already ended: the reply stands, a new think answers it.
      StopThinkThread();
      ++ThinkSerial;
      RecordPonderedMove(before);
      RefreshDisplayPosition();
      PlayShellSound(ShellSound::PonderHit);
    } else {
      // The running think becomes the computer's own, on the computer's clock from now.
      ThinkOpt.TimeLimit = ClockAllotment(side ^ 1).soft;
      RestartThinkClock();
      RecordPonderedMove(before);
      uint32_t slot = move;
      MakeMoveOnBoard(&slot, DisplayPosition);
      DisplayPosition.SideToMove ^= 1;
      DisplaySideToMove = DisplayPosition.SideToMove;
      DrawFrame();
      PlayShellSound(ShellSound::PonderHit);
      StartClock();
      return;
    }
  } else {
    HaltTheEngine();
    const bool entered = RecordPlayerMove(move);
    DropSelection();
    if (!entered) {
      PlaysCopy flags;
      // A full record ends the game; otherwise nothing happens.
      if (EndIfTooLong(flags.plays)) EndGameClock();
      DrawFrame();
      return;
    }
  }
  DrawFrame();
  StartClock();
  if (ComputerToMove()) {
    PlaysCopy flags;
    if (EndIfTooLong(flags.plays)) {
      EndGameClock();
      DrawFrame();
      return;
    }
    StartThinkThread(true);
    DrawFrame();
  }
}

void ReplayCommand() {
  PlaysCopy flags;
  uint32_t highlight = 0;
  if (ReplayRound(flags.plays, highlight)) ResumeGameClock();
}

void TakeBackCommand() {
  PlaysCopy flags;
  uint32_t highlight = 0;
  if (!TakeBackRound(flags.plays, highlight)) return;
  DrawFrame();
  ResumeGameClock();
}
