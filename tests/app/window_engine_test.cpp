// An outside engine on the computer's side, played against with the mouse: its moves reach the
// board, its faults end the game with a statement and leave no process behind, K makes it move,
// and the answer of a think the game has left behind is never played.
#include <signal.h>

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "app/game_clock.h"
#include "app/app_options.h"
#include "app/engine_menu.h"
#include "app/game_flow.h"
#include "app/main_window.h"
#include "app/outside_engine.h"
#include "app/shell_state.h"
#include "platform/main_frame.h"
#include "record/game_record.h"
#include "record/score_scale.h"
#include "render/board_geometry.h"
#include "rules/movegen.h"
#include "platform/list_chooser.h"
#include "rules/position.h"
#include "search/think_options.h"
#include "window_fixture.h"

namespace {

std::string FileTextOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Fake(const std::string& script) { return std::string(FAKE_ENGINE) + " " + script; }

class OutsideEngineTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Boxes.clear();
    BoxAnswer = true;
    ThinkOpt.UsePondering = 0;
  }
  void TearDown() override {
    HaltTheEngine();
    ChooseSideEngine(Red, std::nullopt);
    ChooseSideEngine(Black, std::nullopt);
    ChooseOutsideEngine("");
    SetTimeControl(120000, 2000);
    NewGamePosition();
    RefreshDisplayPosition();
    ThinkOpt.ComputerPlays[Red] = 0;
    ThinkOpt.ComputerPlays[Black] = 1;
    Boxes.clear();
    WindowTest::TearDown();
  }

  // A new game with the engine on Black's side.
  static void NewGameAgainst(const std::string& command, int32_t initMs = 120000) {
    HaltTheEngine();
    ChooseOutsideEngine(command);
    SetTimeControl(initMs, 0);
    NewGamePosition();
    RefreshDisplayPosition();
    ThinkOpt.ComputerPlays[Red] = 0;
    ThinkOpt.ComputerPlays[Black] = 1;
    StartClock();
  }
};

TEST_F(OutsideEngineTest, TheEnginesMovesReachTheBoardOverEitherProtocol) {
  for (const char* script : {"uci", "ucci"}) {
    SCOPED_TRACE(script);
    NewGameAgainst(Fake(script));
    const uint32_t reports = ThinkProgressCount;
    PlayByClicks("h2e2");
    ASSERT_TRUE(WaitFor([] { return Position.GamePly == 2; }));
    EXPECT_TRUE(SameMoveAt(1, "h9g7"));
    EXPECT_EQ(DisplayPosition.SideToMove, Red);
    // Its report came through the overlay's path, its score (25 centipawns) in this program's unit.
    EXPECT_GT(ThinkProgressCount, reports);
    EXPECT_EQ(LastEngineScore, 7);
    const int64_t pid = OutsideEngineProcessId();
    EXPECT_GT(pid, 0);

    // The second think gets the whole game: the engine answers by the number of moves it was sent.
    PlayByClicks("h0g2");
    ASSERT_TRUE(WaitFor([] { return Position.GamePly == 4; }));
    EXPECT_TRUE(SameMoveAt(3, "i9h9"));
    EXPECT_EQ(OutsideEngineProcessId(), pid);
    EXPECT_TRUE(Boxes.empty());

    // Another engine: this one goes.
    ChooseOutsideEngine("");
    EXPECT_EQ(OutsideEngineProcessId(), 0);
    EXPECT_TRUE(WaitFor([pid] { return ProcessGone(pid); }));
  }
}

TEST_F(OutsideEngineTest, AFaultEndsTheGameWithAStatementAndTheProcess) {
  struct Case {
    std::string command;
    const char* name;   // how the statement names the engine
    const char* fault;  // what it says went wrong
  };
  const Case cases[] = {
      {Fake("illegal"), "Fake illegal", "不合规则"},
      {Fake("dies"), "Fake dies", "已退出"},
      {Fake("silent"), "Fake silent", "超时"},
      {Fake("mute"), "fake_engine mute", "没有应答"},
      {"/nonexistent/engine --x", "/nonexistent/engine --x", "无法启动"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // A short clock: a silent engine is given up once its time and the grace are gone.
    NewGameAgainst(c.command, 1000);
    PlayByClicks("h2e2");
    int64_t pid = 0;
    ASSERT_TRUE(WaitFor([&] {
      if (const int64_t now = OutsideEngineProcessId()) pid = now;
      return !Boxes.empty();
    }));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].title, "外部引擎");
    EXPECT_NE(Boxes[0].text.find(c.name), std::string::npos) << Boxes[0].text;
    EXPECT_NE(Boxes[0].text.find(c.fault), std::string::npos) << Boxes[0].text;
    EXPECT_NE(Boxes[0].text.find("电脑不再走黑方"), std::string::npos) << Boxes[0].text;
    Boxes.clear();
    // Nothing was played for the engine, the computer has let go of Black, no process is left.
    EXPECT_EQ(Position.GamePly, 1);
    EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 0);
    EXPECT_FALSE(OutsideThinking());
    EXPECT_EQ(OutsideEngineProcessId(), 0);
    if (pid) EXPECT_TRUE(WaitFor([pid] { return ProcessGone(pid); }));
    // The game goes on with the player on both sides.
    PlayByClicks("h9g7");
    EXPECT_EQ(Position.GamePly, 2);
    EXPECT_TRUE(Boxes.empty());
  }
}

TEST_F(OutsideEngineTest, KMakesTheEngineMoveNow) {
  NewGameAgainst(Fake("waits"));
  const uint32_t reports = ThinkProgressCount;
  PlayByClicks("h2e2");
  // It thinks until told: its line is shown, and K plays its move.
  ASSERT_TRUE(WaitFor([reports] { return ThinkProgressCount > reports; }));
  EXPECT_TRUE(ThinkHasMove());
  EXPECT_EQ(Position.GamePly, 1);
  ClickKey(Qt::Key_K);
  ASSERT_TRUE(WaitFor([] { return Position.GamePly == 2; }));
  EXPECT_TRUE(SameMoveAt(1, "h9g7"));
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(OutsideEngineTest, TheAnswerOfAHaltedThinkIsNeverPlayed) {
  NewGameAgainst(Fake("waits"));
  uint32_t reports = ThinkProgressCount;
  PlayByClicks("h2e2");
  ASSERT_TRUE(WaitFor([&reports] { return ThinkProgressCount > reports; }));
  // The game changes under the think: a new game with the engine on Red. The halted think
  // answers Black's move at the stop; played now it would be Red's and refused as illegal.
  HaltTheEngine();
  NewGamePosition();
  RefreshDisplayPosition();
  ThinkOpt.ComputerPlays[Red] = 1;
  ThinkOpt.ComputerPlays[Black] = 0;
  reports = ThinkProgressCount;
  ResumeGame();
  ASSERT_TRUE(WaitFor([&reports] { return ThinkProgressCount > reports; }));
  ClickKey(Qt::Key_K);
  ASSERT_TRUE(WaitFor([] { return Position.GamePly == 1; }));
  EXPECT_TRUE(SameMoveAt(0, "h2e2"));
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(OutsideEngineTest, AResigningEngineGoesThroughTheResignation) {
  NewGameAgainst(Fake("resigns"));
  PlayByClicks("h2e2");
  ASSERT_TRUE(WaitFor([] { return !Boxes.empty(); }));
  EXPECT_EQ(Boxes[0].text, "黑方认输");
  EXPECT_EQ(Position.GamePly, 1);  // its move is not played
  EXPECT_EQ(OutsideEngineProcessId(), 0);
}

// Pondering on: the engine ponders (go ponder) on the reply it expects. The player's move that
// it expected is answered by ponderhit without a new think; another move stops the ponder,
// whose stale answer is never played, and a fresh go answers it.
TEST_F(OutsideEngineTest, ThePonderingEngineHitsOrThinksAfresh) {
  const std::string log = DataFolderPath() + "/fake_engine.log";
  std::filesystem::remove(log);
  qputenv("FAKE_ENGINE_LOG", QByteArray::fromStdString(log));
  auto sent = [&log] { return FileTextOf(log); };
  auto count = [](const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  };
  ThinkOpt.UsePondering = 1;
  NewGameAgainst(Fake("ponders"));
  PlayByClicks("h2e2");
  ASSERT_TRUE(WaitFor([] { return Position.GamePly == 2; }));
  EXPECT_TRUE(SameMoveAt(1, "h9g7"));
  // It ponders on h0g2 (written with ranks from 1), the game's position unchanged.
  ASSERT_TRUE(WaitFor([&] { return count(sent(), "go ponder") == 1; }));
  EXPECT_NE(sent().find("setoption name Ponder value true"), std::string::npos);
  EXPECT_NE(sent().find("moves h3e3 h10g8 h1g3\ngo ponder"), std::string::npos) << sent();
  EXPECT_EQ(Position.GamePly, 2);
  EXPECT_EQ(PonderMovePlayed, 0);

  // The expected move: ponderhit, no new think, its answer played.
  const uint32_t thinks = ThinksStarted();
  PlayByClicks("h0g2");
  ASSERT_TRUE(WaitFor([] { return Position.GamePly == 4 || !Boxes.empty(); }));
  ASSERT_TRUE(Boxes.empty()) << Boxes[0].text;
  EXPECT_TRUE(SameMoveAt(3, "i9h9"));
  EXPECT_EQ(count(sent(), "ponderhit"), 1u);
  EXPECT_EQ(count(sent(), "stop"), 0u) << sent();
  // Counted: the next ponder think only.
  ASSERT_TRUE(WaitFor([&] { return count(sent(), "go ponder") == 2; }));
  EXPECT_EQ(ThinksStarted(), thinks + 1);

  // Another move: stop, the stale a6a5 dropped, a fresh go answers.
  PlayByClicks("b0c2");
  ASSERT_TRUE(WaitFor([] { return Position.GamePly == 6 || !Boxes.empty(); }));
  ASSERT_TRUE(Boxes.empty()) << Boxes[0].text;
  EXPECT_TRUE(SameMoveAt(5, "b9c7"));
  EXPECT_EQ(count(sent(), "stop"), 1u);
  EXPECT_EQ(count(sent(), "ponderhit"), 1u);
  EXPECT_EQ(DisplayPosition.SideToMove, Red);
  EXPECT_TRUE(SameMoveAt(4, "b0c2"));

  // Pondering off: no more go ponder.
  HaltTheEngine();
  ThinkOpt.UsePondering = 0;
  const size_t ponders = count(sent(), "go ponder");
  PlayByClicks("c3c4");
  ASSERT_TRUE(WaitFor([] { return Position.GamePly == 8 || !Boxes.empty(); }));
  EXPECT_EQ(count(sent(), "go ponder"), ponders);
  qunsetenv("FAKE_ENGINE_LOG");
}

// The window goes, and the engine's process with it.
TEST_F(OutsideEngineTest, ClosingTheWindowEndsTheEngine) {
  NewGameAgainst(Fake("waits"));
  const uint32_t reports = ThinkProgressCount;
  PlayByClicks("h2e2");
  ASSERT_TRUE(WaitFor([reports] { return ThinkProgressCount > reports; }));
  const int64_t pid = OutsideEngineProcessId();
  ASSERT_GT(pid, 0);
  QTimer::singleShot(0, [] { MainWindow->close(); });
  // Should the window stay, the loop is ended with a code the test refuses.
  QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_EQ(MainWindow, nullptr);
  EXPECT_EQ(OutsideEngineProcessId(), 0);
  EXPECT_TRUE(WaitFor([pid] { return ProcessGone(pid); }));
}

// SHIFT+K after the engine's move: UCCI's draw beside it takes the offer, without it the score decides.
TEST_F(OutsideEngineTest, TheEnginesDrawFlagTakesThePlayersOffer) {
  struct Case {
    const char* script;
    const char* answer;
  };
  const Case cases[] = {{"draws", "计算机同意和棋"}, {"ucci", "计算机不同意和棋."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    NewGameAgainst(Fake(c.script));
    PlayByClicks("h2e2");
    ASSERT_TRUE(WaitFor([] { return Position.GamePly == 2; }));
    BoxAnswer = false;  // the agreement's question is answered No: the game stays
    ClickKey(Qt::Key_K, {Qt::Key_Shift});
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes[0].text, c.answer);
    EXPECT_EQ(Position.GamePly, 2);
    Boxes.clear();
    BoxAnswer = true;
  }
}

TEST_F(OutsideEngineTest, DebiansEnginePlaysLegalMoves) {
  constexpr const char* Program = "/usr/games/fairy-stockfish";
  if (!std::filesystem::exists(Program)) GTEST_SKIP() << Program << " is not installed";
  // Without and with pondering (go ponder, then ponderhit or stop and a fresh go).
  for (const uint8_t pondering : {0, 1}) {
    SCOPED_TRACE(pondering ? "pondering" : "not pondering");
    ThinkOpt.UsePondering = pondering;
    // Short thinks: a minute for the game, so each answer comes in a second or two.
    NewGameAgainst(Program, 60000);
    for (const char* move : {"h2e2", "h0g2", "i0h0"}) {
      const int before = Position.GamePly;
      BoardArrays board = DisplayPosition;
      const MoveSlot slot = MoveFromText(move);
      if (!IsPlayerMoveValid(slot, board, Red, true)) break;  // its replies blocked this move
      PlayByClicks(move);
      ASSERT_EQ(Position.GamePly, before + 1) << move;
      ASSERT_TRUE(WaitFor([before] { return Position.GamePly == before + 2 || !Boxes.empty(); }));
      ASSERT_TRUE(Boxes.empty()) << Boxes[0].text;
      EXPECT_EQ(DisplayPosition.SideToMove, Red);
    }
    EXPECT_GE(Position.GamePly, 2);
    HaltTheEngine();
  }
}

TEST(AppOptionsTest, EngineTakesItsCommandLineAsOneValue) {
  struct Case {
    std::vector<std::string> args;
    bool parsed;
    const char* engine;
  };
  const Case cases[] = {
      {{"--engine", "/usr/games/eng --threads 2"}, true, "/usr/games/eng --threads 2"},
      {{"--data-dir", "d", "--engine", "e"}, true, "e"},
      {{"--engine"}, false, ""},
      {{"--engine", ""}, false, ""},
  };
  for (const Case& c : cases) {
    AppOptions options;
    std::string error;
    EXPECT_EQ(ParseAppOptions(c.args, options, error), c.parsed) << c.args[0];
    EXPECT_EQ(options.engine, c.engine);
    if (!c.parsed) EXPECT_EQ(error, "--engine needs a value");
  }
}

// What the overlay is given from an engine's info line: its depth, its score in this program's
// unit (a pawn is 30, not 100), mates as mate distances, and its line only while it is legal.
TEST_F(OutsideEngineTest, TheReportConvertsScoresAndKeepsOnlyTheLegalLine) {
  struct Case {
    bool mate;
    int score;
    int32_t expected;
  };
  const Case cases[] = {
      {false, 100, 30},     {false, -250, -75},           {false, 0, 0},
      {true, 1, MateValue - 1}, {true, -2, -(MateValue - 4)}, {false, 100000000, WinValue - 1},
      {false, -100000000, -(WinValue - 1)},
  };
  NewGamePosition();
  RefreshDisplayPosition();
  for (const Case& c : cases) {
    EngineReport in;
    in.depth = 7;
    in.hasScore = true;
    in.mate = c.mate;
    in.score = c.score;
    const ThinkReport out = ThinkReportOf(in, DisplayPosition);
    EXPECT_EQ(out.rootScore, c.expected) << c.score << (c.mate ? " mate" : " cp");
    EXPECT_EQ(out.shownDepth, 7);
  }
  EngineReport line;
  for (const char* move : {"h2e2", "h9g7", "e0e4", "h0g2"}) line.pv.push_back(MoveFromText(move));
  const ThinkReport out = ThinkReportOf(line, DisplayPosition);
  ASSERT_EQ(out.pv.count, 2u);  // the king's leap ends it
  EXPECT_EQ(out.bestMove & 0xFFFF, MoveFromText("h2e2") & 0xFFFF);
  EXPECT_EQ(out.pv.moves[1] & 0xFFFF, MoveFromText("h9g7") & 0xFFFF);
  line.pv.insert(line.pv.begin(), MoveFromText("h9g7"));  // Black's move with Red to move
  EXPECT_EQ(ThinkReportOf(line, DisplayPosition).pv.count, 0u);
}

// While it lives, the line of an input box that opens is typed and accepted.
class InputBoxAnswer {
 public:
  explicit InputBoxAnswer(const QString& text) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [text] {
      auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (!box) return;
      box->setTextValue(text);
      box->accept();
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

std::string FileText(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int ListAnswer = -1;
std::vector<std::string> ListShown;
int AnswerList(const std::vector<std::string>& items) {
  ListShown = items;
  return ListAnswer;
}

TEST_F(OutsideEngineTest, TheEnginesMenuKeepsTheListAndTheChoice) {
  std::filesystem::remove(EngineListFileName);
  const std::string uci = Fake("uci");
  {
    FileDialogAnswer program(FAKE_ENGINE);
    InputBoxAnswer args("uci");
    ASSERT_TRUE(ClickMenuItem("引擎", "添加引擎..."));
  }
  // The engine just added plays Black from here on.
  EXPECT_EQ(OutsideEngineCommand(), uci);
  EXPECT_EQ(FileText(EngineListFileName),
            std::string("jadeboard engines 1\nengine ") + FAKE_ENGINE + "\nargs uci\nchosen 1\n");
  NewGameAgainst(OutsideEngineCommand());
  PlayByClicks("h2e2");
  ASSERT_TRUE(WaitFor([] { return Position.GamePly == 2; }));
  EXPECT_TRUE(SameMoveAt(1, "h9g7"));

  // The choice: the built-in engine first, then the list; the running engine goes.
  const int64_t pid = OutsideEngineProcessId();
  ListChooserAnswer = AnswerList;
  ListAnswer = 0;
  ASSERT_TRUE(ClickMenuItem("引擎", "选择引擎..."));
  EXPECT_EQ(ListShown, (std::vector<std::string>{BuiltInEngineName, uci}));
  EXPECT_FALSE(OutsideEngineChosen());
  EXPECT_TRUE(WaitFor([pid] { return ProcessGone(pid); }));
  EXPECT_FALSE(LoadEngineList().chosen);
  ListAnswer = 1;
  ASSERT_TRUE(ClickMenuItem("引擎", "选择引擎..."));
  EXPECT_EQ(OutsideEngineCommand(), uci);

  // Start-up reads the choice back; a damaged file leaves the built-in engine.
  ChooseOutsideEngine("");
  LoadEngineChoice();
  EXPECT_EQ(OutsideEngineCommand(), uci);
  const std::string kept = FileText(EngineListFileName);
  std::ofstream(EngineListFileName, std::ios::binary) << "jadeboard engines 1\nengine /x\nchosen 7\n";
  LoadEngineChoice();
  EXPECT_FALSE(OutsideEngineChosen());
  std::ofstream(EngineListFileName, std::ios::binary) << kept;

  // Removing the chosen engine gives its side back to the built-in engine.
  LoadEngineChoice();
  ListAnswer = 0;
  ASSERT_TRUE(ClickMenuItem("引擎", "删除引擎..."));
  EXPECT_EQ(ListShown, (std::vector<std::string>{uci}));
  EXPECT_FALSE(OutsideEngineChosen());
  EXPECT_EQ(FileText(EngineListFileName), "jadeboard engines 1\nchosen 0\n");
  ListChooserAnswer = nullptr;
  std::filesystem::remove(EngineListFileName);
}

// F5 with a different engine on each side, chosen in the Engines menu: the scripted engine on
// Red against the built-in one, then against another outside engine (two processes at once).
// The scripted Red runs out of moves after three: its fault ends the game and every process.
TEST_F(OutsideEngineTest, TheDemonstrationPitsOneEngineAgainstAnother) {
  std::ofstream(EngineListFileName, std::ios::binary)
      << "jadeboard engines 1\nengine " << FAKE_ENGINE << "\nargs uci\nengine " << FAKE_ENGINE << "\nargs ucci\nchosen 0\n";
  ListChooserAnswer = AnswerList;
  struct Case {
    const char* name;
    int blackChoice;  // in the menu's list: 1 the built-in engine, 3 the second listed engine
    bool blackScripted;
  };
  for (const Case c : {Case{"AgainstOurs", 1, false}, Case{"AgainstAnother", 3, true}}) {
    SCOPED_TRACE(c.name);
    NewGameAgainst("", 20000);
    ListAnswer = 2;
    ASSERT_TRUE(ClickMenuItem("引擎", "红方引擎..."));
    EXPECT_EQ(ListShown.at(0), FollowChosenEngine);
    ListAnswer = c.blackChoice;
    ASSERT_TRUE(ClickMenuItem("引擎", "黑方引擎..."));
    EXPECT_EQ(OutsideEngineFor(Red), Fake("uci"));
    EXPECT_EQ(OutsideEngineFor(Black), c.blackScripted ? Fake("ucci") : "");

    ClickKey(Qt::Key_F5);
    int64_t pids[2] = {0, 0};
    ASSERT_TRUE(WaitFor([&pids] {
      for (int side : {Red, Black})
        if (const int64_t pid = OutsideEngineProcessIdFor(side)) pids[side] = pid;
      return !Boxes.empty();
    }, 60000));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].title, "外部引擎");
    EXPECT_NE(Boxes[0].text.find("Fake uci"), std::string::npos) << Boxes[0].text;
    EXPECT_NE(Boxes[0].text.find("电脑不再走红黑方"), std::string::npos) << Boxes[0].text;
    Boxes.clear();
    ASSERT_GE(Position.GamePly, 4);
    EXPECT_TRUE(SameMoveAt(0, "h2e2"));
    EXPECT_TRUE(SameMoveAt(2, "h0g2"));
    if (c.blackScripted) {
      ASSERT_EQ(Position.GamePly, 6);
      EXPECT_TRUE(SameMoveAt(1, "h9g7"));
      EXPECT_TRUE(SameMoveAt(3, "i9h9"));
      EXPECT_TRUE(SameMoveAt(5, "b9c7"));
      EXPECT_GT(pids[Black], 0);
      EXPECT_NE(pids[Black], pids[Red]);
    } else {
      EXPECT_EQ(pids[Black], 0);
    }
    EXPECT_EQ(ThinkOpt.ComputerPlays[Red], 0);
    EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 0);
    for (int side : {Red, Black}) {
      EXPECT_EQ(OutsideEngineProcessIdFor(side), 0);
      const int64_t pid = pids[side];
      if (pid) EXPECT_TRUE(WaitFor([pid] { return ProcessGone(pid); }));
    }
  }
  ListChooserAnswer = nullptr;
  std::filesystem::remove(EngineListFileName);
}

}  // namespace
