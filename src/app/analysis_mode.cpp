#include "app/analysis_mode.h"

#include <QTimer>
#include <algorithm>
#include <cstring>
#include <memory>
#include <span>

#include "app/engine_menu.h"
#include "app/game_flow.h"
#include "app/input_state.h"
#include "app/main_window.h"
#include "app/outside_engine.h"
#include "app/window_views.h"
#include "client/engine_process.h"
#include "common/messages.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "platform/list_chooser.h"
#include "record/notation.h"
#include "render/view_state.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "search/multi_pv.h"
#include "search/think_options.h"
#include "ui/panel_model.h"
#include "ui/side_panel.h"

const char* const AnalysisTitle = MarkText("Engines", "分析模式");

namespace {

bool On = false;
int Lines = 3;
uint8_t SavedPlays[2] = {0, 0};
// The position and engine of the running analysis: the shown board as FEN with the ply, and
// the outside engine's command ("" for the built-in one).
std::string AnalysedKey;
std::string AnalysedEngine;

// The built-in think's live record, as it was before the think started.
std::unique_ptr<MoveRecord[]> SavedRecords;
const MoveRecord* SavedCurrent = nullptr;
int32_t SavedPly = 0;
constexpr size_t RecordCount = sizeof(Position.Records) / sizeof(Position.Records[0]);

// The outside engine's analysis runs in a process of its own, so the game's engine keeps its state.
std::unique_ptr<EngineProcess> Engine;
uint32_t Generation = 0;
int Outstanding = 0;   // go commands not yet answered
bool StopSent = false;
bool GoPending = false;  // a go waits for the engine to be ready or for the last answer
std::string PendingPosition;
BoardArrays AnalysedBoard;
std::vector<EngineReport> Reports;  // by line

std::string ShownKey() { return BoardFen(DisplayPosition) + " " + std::to_string(Position.GamePly); }

void EndOutside() {
  ++Generation;
  Outstanding = 0;
  StopSent = GoPending = false;
  Reports.clear();
  if (Engine) Engine->End();
  Engine.reset();
}

// The copy is armed only once the think runs: the halt before its start must not spend it.
void SaveRecords() {
  if (!SavedRecords) SavedRecords = std::make_unique<MoveRecord[]>(RecordCount);
  std::memcpy(static_cast<void*>(SavedRecords.get()), Position.Records, sizeof(Position.Records));
  SavedCurrent = nullptr;
  SavedPly = Position.GamePly;
}

// "position ..." for the game up to the ply shown: the live record is taken back to its
// start and replayed (no think runs on it now).
std::string GamePositionCommand() {
  const int ply = Position.GamePly;
  std::vector<MoveSlot> moves;
  for (int i = 0; i < ply; ++i) moves.push_back(Position.MoveStack()[i].move & 0xFFFF);
  for (; Position.GamePly > 0; --Position.GamePly) UnmakeMove();
  const std::string fen = BoardFen(Position);
  while (Position.GamePly < ply) {
    if (MakeMove(&Position.MoveStack()[Position.GamePly].move)) break;
    ++Position.GamePly;
  }
  return Engine->Dialogue().PositionCommand(fen, moves);
}

void SendGo() {
  GoPending = false;
  if (!Engine) return;
  Engine->Send(Engine->Dialogue().SetOption("MultiPV", std::to_string(Lines)));
  Engine->Send(PendingPosition);
  GoClock clock;
  clock.infinite = true;
  clock.redToMove = AnalysedBoard.SideToMove == Red;
  Engine->Go(clock, 0);
  ++Outstanding;
  StopSent = false;
  Reports.clear();
}

void Fail(const std::string& what) {
  const uint32_t generation = Generation;
  // Handled after the engine's own callback has returned: the process may go.
  QTimer::singleShot(0, [generation, what] {
    if (generation != Generation || !Engine) return;
    std::string name = Engine->Dialogue().Name();
    if (name.empty()) name = AnalysedEngine;
    LeaveAnalysis();
    ShowStatement(Format(ShownText("Engines", "外部引擎“%s”%s。\n分析已停止。").c_str(), name.c_str(), what.c_str()),
                  ShownText("Engines", AnalysisTitle));
    DrawFrame();
  });
}

void StartEngine() {
  EndOutside();
  EngineProcess::Callbacks callbacks;
  callbacks.ready = [] {
    if (GoPending && Outstanding == 0) SendGo();
  };
  callbacks.report = [](const EngineReport& report) {
    // Only the newest go's lines, and none once it is being stopped.
    if (GoPending || StopSent || Outstanding != 1) return;
    const int index = report.multiPv - 1;
    if (index < 0 || index >= Lines) return;
    if (Reports.size() <= size_t(index)) Reports.resize(size_t(index) + 1);
    Reports[size_t(index)] = report;
  };
  callbacks.answer = [](const EngineAnswer&) {
    if (Outstanding > 0) --Outstanding;
    if (Outstanding == 0) {
      StopSent = false;
      if (GoPending && Engine && Engine->Dialogue().IsReady()) SendGo();
    }
  };
  callbacks.failed = [](const std::string& message) { Fail(ShownText("Engines", message.c_str())); };
  Engine = std::make_unique<EngineProcess>(std::move(callbacks));
  if (!Engine->Start(AnalysedEngine)) Fail(ShownText("Engines", "无法启动"));
}

void AnalyseOutside() {
  if (!Engine) StartEngine();
  if (!Engine) return;
  AnalysedBoard = Position;
  PendingPosition = GamePositionCommand();
  GoPending = true;
  Reports.clear();
  if (Outstanding > 0) {
    // The answer to the stop brings the new go.
    if (!StopSent) {
      StopSent = true;
      Engine->Stop();
    }
    return;
  }
  if (Engine->Dialogue().IsReady()) SendGo();
}

void Analyse() {
  const std::string engine = OutsideEngineCommand();
  if (engine != AnalysedEngine) EndOutside();
  AnalysedEngine = engine;
  AnalysedKey = ShownKey();
  HaltTheEngine();  // also puts back the records an earlier think of ours wrote over
  if (!engine.empty()) return AnalyseOutside();
  SaveRecords();
  const MoveRecord* root = Position.CurrentRecord;
  MultiPvCount = uint8_t(Lines);
  StartThinkThread(false, false);
  SavedCurrent = root;
}

void ShowPanel() {
  SidePanel* panel = PlayerPanel();
  if (panel && !panel->isVisible()) ToggleSidePanel();
}

void EndAnalysis(bool giveBack) {
  if (!On) return;
  On = false;
  MultiPvCount = 1;
  EndOutside();
  AnalysedKey.clear();
  if (giveBack) {
    HaltTheEngine();
    ThinkOpt.ComputerPlays[0] = SavedPlays[0];
    ThinkOpt.ComputerPlays[1] = SavedPlays[1];
  }
  RefreshPanel();
}

std::string LineText(int index, int32_t score, int depth, const PvLine& pv, const BoardArrays& board) {
  const std::span<const MoveSlot> line(pv.moves, std::min<size_t>(pv.count, MaxPly));
  std::string moves = PvLanguage ? PvToNative(board, line, 0) : PvToText(line, 0);
  // The line's own score stands after its first move; it is shown in front instead.
  const size_t mark = moves.find("(0) ");
  if (mark != std::string::npos) moves.replace(mark, 4, " ");
  const int32_t red = board.SideToMove == Red ? score : -score;
  return Format(ShownText("Engines", "%d. %s (%d层) %s").c_str(), index + 1, ScoreText(red).c_str(), depth,
                moves.c_str());
}

}  // namespace

bool AnalysisOn() { return On; }
int AnalysisLineCount() { return Lines; }

void ToggleAnalysis() {
  if (On) {
    EndAnalysis(true);
    DrawFrame();
    return;
  }
  HaltTheEngine();
  SavedPlays[0] = ThinkOpt.ComputerPlays[0];
  SavedPlays[1] = ThinkOpt.ComputerPlays[1];
  ThinkOpt.ComputerPlays[0] = ThinkOpt.ComputerPlays[1] = 0;
  On = true;
  AnalysedKey.clear();
  ShowPanel();
  DrawFrame();
  // The analysis itself starts once the command is over (FollowAnalysis).
}

void LeaveAnalysis() { EndAnalysis(true); }

void SetAnalysisLineCount(int lines) {
  Lines = std::clamp(lines, 1, MaxAnalysisLines);
  AnalysedKey.clear();  // a running analysis starts again with the new number
}

void ChooseAnalysisLinesCommand() {
  std::vector<std::string> items;
  for (int n = 1; n <= MaxAnalysisLines; ++n) items.push_back(std::to_string(n));
  int index = Lines - 1;
  const bool chosen = ChooseFromList(ShownText("Engines", AnalysisTitle), ShownText("Engines", "同时显示几条最佳线路?"),
                                     items, index);
  BackToBoard();
  if (chosen && index >= 0 && index < MaxAnalysisLines) SetAnalysisLineCount(index + 1);
}

bool FollowAnalysis() {
  if (!On) return false;
  if (ThinkOpt.ComputerPlays[0] || ThinkOpt.ComputerPlays[1]) {
    // The computer has taken a side (F5, CTRL+K, a game loaded): its game goes on.
    EndAnalysis(false);
    return false;
  }
  const bool outside = OutsideEngineChosen();
  const bool running = outside ? Engine != nullptr : ThinkThreadExists();
  if (!running || AnalysedKey != ShownKey() || AnalysedEngine != OutsideEngineCommand()) Analyse();
  return true;
}

void RestoreAnalysedRecords() {
  if (!SavedCurrent) return;
  if (Position.CurrentRecord == SavedCurrent && Position.GamePly == SavedPly)
    std::memcpy(static_cast<void*>(Position.Records), SavedRecords.get(), sizeof(Position.Records));
  SavedCurrent = nullptr;
}

const MoveRecord* AnalysedGameRecords() { return SavedCurrent ? SavedRecords.get() + SentinelRecords : nullptr; }

std::string AnalysisHeading() {
  if (!On) return "";
  std::string engine = AnalysedEngine.empty() ? ShownText("Engines", BuiltInEngineName) : AnalysedEngine;
  if (Engine && !Engine->Dialogue().Name().empty()) engine = Engine->Dialogue().Name();
  return Format(ShownText("Engines", "分析模式 (%s, %d条线路)").c_str(), engine.c_str(), Lines);
}

std::vector<std::string> AnalysisLineTexts() {
  std::vector<std::string> texts;
  if (!On) return texts;
  const BoardArrays& board = DisplayPosition;
  auto legalStart = [&board](const PvLine& line) {
    if (line.count == 0) return false;
    uint32_t first = line.moves[0] & 0xFFFF;
    BoardArrays copy = board;
    return IsPlayerMoveValid(first, copy, copy.SideToMove, true);
  };
  if (AnalysedEngine.empty()) {
    // A line from a think of another position (just before this one's started) is not shown.
    for (const MultiPvLine& l : CopyMultiPvLines())
      if (int(texts.size()) < Lines && legalStart(l.line))
        texts.push_back(LineText(int(texts.size()), l.score, l.depth, l.line, board));
    return texts;
  }
  for (const EngineReport& report : Reports) {
    const ThinkReport r = ThinkReportOf(report, AnalysedBoard);
    if (r.pv.count == 0) continue;
    texts.push_back(LineText(int(texts.size()), r.rootScore, r.depthReached, r.pv, AnalysedBoard));
  }
  return texts;
}

long long AnalysisProcessId() { return Engine && Engine->Running() ? Engine->ProcessId() : 0; }
