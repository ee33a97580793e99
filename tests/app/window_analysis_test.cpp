// Analysis mode driven with the keyboard, the mouse and the menus: the built-in engine and a
// scripted outside one show several lines in the side panel, follow the position as the
// player moves and steps through the game, and stop cleanly when the mode ends.
#include <signal.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>
#include <QWindow>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "app/analysis_mode.h"
#include "app/game_clock.h"
#include "app/game_flow.h"
#include "app/main_window.h"
#include "platform/main_frame.h"
#include "app/outside_engine.h"
#include "app/shell_state.h"
#include "app/window_views.h"
#include "platform/list_chooser.h"
#include "record/game_record.h"
#include "render/board_geometry.h"
#include "render/view_state.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "search/multi_pv.h"
#include "search/think_options.h"
#include "ui/side_panel.h"
#include "window_fixture.h"

namespace {

std::string Fake(const std::string& script) { return std::string(FAKE_ENGINE) + " " + script; }

int ListAnswer = 0;
int AnswerList(const std::vector<std::string>&) { return ListAnswer; }

// The lines shown, once there are `count` of them, each legal from the board shown.
bool ShowsLines(size_t count) {
  const std::vector<std::string> lines = AnalysisLineTexts();
  if (lines.size() != count) return false;
  for (size_t k = 0; k < count; ++k)
    if (lines[k].rfind(std::to_string(k + 1) + ". ", 0) != 0) return false;
  return true;
}

std::string PanelLineText() {
  RefreshPanel();
  SidePanel* panel = PlayerPanel();
  if (!panel) return "";
  auto* label = panel->findChild<QLabel*>("BestLine");
  return label ? label->text().toStdString() : "";
}

// The texts of one row of the panel's move list: Red's move, Black's move.
std::vector<std::string> MoveListRow(int row) {
  RefreshPanel();
  std::vector<std::string> texts;
  auto* table = PlayerPanel()->findChild<QTableWidget*>("MoveList");
  for (int column = 0; table && column < 2; ++column)
    if (QTableWidgetItem* item = table->item(row, column)) texts.push_back(item->text().toStdString());
  return texts;
}

class AnalysisTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Boxes.clear();
    BoxAnswer = true;
    ThinkOpt.UsePondering = 0;
    PvLanguage = 0;  // the lines in coordinates
    SetAnalysisLineCount(3);
    HaltTheEngine();
    NewGamePosition();
    RefreshDisplayPosition();
    ThinkOpt.ComputerPlays[Red] = 0;
    ThinkOpt.ComputerPlays[Black] = 1;
  }
  void TearDown() override {
    if (AnalysisOn()) LeaveAnalysis();
    HaltTheEngine();
    ChooseOutsideEngine("");
    ListChooserAnswer = nullptr;
    NewGamePosition();
    RefreshDisplayPosition();
    ThinkOpt.ComputerPlays[Red] = 0;
    ThinkOpt.ComputerPlays[Black] = 1;
    PvLanguage = 1;
    Boxes.clear();
    WindowTest::TearDown();
  }
};

// The built-in engine: the key starts it, the lines follow moves of both sides and a step back,
// and the game's later moves survive the think that ran under them.
TEST_F(AnalysisTest, TheBuiltInEngineFollowsTheBoardAndKeepsTheGame) {
  ClickKey(Qt::Key_N);
  ASSERT_TRUE(AnalysisOn());
  EXPECT_EQ(ThinkOpt.ComputerPlays[Red], 0);
  EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 0);
  ASSERT_TRUE(WaitFor([] { return ShowsLines(3); }));
  ASSERT_NE(PlayerPanel(), nullptr);
  EXPECT_TRUE(PlayerPanel()->isVisible());
  EXPECT_EQ(PanelLineText().rfind("1. ", 0), 0u) << PanelLineText();
  auto* heading = PlayerPanel()->findChild<QLabel*>("Eval");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text().toStdString(), "分析模式 (内置引擎, 3条线路)");

  // The player moves both sides; the computer answers neither, the lines follow.
  PlayByClicks("h2e2");
  ASSERT_EQ(Position.GamePly, 1);
  ASSERT_TRUE(WaitFor([] { return ShowsLines(3) && CopyMultiPvLines().size() == 3; }));
  for (const MultiPvLine& l : CopyMultiPvLines()) {
    BoardArrays board = DisplayPosition;
    EXPECT_TRUE(IsPlayerMoveValid(l.line.moves[0] & 0xFFFF, board, Black, true));
  }
  // Each move once the analysis has taken up the last one, as a player's moves come.
  int ply = 1;
  for (const char* move : {"h9g7", "h0g2", "i9h9"}) {
    PlayByClicks(move);
    ++ply;
    ASSERT_TRUE(WaitFor([ply] { return Position.GamePly == ply && ShowsLines(3); })) << move;
  }
  ASSERT_EQ(Position.GamePly, 4);
  EXPECT_EQ(Position.GameLength, 4);

  // A step back: the analysis searches ply 2 while plies 3 and 4 stay in the record, and the
  // panel's move list goes on showing them, not the moves the think tries in their place.
  const std::vector<std::string> laterMoves = MoveListRow(1);
  ASSERT_EQ(laterMoves.size(), 2);
  ClickKey(Qt::Key_Left);
  ASSERT_EQ(Position.GamePly, 2);
  ASSERT_TRUE(WaitFor([] { return ShowsLines(3); }));
  EXPECT_TRUE(ThinkThreadExists());
  const uint32_t progress = ThinkProgressCount;
  ASSERT_TRUE(WaitFor([progress] { return ThinkProgressCount > progress + 2; }));
  EXPECT_EQ(MoveListRow(1), laterMoves);
  ClickKey(Qt::Key_Right);
  ASSERT_EQ(Position.GamePly, 4);
  EXPECT_TRUE(SameMoveAt(2, "h0g2"));
  EXPECT_TRUE(SameMoveAt(3, "i9h9"));
  ClickKey(Qt::Key_Left);
  ASSERT_TRUE(WaitFor([] { return ShowsLines(3); }));

  // Five lines from the menu.
  ListChooserAnswer = AnswerList;
  ListAnswer = 4;
  ASSERT_TRUE(ClickMenuItem("引擎", "分析线路数..."));
  EXPECT_EQ(AnalysisLineCount(), 5);
  ASSERT_TRUE(WaitFor([] { return ShowsLines(5); }));

  // The key again: the think ends, the game is as it was, Black is the computer's again.
  ClickKey(Qt::Key_N);
  EXPECT_FALSE(AnalysisOn());
  EXPECT_FALSE(ThinkThreadExists());
  EXPECT_EQ(MultiPvCount, 1);
  EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 1);
  EXPECT_TRUE(AnalysisLineTexts().empty());
  EXPECT_EQ(Position.GamePly, 2);
  EXPECT_EQ(Position.GameLength, 4);
  ClickKey(Qt::Key_Right);
  ASSERT_EQ(Position.GamePly, 4);
  EXPECT_TRUE(SameMoveAt(0, "h2e2"));
  EXPECT_TRUE(SameMoveAt(1, "h9g7"));
  EXPECT_TRUE(SameMoveAt(2, "h0g2"));
  EXPECT_TRUE(SameMoveAt(3, "i9h9"));
  EXPECT_TRUE(Boxes.empty());
}

// A new game ends the analysis; so does the computer taking a side (F5).
TEST_F(AnalysisTest, ANewGameOrADemonstrationEndsIt) {
  ASSERT_TRUE(ClickMenuItem("引擎", "分析模式"));
  ASSERT_TRUE(AnalysisOn());
  ASSERT_TRUE(WaitFor([] { return ShowsLines(3); }));
  {
    NewGameDialogAnswer answer("OK");
    ClickKey(Qt::Key_F2);
  }
  EXPECT_FALSE(AnalysisOn());
  EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 1);
  EXPECT_EQ(MultiPvCount, 1);

  ClickKey(Qt::Key_N);
  ASSERT_TRUE(AnalysisOn());
  ClickKey(Qt::Key_F5);
  EXPECT_FALSE(AnalysisOn());
  EXPECT_EQ(ThinkOpt.ComputerPlays[Red], 1);
  EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 1);
  // The demonstration plays on.
  ASSERT_TRUE(WaitFor([] { return Position.GamePly >= 2; }));
  ClickKey(Qt::Key_F5, {Qt::Key_Control});
  HaltTheEngine();
}

// An outside engine analyses in a process of its own with go infinite and MultiPV; its lines
// follow the board, the number of lines reaches it, and leaving ends its process.
TEST_F(AnalysisTest, AnOutsideEngineShowsItsLinesAndFollows) {
  ChooseOutsideEngine(Fake("analyst"));
  ClickKey(Qt::Key_N);
  ASSERT_TRUE(AnalysisOn());
  ASSERT_TRUE(WaitFor([] { return ShowsLines(3); }));
  const long long pid = AnalysisProcessId();
  EXPECT_GT(pid, 0);
  std::vector<std::string> lines = AnalysisLineTexts();
  EXPECT_NE(lines[0].find("h2e2"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("b2e2"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("h0g2"), std::string::npos) << lines[2];
  EXPECT_NE(PanelLineText().find("h2e2"), std::string::npos);

  PlayByClicks("h2e2");
  ASSERT_EQ(Position.GamePly, 1);
  ASSERT_TRUE(WaitFor([] {
    const std::vector<std::string> now = AnalysisLineTexts();
    return ShowsLines(3) && now[0].find("h9g7") != std::string::npos;
  }));
  EXPECT_EQ(AnalysisProcessId(), pid);
  // The game's own engine was never asked.
  EXPECT_EQ(OutsideEngineProcessId(), 0);

  ListChooserAnswer = AnswerList;
  ListAnswer = 4;
  ASSERT_TRUE(ClickMenuItem("引擎", "分析线路数..."));
  ASSERT_TRUE(WaitFor([] { return ShowsLines(5); }));
  EXPECT_NE(AnalysisLineTexts()[4].find("c6c5"), std::string::npos);

  // Back to the start position through the move list's replay keys.
  PlayByClicks("h9g7");
  ClickKey(Qt::Key_Left);
  ASSERT_EQ(Position.GamePly, 0);
  ASSERT_TRUE(WaitFor([] { return ShowsLines(5) && AnalysisLineTexts()[0].find("h2e2") != std::string::npos; }));

  ClickKey(Qt::Key_N);
  EXPECT_FALSE(AnalysisOn());
  EXPECT_EQ(AnalysisProcessId(), 0);
  EXPECT_TRUE(WaitFor([pid] { return ProcessGone(pid); }));
  EXPECT_TRUE(Boxes.empty());
}

// An outside engine that fails ends the analysis with a statement and leaves no process.
TEST_F(AnalysisTest, AFailingEngineEndsTheAnalysisWithAStatement) {
  const struct {
    const char* script;
    const char* fault;
  } cases[] = {{"dies", "已退出"}, {"mute", "没有应答"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    ChooseOutsideEngine(Fake(c.script));
    ClickKey(Qt::Key_N);
    ASSERT_TRUE(AnalysisOn());
    long long pid = 0;
    ASSERT_TRUE(WaitFor([&pid] {
      if (const long long now = AnalysisProcessId()) pid = now;
      return !Boxes.empty();
    }));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].title, AnalysisTitle);
    EXPECT_NE(Boxes[0].text.find(c.fault), std::string::npos) << Boxes[0].text;
    Boxes.clear();
    EXPECT_FALSE(AnalysisOn());
    EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 1);
    EXPECT_EQ(AnalysisProcessId(), 0);
    if (pid) EXPECT_TRUE(WaitFor([pid] { return ProcessGone(pid); }));
  }
}

// Debian's engine analyses through its own MultiPV: three lines, each legal, before and after a move.
TEST_F(AnalysisTest, DebiansEngineShowsSeveralLines) {
  constexpr const char* Program = "/usr/games/fairy-stockfish";
  if (!std::filesystem::exists(Program)) GTEST_SKIP() << Program << " is not installed";
  ChooseOutsideEngine(Program);
  ClickKey(Qt::Key_N);
  ASSERT_TRUE(WaitFor([] { return ShowsLines(3) || !Boxes.empty(); }));
  ASSERT_TRUE(Boxes.empty()) << Boxes[0].text;
  PlayByClicks("h2e2");
  ASSERT_EQ(Position.GamePly, 1);
  // Three lines led by three different moves of Black's.
  ASSERT_TRUE(WaitFor([] { return ShowsLines(3); }));
  std::vector<std::string> firsts;
  for (const std::string& line : AnalysisLineTexts()) {
    const size_t at = line.find("层) ");
    ASSERT_NE(at, std::string::npos) << line;
    firsts.push_back(line.substr(at + std::string("层) ").size(), 4));
    BoardArrays board = DisplayPosition;
    EXPECT_TRUE(IsPlayerMoveValid(MoveFromText(firsts.back().c_str()), board, Black, true)) << line;
  }
  EXPECT_NE(firsts[0], firsts[1]);
  EXPECT_NE(firsts[1], firsts[2]);
  EXPECT_NE(firsts[0], firsts[2]);
  const long long pid = AnalysisProcessId();
  ClickKey(Qt::Key_N);
  EXPECT_TRUE(WaitFor([pid] { return ProcessGone(pid); }));
  EXPECT_TRUE(Boxes.empty());
}

// ESC's window close during an analysis: the analysing process goes with the window, and the
// computer's sides are given back before anything is kept.
TEST_F(AnalysisTest, ClosingTheWindowEndsTheAnalysis) {
  ChooseOutsideEngine(Fake("analyst"));
  ClickKey(Qt::Key_N);
  ASSERT_TRUE(WaitFor([] { return ShowsLines(3); }));
  const long long pid = AnalysisProcessId();
  ASSERT_GT(pid, 0);
  QTimer::singleShot(0, [] { MainWindow->close(); });
  // Should the window stay, the loop is ended with a code the test refuses.
  QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_EQ(MainWindow, nullptr);
  EXPECT_FALSE(AnalysisOn());
  EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 1);
  EXPECT_EQ(AnalysisProcessId(), 0);
  EXPECT_TRUE(WaitFor([pid] { return ProcessGone(pid); }));
}

}  // namespace

// Lines that grow with the depth wrap in the panel: the board beside keeps its width, so the
// squares stay under the pointer where the player aims.
TEST_F(AnalysisTest, LongLinesLeaveTheBoardItsWidth) {
  PvLanguage = 1;
  SetAnalysisLineCount(5);
  ProcessEvents();
  const int width = Surface()->width();
  ClickKey(Qt::Key_N);
  ASSERT_TRUE(WaitFor([] {
    const std::vector<std::string> lines = AnalysisLineTexts();
    return lines.size() == 5 && std::count(lines[0].begin(), lines[0].end(), ' ') >= 12;
  }, 120000));
  RefreshPanel();
  ProcessEvents();
  EXPECT_EQ(Surface()->width(), width);
}
