// The evaluation keys, the speed test, the diagnostic move lists, the help box, the menu and
// the New Game dialog, used as a user does: real keys, files chosen in the file dialog.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_clock.h"
#include "app/game_flow.h"
#include "app/main_window.h"
#include "app/shell_state.h"
#include "app/text_windows.h"
#include "audio/sound.h"
#include "eval/core_setup.h"
#include "eval/eval_params.h"
#include "eval/evaluate.h"
#include "platform/console_window.h"
#include "platform/desktop.h"
#include "platform/main_frame.h"
#include "platform/think_details_dialog.h"
#include "record/game_record.h"
#include "render/board_geometry.h"
#include "render/scene.h"
#include "render/view_state.h"
#include "rules/attack.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "search/think_options.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string MoveText(uint32_t move) {
  char text[8];
  MoveToText(move, text);
  return text;
}

// Every move the full generator gives side, kept when keep says so, as coordinate texts.
template <typename Keep>
std::set<std::string> GeneratedMoves(int side, Keep keep) {
  MoveSlot moves[MaxSideMoves];
  const int n = GenerateAllMoves(side, moves);
  std::set<std::string> kept;
  for (int i = 0; i < n; ++i)
    if (keep(moves[i])) kept.insert(MoveText(moves[i]));
  return kept;
}

// The moves listed under each heading of a diagnostic box ("%d %s" lines).
std::set<std::string> ListedUnder(const std::string& box, const std::string& heading) {
  std::set<std::string> moves;
  bool inside = false;
  for (const std::string& line : Lines(box)) {
    if (line.find("应招:") != std::string::npos) {
      inside = line == heading;
      continue;
    }
    if (inside) moves.insert(line.substr(line.find(' ') + 1));
  }
  return moves;
}

void SetBoard(const char* fen) {
  SetPositionFromFen(fen, false);
  RefreshDisplayPosition();
}

class CommandTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ThinkOptToBytes(options_);
    ThinkOpt.ComputerPlays[0] = ThinkOpt.ComputerPlays[1] = 0;
    ThinkOpt.UsePondering = 0;
    folder_ = fs::temp_directory_path() / ("jb_commands_" + std::to_string(getpid()));
    fs::create_directories(folder_);
    BoxAnswer = false;
  }
  void TearDown() override {
    HaltTheEngine();
    ThinkOptFromBytes(options_);
    BoxAnswer = false;
    std::error_code error;
    fs::remove_all(folder_, error);
    WindowTest::TearDown();
  }
  fs::path folder_;
  uint8_t options_[ThinkOptSize];
};

// ---- Evaluation keys ----

class EvalKeyTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    script_ = ReadText("PosVal.txt");
    ASSERT_FALSE(script_.empty());
  }
  void TearDown() override {
    ASSERT_TRUE(ReplaceEvalScriptText(script_));
    BuildMoveTablesFromEval();
    RecomputeRecordValues();
    CommandTest::TearDown();
  }
  void LoadWithE(const fs::path& path) {
    FileDialogAnswer answer(path.string());
    ClickKey(Qt::Key_E);
  }
  // What the three table boxes show: every parameter.
  static std::string Parameters() {
    std::string text;
    for (int k = 0; k < 7; ++k) text += PieceTableBox(k).text;
    return text + ControlTableBox().text + SpecialValuesBox().text;
  }
  // The script with the base value of piece kind `kind` raised by `raise`.
  std::string WithBaseValueRaised(int kind, int raise) const {
    const std::regex header(R"(^([A-Za-z]+) (-?\d+) (-?\d+)\s*$)");
    std::string out;
    int seen = 0;
    for (const std::string& line : Lines(script_)) {
      std::smatch m;
      if (seen <= kind && std::regex_match(line, m, header) && seen++ == kind)
        out += m[1].str() + " " + std::to_string(std::stoi(m[2]) + raise) + " " + m[3].str() + "\n";
      else
        out += line + "\n";
    }
    return out;
  }
  std::string script_;
};

// A script that does not read whole is refused with a box; nothing in memory changes.
TEST_F(EvalKeyTest, AHostileScriptIsRefusedAndTheEvaluationStaysAsItWas) {
  const std::string truncated = script_.substr(0, script_.size() / 2);
  std::string badCheck = script_;
  badCheck.replace(badCheck.rfind("777"), 3, "778");
  std::string shifted = script_;
  shifted.replace(shifted.find('\n'), 0, " extra");  // one token too many in the first line
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"truncated.txt", truncated, "评价脚本读取错误!"},
      {"check.txt", badCheck, "评价脚本读取错误!"},
      {"shifted.txt", shifted, "评价脚本读取错误!"},
      {"empty.txt", "", "评价脚本读取错误!"},
      {"binary.txt", std::string("\x00\xff\x13 7 7 7\x80", 10), "评价脚本读取错误!"},
      {"huge.txt", WithBaseValueRaised(4, 100000), nullptr},  // a rook beyond the bounds
  };
  SetBoard("3akab2/9/2n1b1n2/p1p1c1p1p/9/9/P1P1P1P1P/2N1B1N2/4C4/2BAKA3 w");
  const std::string before = Parameters();
  const int32_t value = Position.CurrentRecord->value;
  int units = 0;
  ComputeGamePhase();
  const int eval = Evaluate(-MateValue, MateValue, units);
  for (const Case& c : cases) {
    WriteText(folder_ / c.name, c.text);
    LoadWithE(folder_ / c.name);
    ASSERT_EQ(Boxes.size(), 1u) << c.name;
    EXPECT_EQ(Boxes[0].title, "评价脚本读取错误") << c.name;
    if (c.message) EXPECT_EQ(Boxes[0].text, c.message) << c.name;
    Boxes.clear();
    EXPECT_EQ(Parameters(), before) << c.name;
    EXPECT_EQ(Position.CurrentRecord->value, value) << c.name;
    ComputeGamePhase();
    EXPECT_EQ(Evaluate(-MateValue, MateValue, units), eval) << c.name;
  }
  // A path that names no file at all.
  LoadWithE(folder_ / "missing.txt");
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Parameters(), before);
}

// After another script the values the game carries are those of the new tables, at every ply.
TEST_F(EvalKeyTest, ANewScriptRevaluesEveryRecordOfTheGame) {
  ClickKey(Qt::Key_0);  // the player plays both sides
  for (const char* text : {"h2h9", "i9h9", "b2e2"}) {  // a cannon takes a knight and is taken
    const MoveSlot move = MoveFromText(text);
    ClickMouse(ProjectPoint(SquareToBoardPoint(MoveFrom(move))));
    ClickMouse(ProjectPoint(SquareToBoardPoint(MoveTo(move))));
  }
  ASSERT_EQ(Position.GamePly, 3);
  ClickKey(Qt::Key_Left);  // the values beyond the current ply are revalued too
  ASSERT_EQ(Position.GamePly, 1);
  const int32_t oldValue = Position.MoveStack()[3].value;

  WriteText(folder_ / "knights.txt", WithBaseValueRaised(3, 100));
  LoadWithE(folder_ / "knights.txt");
  EXPECT_TRUE(Boxes.empty()) << Boxes[0].text;
  EXPECT_EQ(EvalParams.PieceBaseValue[3], EvalParams.PieceBaseValue[10]);

  // The value of ply p counts Red's pieces positive when p is even.
  BoardArrays board = Position;
  while (Position.GamePly > 0) {
    UnmakeMove();
    --Position.GamePly;
  }
  board = Position;
  for (int ply = 0; ply <= 3; ++ply) {
    int32_t expected = 0;
    for (int id = 0; id < 32; ++id)
      if (const int sq = board.PieceSquare[id]; sq != 0)
        expected += (ColourOf(id) == ((ply + 1) & 1) ? 1 : -1) * PieceSquareValue[(id << 8) | sq];
    EXPECT_EQ(Position.MoveStack()[ply].value, expected) << "ply " << ply;
    if (ply < 3) {
      uint32_t move = Position.MoveStack()[ply].move;
      ASSERT_FALSE(MakeMoveOnBoard(&move, board));
    }
  }
  EXPECT_NE(Position.MoveStack()[3].value, oldValue) << "Red is a knight up at ply 3: its worth changed";
  NewGamePosition();
}

TEST_F(EvalKeyTest, ShiftEShowsTheTablesAndCtrlECyclesTheComplexity) {
  ClickKey(Qt::Key_E, {Qt::Key_Shift});
  ASSERT_GE(Boxes.size(), 9u);
  EXPECT_EQ(Boxes[0].title, PieceTableBox(0).caption);
  EXPECT_EQ(Boxes[7].title, ControlTableBox().caption);
  EXPECT_EQ(Boxes.back().title, SpecialValuesBox().caption);
  EXPECT_EQ(KeyDown[Qt::Key_Shift & 0xFF], 0);
  const int complexity = EvalComplexity;
  ClickKey(Qt::Key_E, {Qt::Key_Control});
  EXPECT_EQ(int(EvalComplexity), (complexity + 1) % 3);
  EvalComplexity = complexity;
}

// G: the direct evaluation and the record's value first, then the quiescence search's score,
// which sees the free rook that the direct evaluation does not.
TEST_F(EvalKeyTest, GShowsTheDirectAndTheQuiescenceEvaluation) {
  SetBoard("3k5/9/9/9/4r4/9/9/9/9/4RK3 w");
  ComputeGamePhase();
  int units = 0;
  const int direct = Evaluate(-MateValue, MateValue, units);
  ClickKey(Qt::Key_G);
  ProcessEvents();
  const std::vector<std::string> lines = Lines(ThinkDetails->Text().toStdString());
  ASSERT_GE(lines.size(), 2u) << "the evaluation line, then the think line";
  EXPECT_EQ(lines[0], "side:RED Position eval=" + std::to_string(direct) + "/" +
                          std::to_string(Position.CurrentRecord->value));
  EXPECT_GT(LastEngineScore, direct + EvalParams.PieceBaseValue[4] / 2);
  EXPECT_EQ(Position.GamePly, 0);
  EXPECT_FALSE(ThinkThreadExists()) << "G searches on the window thread";
}

// ---- Game files ----

// F3 with a file that is no game or no playable position: a box, and the game goes on as it was.
TEST_F(CommandTest, AHostileGameFileIsRefusedAndTheGameStaysAsItWas) {
  ClickKey(Qt::Key_0);
  for (const char* text : {"h2e2", "h9g7"}) {
    const MoveSlot move = MoveFromText(text);
    ClickMouse(ProjectPoint(SquareToBoardPoint(MoveFrom(move))));
    ClickMouse(ProjectPoint(SquareToBoardPoint(MoveTo(move))));
  }
  ASSERT_EQ(Position.GamePly, 2);
  const BoardArrays board = DisplayPosition;
  const ZobristKey key = Position.CurrentRecord->key;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"nokings.fen", "9/9/9/9/9/9/9/9/9/9 w"},
      {"facing.fen", "4k4/9/9/9/9/9/9/9/9/4K4 b"},  // the side not to move is in check
      {"tenrooks.fen", "RRRRRRRRR/R3k4/9/9/9/9/9/9/9/4K4 w"},
      {"misplaced.fen", "4k4/9/9/9/9/9/9/9/9/A3K4 w"},  // an advisor outside the palace
      {"rows.fen", "4k4/9/9/9/4K4 w"},
      {"side.fen", "4k4/9/9/9/9/9/9/9/9/3K5 x"},
      {"binary.fen", std::string("\x00\x01\xfe\xff", 4)},
      {"empty.fen", ""},
      {"short.cnd", "not a game"},
  };
  for (const Case& c : cases) {
    WriteText(folder_ / c.name, c.bytes);
    {
      FileDialogAnswer answer((folder_ / c.name).string());
      ClickKey(Qt::Key_F3);
    }
    ASSERT_EQ(Boxes.size(), 1u) << c.name;
    EXPECT_EQ(Boxes[0].text, "文件无法正常打开,请检查路径是否正确!") << c.name;
    EXPECT_EQ(Boxes[0].title, "文件错误");
    Boxes.clear();
    EXPECT_EQ(Position.GamePly, 2) << c.name;
    EXPECT_EQ(Position.GameLength, 2) << c.name;
    EXPECT_EQ(Position.CurrentRecord->key, key) << c.name;
    EXPECT_EQ(std::memcmp(DisplayPosition.Board, board.Board, sizeof board.Board), 0) << c.name;
  }
}

// ---- The speed test ----

class SpeedTestKeyTest : public CommandTest {
 protected:
  void Run() {
    FileDialogAnswer answer((folder_ / "a.fen").string());
    ClickKey(Qt::Key_T);
  }
};

TEST_F(SpeedTestKeyTest, EveryFenFileOfTheFolderIsSearchedAndLoggedThenTheTotals) {
  WriteText(folder_ / "a.fen", "3k5/9/9/9/9/9/9/9/4R4/5K3 w");
  WriteText(folder_ / "b.fen", "3k5/9/9/9/9/9/9/2R6/4R4/5K3 w");
  WriteText(folder_ / "c.fen", "4k4/4a4/9/9/9/9/9/9/4C4/3K5 b");
  WriteText(folder_ / "notes.txt", "not a position");
  const fs::path cwd = fs::current_path();
  const QString shownBefore = Console() ? Console()->Text() : QString();
  Run();
  EXPECT_EQ(fs::current_path(), cwd);
  EXPECT_TRUE(Boxes.empty()) << Boxes[0].text;
  const std::vector<std::string> log = Lines(ReadText(folder_ / "log.txt"));
  ASSERT_EQ(log.size(), 13u);
  const std::regex score(R"( v=-?\d+ Cost \d+\.\d\dms)"), nodes(R"(node=\d+ nps=\d+\.\d{6}k)"), pv(R"(   PV= .*)");
  const char* names[] = {"a.fen", "b.fen", "c.fen"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(log[4 * i], std::to_string(i) + ": " + names[i]);
    EXPECT_TRUE(std::regex_match(log[4 * i + 1], score)) << log[4 * i + 1];
    EXPECT_TRUE(std::regex_match(log[4 * i + 2], nodes)) << log[4 * i + 2];
    EXPECT_TRUE(std::regex_match(log[4 * i + 3], pv)) << log[4 * i + 3];
  }
  EXPECT_TRUE(std::regex_match(log[12], std::regex(R"(total:3 steps nps=.*ms/step)"))) << log[12];
  // A desktop start has no terminal: the same lines are shown in the game's console window.
  ASSERT_NE(Console(), nullptr);
  EXPECT_TRUE(Console()->isVisible());
  EXPECT_EQ(Console()->Text().mid(shownBefore.size()).toStdString(), ReadText(folder_ / "log.txt"));
  // The board shows the last position, the player to move it.
  EXPECT_EQ(DisplayPosition.SideToMove, Black);
  EXPECT_FALSE(ComputerToMove());
}

TEST_F(SpeedTestKeyTest, AFileThatCannotBeLoadedEndsTheTestAfterItsBoxWithTheTotals) {
  WriteText(folder_ / "a.fen", "3k5/9/9/9/9/9/9/9/4R4/5K3 w");
  WriteText(folder_ / "c.fen", "3k5/9/9/9/9/9/9/9/4R4/5K3 w");
  WriteText(folder_ / "b.fen", "kkkkkkkkk/9/9/9/9/9/9/9/9/9 w");
  Run();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].text, "文件无法正常打开,请检查路径是否正确!");
  EXPECT_EQ(Boxes[0].title, "文件错误");
  const std::vector<std::string> log = Lines(ReadText(folder_ / "log.txt"));
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[4], "1: b.fen");
  EXPECT_EQ(log[5].rfind("total:1 steps", 0), 0u) << log[5];
}

// ---- Diagnostic move lists ----

class DiagnosticTest : public CommandTest {
 protected:
  void Hover(int square) {
    MoveMouse(ProjectPoint(SquareToBoardPoint(square)));
    ASSERT_TRUE(HoverValid);
    ASSERT_EQ(HoverSquare, square);
  }
  std::string OnlyBox() {
    EXPECT_EQ(Boxes.size(), 1u);
    std::string text = Boxes.empty() ? "" : Boxes[0].text;
    if (!Boxes.empty()) EXPECT_EQ(Boxes[0].title, "");
    Boxes.clear();
    return text;
  }
};

// F and SHIFT+F use two routines; both list what the full generator says reaches the point.
TEST_F(DiagnosticTest, FAndShiftFListThePiecesOfEachSideThatReachThePointUnderTheMouse) {
  SetBoard("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
  for (const char* point : {"e7", "e8", "e3", "c6"}) {
    for (bool shift : {false, true}) {
      Hover(MoveTo(MoveFromText((std::string("a0") + point).c_str())));
      // SHIFT itself pans the camera to the point under the mouse and parks the cursor on it.
      if (shift) {
        PressKey(Qt::Key_Shift);
        int cx = 0, cy = 0;
        ViewCentre(cx, cy);
        MoveMouse(QPoint(cx, cy));  // the event the parked cursor gives the window
      }
      RedrawFrame();
      ASSERT_TRUE(HoverValid) << point;
      const int square = HoverSquare;
      ClickKey(Qt::Key_F);
      if (shift) ReleaseKey(Qt::Key_Shift);
      const std::string box = OnlyBox();
      ASSERT_EQ(box.rfind("黑方应招:\n", 0), 0u) << box;
      for (int side : {Black, Red}) {
        const auto reaching = GeneratedMoves(side, [&](uint32_t m) { return MoveTo(m) == square; });
        EXPECT_EQ(ListedUnder(box, side == Black ? "黑方应招:" : "红方应招:"), reaching)
            << point << (shift ? " SHIFT+F " : " F ") << box;
      }
    }
    ResetView();
    SetBoard("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
  }
}

// CTRL+F lists the legal answers to check of each side; V lists Black's captures of the Red king.
TEST_F(DiagnosticTest, CtrlFListsTheAnswersToCheckAndVTheCapturesOfTheRedKing) {
  struct Case {
    const char* fen;
    std::set<std::string> kingCaptures;
  };
  const Case cases[] = {
      {"3k5/9/9/9/9/9/9/9/4r4/4K4 w", {"e1e0"}},            // a rook next to the king
      {"3k5/9/9/9/4c4/9/4p4/9/4N4/4K4 w", {}},              // two screens: no check
      {"4k4/9/9/9/4r4/9/9/9/9/3K5 b", {}},                  // nobody in check
      {"3k5/9/9/9/2n6/4c4/9/9/4R4/4K4 w", {"e4e0"}},        // a cannon over the rook
  };
  for (const Case& c : cases) {
    SetBoard(c.fen);
    ClickKey(Qt::Key_F, {Qt::Key_Control});
    const std::string box = OnlyBox();
    for (int side : {Black, Red}) {
      std::set<std::string> answers;
      if (IsAttackingKing(side ^ 1))
        answers = GeneratedMoves(side, [side](uint32_t m) { return !LeavesKingAttacked(m, side); });
      EXPECT_EQ(ListedUnder(box, side == Black ? "黑方应招:" : "红方应招:"), answers) << c.fen << "\n" << box;
    }
    ClickKey(Qt::Key_V);
    const std::vector<std::string> lines = Lines(OnlyBox());
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), c.kingCaptures) << c.fen;
  }
}

// C: per side, the count of the first cannon's moves, then one box per move of each cannon.
TEST_F(DiagnosticTest, CShowsEachCannonsMovesOneBoxEach) {
  SetBoard("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
  BoxAnswer = true;
  ClickKey(Qt::Key_C);
  size_t at = 0;
  for (int side : {Black, Red}) {
    const int first = side == Black ? 9 : 25;
    for (int id = first; id < first + 2; ++id) {
      const int from = Position.PieceSquare[id];
      const auto moves = GeneratedMoves(side, [from](uint32_t m) { return MoveFrom(m) == from; });
      if (id == first) {
        ASSERT_LT(at, Boxes.size());
        EXPECT_EQ(Boxes[at].title, "debug a integer");
        EXPECT_EQ(Boxes[at++].text, "n=" + std::to_string(moves.size()));
      }
      std::set<std::string> shown;
      for (size_t i = 0; i < moves.size() && at < Boxes.size(); ++i) shown.insert(Boxes[at++].text);
      EXPECT_EQ(shown, moves) << "cannon " << id;
    }
  }
  EXPECT_EQ(at, Boxes.size());
}

// ---- Help, menu and New Game ----

QAction* MenuItem(const char* text) {
  for (QAction* menu : MainWindow->menuBar()->actions())
    if (menu->menu())
      for (QAction* a : menu->menu()->actions())
        if (IsMenuText(a, text)) return a;
  return nullptr;
}

TEST_F(CommandTest, F1ShowsTheHelpWithTheF11AndHLinesJoined) {
  ClickKey(Qt::Key_F1);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].title, "帮助信息");
  EXPECT_FALSE(Boxes[0].yesNo);
  const std::string& text = Boxes[0].text;
  EXPECT_NE(text.find("\n基本采单操作\n   F1 弹出此帮助信息\n"), std::string::npos);
  EXPECT_NE(text.find("CTRL+F11 是否要加入Capture Extension\n  Z+F11 是否打开单一应招延伸   H 键 切换历史表裁剪的比例"),
            std::string::npos);
  EXPECT_TRUE(text.ends_with("   Z+1 删除开局库中以当前局面为起始点(树根)后面所有的局面走法\n"));
}

TEST_F(CommandTest, MenuItemsReachTheSameCommandsAsTheirKeys) {
  struct Opened {
    std::string target;
    bool isUrl;
  };
  std::vector<Opened> opened;
  DesktopOpener previous = SetDesktopOpener([&](const std::string& target, bool isUrl) {
    opened.push_back({target, isUrl});
    return true;
  });

  MenuItem("帮助")->trigger();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].title, "帮助信息");
  MenuItem("技术")->trigger();
  SetDesktopOpener(previous);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(fs::path(opened[0].target).filename(), "help.txt");
  EXPECT_EQ(fs::path(opened[1].target).filename(), "VezEvIzUvoDezez.htm");
  EXPECT_TRUE(fs::is_regular_file(opened[0].target));
  EXPECT_TRUE(fs::is_regular_file(opened[1].target));
  EXPECT_FALSE(opened[0].isUrl);
  EXPECT_FALSE(opened[1].isUrl);

  // Test is S; exchanging sides is CTRL+K.
  const int32_t sound = SoundOn;
  MenuItem("Test")->trigger();
  const int32_t afterMenu = SoundOn;
  ClickKey(Qt::Key_S);
  EXPECT_EQ(SoundOn, sound);
  EXPECT_NE(afterMenu, sound);
  ThinkOpt.ComputerPlays[Black] = 1;
  ThinkOpt.MaxDepth = 1;
  MenuItem("人机双方换边")->trigger();
  EXPECT_EQ(ThinkOpt.ComputerPlays[Red], 1);
  EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 0);
  HaltTheEngine();
}

// OK takes only times: anything else is refused with a message and the dialog stays open for
// the next answer. Cancel takes the edits that are times and keeps the old value of the others.
TEST_F(CommandTest, NewGameTakesOnlyTimesFromTheDialog) {
  struct Case {
    const char* name;
    std::vector<NewGameStep> steps;
    size_t refusals;
    int32_t initMs, incMs;
  };
  const Case cases[] = {
      {"valid OK", {{"OK", "90000", "0"}}, 0, 90000, 0},
      {"valid Cancel", {{"Cancel", "7000", "500"}}, 0, 7000, 500},
      {"letters, then a time", {{"OK", "abc", "300"}, {"OK", "60000", nullptr}}, 1, 60000, 300},
      {"empty and negative", {{"OK", "", "-20"}, {"OK", "45000", nullptr}, {"OK", nullptr, "20"}}, 2, 45000, 20},
      {"zero, a fraction, beyond bounds",
       {{"OK", "0", "1"}, {"OK", "1.5", nullptr}, {"OK", "36000001", nullptr}, {"OK", "36000000", "3600001"},
        {"OK", nullptr, "3600000"}},
       4, 36000000, 3600000},
      {"Cancel keeps what is no time", {{"Cancel", "abc", "250"}}, 0, 30000, 250},
  };
  for (const Case& c : cases) {
    SetTimeControl(30000, 1000);
    BoxAnswer = true;
    NewGameDialogAnswer answer(c.steps);
    ThinkOpt.ComputerPlays[Black] = 1;
    ClickKey(Qt::Key_F2);
    EXPECT_EQ(answer.StepsTaken(), c.steps.size()) << c.name << ": the dialog closed too early";
    ASSERT_EQ(Boxes.size(), 1 + c.refusals) << c.name;
    for (size_t i = 1; i < Boxes.size(); ++i) {
      EXPECT_EQ(Boxes[i].title, "新游戏") << c.name;
      EXPECT_NE(Boxes[i].text.find("InitTime"), std::string::npos) << c.name;
    }
    Boxes.clear();
    EXPECT_EQ(GameClock.InitTime, c.initMs) << c.name;
    EXPECT_EQ(GameClock.IncTime, c.incMs) << c.name;
    EXPECT_EQ(GameClock.remaining[0], c.initMs) << c.name;
    EXPECT_EQ(GameClock.remaining[1], c.initMs) << c.name;
  }
  SetTimeControl(120000, 2000);
}

}  // namespace
