#include "engine/selfplay_game.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "common/messages.h"
#include "engine/commands.h"
#include "engine/selfplay_record.h"
#include "record/end_rules.h"
#include "record/game_record.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "search/hash_table.h"
#include "search/think_options.h"
#include "search/think_report.h"
#include "search/think_thread.h"

namespace {

// ---- The think thread, started, stopped and joined as the window does it ----
ThinkThreadRunner ThinkThread;
std::atomic<int64_t> ProgressMs{0};

void StartThink() { ThinkThread.Start(); }
void StopThink() { ThinkThread.Stop(); }
void WaitThink() { ThinkThread.Join(); }

// ---- One game ----
class Referee {
 public:
  Referee(const SelfPlaySettings& settings, int computerSide, std::mt19937& random)
      : settings_(settings), random_(random) {
    game_.computerSide = computerSide;
  }

  SelfPlayGame Play() {
    NewGamePosition();
    ClearHashTable();
    ThinkOpt.ComputerPlays[game_.computerSide] = 1;
    ThinkOpt.ComputerPlays[game_.computerSide ^ 1] = 0;
    ThinkOpt.UsePondering = 1;
    keys_.push_back(ComputeKey(DisplayPosition));
    OpenRandomly();
    while (!over_) {
      if (DisplayPosition.SideToMove == game_.computerSide) {
        ComputerTurn();
      } else {
        PlayerTurn();
      }
    }
    StopThink();
    CancelPonderMove();
    if (game_.end != GameEnd::Fault) {
      if (std::string d = VerifyGameRecord(log_, keys_); !d.empty()) Fail("record mismatch: " + d);
    }
    if (game_.end == GameEnd::PlyLimit) {
      uint8_t plays[2] = {1, 1};
      if (!EndIfTooLong(plays)) Fail("the game rules do not end a full record");
    }
    game_.plies = int(log_.size());
    return game_;
  }

 private:
  void Fail(const std::string& why) {
    game_.end = GameEnd::Fault;
    game_.winner = -1;
    if (game_.fault.empty()) game_.fault = why;
    over_ = true;
  }

  void End(GameEnd end, int winner) {
    game_.end = end;
    game_.winner = winner;
    over_ = true;
  }

  bool LegalOnGamePosition(uint32_t move) {
    BoardArrays board = DisplayPosition;
    return (move & 0xFFFF) != 0 && IsPlayerMoveValid(move & 0xFFFF, board, board.SideToMove, true);
  }

  // Up to maxRandomPlies random legal moves, entered as the player's, so games differ.
  void OpenRandomly() {
    const int count = std::uniform_int_distribution<int>(0, settings_.maxRandomPlies)(random_);
    for (int i = 0; i < count; ++i) {
      MoveSlot list[MaxSideMoves];
      std::vector<uint32_t> legal;
      const int n = GenerateAllMoves(Position.SideToMove, list);
      for (int k = 0; k < n; ++k)
        if (LegalOnGamePosition(list[k])) legal.push_back(list[k] & 0xFFFF);
      if (legal.empty()) return;
      const uint32_t move = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(random_)];
      if (!RecordPlayerMove(move)) return Fail("a random legal opening move was refused");
      Entered(move);
      ++game_.randomPlies;
    }
  }

  // After every entered move: the log for the replay, and the end rules of the record itself.
  void Entered(uint32_t move) {
    const int ply = int(log_.size());
    const MoveRecord& r = Position.MoveStack()[ply];
    log_.push_back(PlyLog{move, r.score, r.quietCount, r.givesCheck});
    checks_.push_back(r.givesCheck);
    keys_.push_back(ComputeKey(DisplayPosition));
    ProgressMs = ThinkClockMs();
    switch (ThirdRepetition(keys_, checks_)) {
      case Repetition::None: break;
      case Repetition::Draw: return End(GameEnd::Repetition, -1);
      case Repetition::RedChecksForever: return End(GameEnd::PerpetualCheck, Black);
      case Repetition::BlackChecksForever: return End(GameEnd::PerpetualCheck, Red);
    }
    if (NoProgressReached()) return End(GameEnd::NoProgress, -1);
    if (Position.GamePly >= MaxGamePly) return End(GameEnd::PlyLimit, -1);
  }

  // A fixed depth, or the clock alone: the option file's minimum depth would make a short
  // time mean nothing.
  void UseClock() {
    ThinkOpt.TimeLimit = settings_.depth > 0 ? 600000 : settings_.timeMs;
    if (settings_.depth > 0) ThinkOpt.MaxDepth = uint8_t(settings_.depth);
    else ThinkOpt.MinDepth = ThinkOpt.MinDepthFloor;
  }

  // The computer's think (or the pondered one that became its own), then its move and the end
  // rules the window applies after it.
  void ComputerTurn() {
    if (!ThinkThread.Exists()) {
      UseClock();
      StartThink();
    }
    WaitThink();
    const ThinkReport report = ThinkPublished;
    const int side = Position.SideToMove;
    uint8_t plays[2] = {ThinkOpt.ComputerPlays[0], ThinkOpt.ComputerPlays[1]};
    if (EngineResigns(report.rootScore, plays))
      return End(HasNoLegalMove(side) ? GameEnd::Mate : GameEnd::Resignation, side ^ 1);
    if ((report.bestMove & 0xFFFF) == 0) {
      if (report.rootScore < -WinValue) return End(GameEnd::Resignation, side ^ 1);
      return Fail("the computer's think ended without a move");
    }
    if (!LegalOnGamePosition(report.bestMove)) return Fail("the computer chose an illegal move");
    if (report.depthReached == 0 && report.totalNodes == 0) ++game_.bookMoves;
    const int before = Position.GamePly;
    PlayEngineMove(report.bestMove, report.rootScore);
    if (Position.GamePly != before + 1) return Fail("the record refused the computer's legal move");
    Entered(report.bestMove);
    if (over_) return;
    if (PlayerIsMated(plays)) return End(GameEnd::Mate, side);
    lastEngineReport_ = report;
    ponderNext_ = true;
  }

  // The other side's move comes from its own think (on the clock, with the book) before the
  // computer starts pondering, since a think needs the live position to itself.
  void PlayerTurn() {
    const int side = Position.SideToMove;
    ThinkOpt.ComputerPlays[side] = 1;
    UseClock();
    StartThink();
    WaitThink();
    ThinkOpt.ComputerPlays[side] = 0;
    const ThinkReport report = ThinkPublished;
    if (report.rootScore <= -MateValue || (report.bestMove & 0xFFFF) == 0) {
      if (HasNoLegalMove(side)) return End(GameEnd::Mate, side ^ 1);
      if (report.rootScore < -WinValue) return End(GameEnd::Resignation, side ^ 1);
      return Fail("the player's think ended without a move");
    }
    const uint32_t move = report.bestMove & 0xFFFF;
    if (!LegalOnGamePosition(move)) return Fail("the player's think chose an illegal move");
    if (report.depthReached == 0 && report.totalNodes == 0) ++game_.bookMoves;

    if (ponderNext_) Ponder();
    // The player takes a while, so the pondering think is sometimes still running and sometimes done.
    const int pause = settings_.depth > 0 ? 5 : settings_.timeMs / 2;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, pause)(random_)));
    EnterPlayerMove(move);
  }

  // The window's pondering: the reply the computer expects stands on the live position and a
  // think without a clock runs on it.
  void Ponder() {
    ponderNext_ = false;
    const ThinkReport& report = lastEngineReport_;
    if (report.pv.count > 1 && Position.GamePly < MaxGamePly) {
      uint32_t reply = report.pv.moves[1] & 0xFFFF;
      if (IsPlayerMoveValid(reply, Position, Position.SideToMove, false) && !MakeMove(&reply)) {
        ponderMove_ = reply;
        ponderMovePlayed_ = true;
      }
    }
    UseClock();
    StartThink();
  }

  void CancelPonderMove() {
    if (ponderMovePlayed_ && Position.CurrentRecord == Position.MoveStack() + Position.GamePly + 1) UnmakeMove();
    ponderMovePlayed_ = false;
  }

  void EnterPlayerMove(uint32_t move) {
    const BoardArrays before = DisplayPosition;
    if (ponderMovePlayed_ && SameMove(move, ponderMove_)) {
      ponderMovePlayed_ = false;
      ++game_.ponderHits;
      if (StopThinking == 1) {
        // The pondering think has ended: the reply stands, a new think answers it.
        ++game_.ponderHitsEnded;
        StopThink();
        RecordPonderedMove(before);
        RefreshDisplayPosition();
      } else {
        // The running think becomes the computer's own, on the clock from now.
        UseClock();
        RestartThinkClock();
        RecordPonderedMove(before);
        uint32_t slot = move;
        MakeMoveOnBoard(&slot, DisplayPosition);
        DisplayPosition.SideToMove ^= 1;
        DisplaySideToMove = DisplayPosition.SideToMove;
      }
    } else {
      if (ponderMovePlayed_) ++game_.ponderMisses;
      StopThink();
      CancelPonderMove();
      if (!RecordPlayerMove(move)) return Fail("the record refused the player's legal move");
    }
    Entered(move);
  }

  const SelfPlaySettings& settings_;
  std::mt19937& random_;
  SelfPlayGame game_;
  bool over_ = false;
  std::vector<PlyLog> log_;
  std::vector<uint8_t> checks_;
  std::vector<ZobristKey> keys_;
  ThinkReport lastEngineReport_;
  bool ponderNext_ = false;
  bool ponderMovePlayed_ = false;
  uint32_t ponderMove_ = 0;
};

}  // namespace

const char* GameEndName(GameEnd end) {
  static const char* const names[GameEndCount] = {"mate", "resignation", "repetition", "perpetual check",
                                                  "no progress", "ply limit", "FAULT"};
  return names[int(end)];
}

void PrepareSelfPlay() {
  SetThinkConsole([](const char*) {});
  SetMessageHandler([](std::string_view, std::string_view, MessageIcon, bool) { return false; });
  SetThinkNotifier([](int message, int, const ThinkReport&) {
    if (message == ThinkClear) ThinkThread.MarkBegun();
  });
  ProgressMs = ThinkClockMs();
}

SelfPlayGame PlaySelfPlayGame(const SelfPlaySettings& settings, int computerSide, std::mt19937& random) {
  ProgressMs = ThinkClockMs();
  return Referee(settings, computerSide, random).Play();
}

int64_t LastSelfPlayProgressMs() { return ProgressMs.load(); }
