// The player's window: the side panel beside the board (turn, clocks, moves, the engine's
// figures), the player's and the lab view and their memory, the welcome of a new data folder.
// This program starts as a new data folder does, in the player's view.
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/game_clock.h"
#include "app/game_flow.h"
#include "app/main_window.h"
#include "app/outside_engine.h"
#include "app/startup.h"
#include "app/window_views.h"
#include "platform/main_frame.h"
#include "platform/think_details_dialog.h"
#include "record/end_rules.h"
#include "render/board_geometry.h"
#include "render/view_state.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "search/think_options.h"
#include "search/think_report.h"
#include "ui/side_panel.h"
#include "window_fixture.h"

namespace {

// Before the first start: the data folder has no settings file yet.
const bool NewDataFolder = (StartSettings = nullptr, true);

std::string SettingsText() {
  std::ifstream in(std::filesystem::path(DataFolderPath()) / "Window.ini");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int CountNear(const QImage& image, QRect area, int r, int g, int b) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.valid(x, y)) {
        const QRgb p = image.pixel(x, y);
        if (std::abs(qRed(p) - r) <= 24 && std::abs(qGreen(p) - g) <= 24 && std::abs(qBlue(p) - b) <= 24) ++n;
      }
  return n;
}

// Pixels of the lab's first status line ("Pos(...)") at the top left.
int StatusTextPixels() { return CountNear(RedrawFrame(), QRect(2, 0, 200, 14), 204, 230, 178); }

QPoint PointOf(int square) { return ProjectPoint(SquareToBoardPoint(square)); }

// A legal move of the side to move on the display.
MoveSlot LegalMove() {
  const BoardArrays board = DisplayPosition;
  for (int from = 0; from < 256; ++from) {
    if (board.Board[from] >= NoPiece || ColourOf(board.Board[from]) != board.SideToMove) continue;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 9; ++x) {
        const MoveSlot move = ComposeMove(Square(from), SquareAt(x, y));
        BoardArrays copy = board;
        if (MoveFrom(move) != MoveTo(move) && IsPlayerMoveValid(move, copy, board.SideToMove, true)) return move;
      }
  }
  return 0;
}

template <typename T>
T* PanelChild(const char* name) {
  return PlayerPanel() ? PlayerPanel()->findChild<T*>(name) : nullptr;
}
QString LabelText(const char* name) {
  QLabel* label = PanelChild<QLabel>(name);
  return label ? label->text() : QString();
}
bool ClockRuns(const char* name) {
  QLabel* label = PanelChild<QLabel>(name);
  return label && label->property("running").toBool();
}

// The move list as the player reads it: the texts by ply and the marked ply (-1 when none).
struct ShownMoves {
  std::vector<std::string> texts;
  int marked = -1;
};
ShownMoves ReadMoveList() {
  ShownMoves shown;
  QTableWidget* table = PanelChild<QTableWidget>("MoveList");
  if (!table) return shown;
  for (int row = 0; row < table->rowCount(); ++row)
    for (int column = 0; column < 2; ++column)
      if (QTableWidgetItem* item = table->item(row, column)) {
        if (item->data(Qt::UserRole).toBool()) shown.marked = int(shown.texts.size());
        shown.texts.push_back(item->text().toStdString());
      }
  return shown;
}

void ClickMoveInList(int ply) {
  QTableWidget* table = PanelChild<QTableWidget>("MoveList");
  ASSERT_NE(table, nullptr);
  int row = 0, column = 0;
  SidePanel::CellOfPly(ply, Red, row, column);
  QTableWidgetItem* item = table->item(row, column);
  ASSERT_NE(item, nullptr) << "no move " << ply << " in the list";
  table->scrollToItem(item);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
  ProcessEvents();
}

bool ClickViewMenu(const char* item) { return ClickMenuItem("View", item); }

class PanelTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    BookEnabled = 0;
    ThinkOpt.MinDepth = 1;
    ThinkOpt.MaxDepth = 3;  // quick answers
    ThinkOpt.UsePondering = 0;
    SetTimeControl(600000, 0);
    NewGamePosition();
    StartClock();
    DrawFrame();
  }
  void TearDown() override {
    HaltTheEngine();
    BookEnabled = 1;
    WindowTest::TearDown();
  }

  // The player moves by clicks and the computer answers.
  static void PlayRound() {
    const int plies = Position.GamePly;
    const MoveSlot move = LegalMove();
    ClickMouse(PointOf(MoveFrom(move)));
    ClickMouse(PointOf(MoveTo(move)));
    ASSERT_TRUE(WaitFor([plies] { return Position.GamePly == plies + 2 && !ComputerToMove() && !ThinkThreadExists(); }));
  }
};

}  // namespace

TEST(PanelStart, ANewDataFolderOpensThePlayersViewAndWelcomesOnce) {
  ASSERT_TRUE(NewDataFolder);
  // While the welcome is up the player's clock stands: the panel shows it stopped, and a
  // minute spent reading (the clock's start moved a minute back) is not charged.
  int welcomeChecks = 0;
  WhileBoxIsUp = [&](const RecordedBox& box) {
    if (box.title != WelcomeTitle) return;
    ++welcomeChecks;
    ProcessEvents();
    RefreshPanel();
    EXPECT_FALSE(ClockRuns("RedClock"));
    EXPECT_FALSE(ClockRuns("BlackClock"));
    GameClock.clockStart -= 60000;
  };
  ASSERT_TRUE(StartProgram());
  WhileBoxIsUp = nullptr;
  EXPECT_EQ(welcomeChecks, 1);
  // Closed, the box gives the player a clock that runs from the full time.
  EXPECT_TRUE(WaitFor([] { return ClockRuns("RedClock"); }));
  EXPECT_FALSE(ClockRuns("BlackClock"));
  EXPECT_LT(ClockUsedMs(), 30000);
  auto welcomes = [] {
    int n = 0;
    for (const RecordedBox& box : Boxes) n += box.title == WelcomeTitle && box.text == WelcomeText;
    return n;
  };
  EXPECT_EQ(welcomes(), 1);
  EXPECT_NE(std::string(WelcomeText).find("F1"), std::string::npos);
  EXPECT_EQ(LabView, 0);
  ASSERT_NE(PlayerPanel(), nullptr);
  EXPECT_TRUE(PlayerPanel()->isVisible());
  EXPECT_FALSE(ThinkDetails->isVisible());
  // The window grew for the panel: the board keeps the size it always had.
  EXPECT_EQ(WindowWidth, StartWidth);
  EXPECT_EQ(WindowHeight + MainWindow->menuBar()->height(), StartHeight + 50);
  EXPECT_NE(SettingsText().find("Welcome=1"), std::string::npos) << SettingsText();

  // The next start in the same folder says nothing.
  DestroyMainWindow();
  Boxes.clear();
  int exitCode = -1;
  ASSERT_TRUE(RunStartUp(exitCode));
  EXPECT_EQ(welcomes(), 0);
  EXPECT_EQ(LabView, 0);
  ASSERT_NE(PlayerPanel(), nullptr);
  EXPECT_EQ(PlayerPanel()->parentWidget(), MainWindow);
  EXPECT_TRUE(PlayerPanel()->isVisible());
  DestroyMainWindow();
}

TEST_F(PanelTest, ThePlayersViewHasNoEngineFiguresAndTheViewIsRemembered) {
  EXPECT_EQ(LabView, 0);
  EXPECT_EQ(StatusTextPixels(), 0);
  ClickKey(Qt::Key_F7);
  EXPECT_EQ(LabView, 1);
  EXPECT_GT(StatusTextPixels(), 60) << "the lab view draws the designed overlays";
  EXPECT_TRUE(ThinkDetails->isVisible());
  EXPECT_NE(SettingsText().find("View=lab"), std::string::npos) << SettingsText();
  // The menu item does the same, back to the player's view.
  ASSERT_TRUE(ClickViewMenu("玩家视图/研究视图"));
  EXPECT_EQ(LabView, 0);
  EXPECT_EQ(StatusTextPixels(), 0);
  EXPECT_FALSE(ThinkDetails->isVisible());
  EXPECT_NE(SettingsText().find("View=player"), std::string::npos) << SettingsText();

  // SHIFT+F7 hides and shows the panel; the board keeps its size and the choice is kept.
  const int width = WindowWidth;
  ClickKey(Qt::Key_F7, {Qt::Key_Shift});
  EXPECT_TRUE(WaitFor([] { return !PlayerPanel()->isVisible(); }));
  EXPECT_EQ(WindowWidth, width);
  EXPECT_NE(SettingsText().find("Panel=0"), std::string::npos) << SettingsText();
  ASSERT_TRUE(ClickViewMenu("棋局面板"));
  EXPECT_TRUE(WaitFor([] { return PlayerPanel()->isVisible(); }));
  EXPECT_EQ(WindowWidth, width);
  EXPECT_NE(SettingsText().find("Panel=1"), std::string::npos) << SettingsText();
  // The panel's own close button does the same as SHIFT+F7.
  auto* close = PlayerPanel()->findChild<QAbstractButton*>("qt_dockwidget_closebutton");
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_TRUE(WaitFor([] { return !PlayerPanel()->isVisible(); }));
  EXPECT_EQ(WindowWidth, width);
  EXPECT_NE(SettingsText().find("Panel=0"), std::string::npos) << SettingsText();
  ClickKey(Qt::Key_F7, {Qt::Key_Shift});
  EXPECT_TRUE(WaitFor([] { return PlayerPanel()->isVisible(); }));
  EXPECT_EQ(WindowWidth, width);
  // The keys are still the board's.
  ClickKey(Qt::Key_F7);
  EXPECT_EQ(LabView, 1);
  ClickKey(Qt::Key_F7);
  EXPECT_EQ(LabView, 0);
}

TEST_F(PanelTest, TurnAndClocksFollowTheGameAndTheEnginesFiguresShowWhileItThinks) {
  EXPECT_EQ(LabelText("Turn"), QStringLiteral("轮到红方走棋"));
  EXPECT_EQ(LabelText("Roles"), QStringLiteral("你执红, 计算机执黑"));
  EXPECT_TRUE(ClockRuns("RedClock"));
  EXPECT_FALSE(ClockRuns("BlackClock"));
  // Red's clock ticks down from its time; Black's stands.
  const QString red = LabelText("RedClock"), black = LabelText("BlackClock");
  EXPECT_TRUE(red.endsWith("10:00")) << red.toStdString();
  EXPECT_TRUE(WaitFor([&] { return LabelText("RedClock") != red; })) << "Red's clock does not run";
  EXPECT_TRUE(LabelText("RedClock").endsWith("09:59")) << LabelText("RedClock").toStdString();
  EXPECT_TRUE(LabelText("BlackClock").endsWith("10:00")) << LabelText("BlackClock").toStdString();
  EXPECT_EQ(LabelText("BlackClock"), black);

  // A deep think the test can watch: the computer's turn, its clock and its figures.
  ThinkOpt.MaxDepth = 40;
  const MoveSlot move = LegalMove();
  ClickMouse(PointOf(MoveFrom(move)));
  ClickMouse(PointOf(MoveTo(move)));
  ASSERT_TRUE(ComputerToMove());
  EXPECT_TRUE(WaitFor([] { return LabelText("Turn") == QStringLiteral("轮到黑方走棋"); }));
  EXPECT_TRUE(ClockRuns("BlackClock"));
  EXPECT_FALSE(ClockRuns("RedClock"));
  const QString redStopped = LabelText("RedClock");
  EXPECT_TRUE(WaitFor([] { return LabelText("Eval").contains(QStringLiteral("深度")); }))
      << LabelText("Eval").toStdString();
  EXPECT_FALSE(LabelText("BestLine").isEmpty());
  EXPECT_TRUE(WaitFor([] { return LabelText("BlackClock").endsWith("09:59"); })) << "Black's clock does not run";
  EXPECT_EQ(LabelText("RedClock"), redStopped);
  // No engine figure over the board in the player's view while it thinks.
  EXPECT_EQ(StatusTextPixels(), 0);
  // As LEFT is, a click on the list is ignored while the computer is to move.
  ClickMoveInList(0);
  EXPECT_EQ(Position.GamePly, 1);
  EXPECT_TRUE(ComputerToMove());
  EXPECT_TRUE(ThinkThreadExists());

  ClickKey(Qt::Key_K);  // the computer plays what it has
  ASSERT_TRUE(WaitFor([] { return Position.GamePly == 2 && !ComputerToMove() && !ThinkThreadExists(); }));
  EXPECT_TRUE(WaitFor([] { return ReadMoveList().texts.size() == 2; }));
  const ShownMoves shown = ReadMoveList();
  ASSERT_EQ(shown.texts.size(), 2u);
  EXPECT_EQ(shown.marked, 1);
  EXPECT_EQ(LabelText("Turn"), QStringLiteral("轮到红方走棋"));
  EXPECT_TRUE(ClockRuns("RedClock"));
  EXPECT_FALSE(LabelText("Eval").contains(QStringLiteral("深度")));
}

TEST_F(PanelTest, MovesAreListedAndAClickOrATakeBackShowsAnEarlierPosition) {
  // The first move, named as the notation names it.
  const MoveSlot cannon = ComposeMove(SquareAt(7, 7), SquareAt(4, 7));
  ClickMouse(PointOf(MoveFrom(cannon)));
  ClickMouse(PointOf(MoveTo(cannon)));
  ASSERT_TRUE(WaitFor([] { return Position.GamePly == 2 && !ComputerToMove() && !ThinkThreadExists(); }));
  PlayRound();
  PlayRound();
  ASSERT_TRUE(WaitFor([] { return ReadMoveList().texts.size() == 6; }));
  ShownMoves shown = ReadMoveList();
  EXPECT_EQ(shown.texts[0], "炮二平五");
  EXPECT_EQ(shown.marked, 5);
  const std::vector<std::string> all = shown.texts;

  // The Chinese notation switch of the View menu gives coordinates.
  ASSERT_TRUE(ClickViewMenu("PV中英文切换"));
  EXPECT_TRUE(WaitFor([] { return ReadMoveList().texts[0] == "h2e2"; })) << ReadMoveList().texts[0];
  ASSERT_TRUE(ClickViewMenu("PV中英文切换"));
  EXPECT_TRUE(WaitFor([&] { return ReadMoveList().texts == all; }));

  // LEFT takes a round back: the moves stay listed, the mark moves back.
  ClickKey(Qt::Key_Left);
  EXPECT_EQ(Position.GamePly, 4);
  EXPECT_TRUE(WaitFor([] { return ReadMoveList().marked == 3; }));
  EXPECT_EQ(ReadMoveList().texts, all);

  // A click on Red's first move shows the position after Black's answer (the player keeps the
  // move); the board shows it and the keys stay the board's.
  ClickMoveInList(0);
  EXPECT_EQ(Position.GamePly, 2);
  EXPECT_EQ(DisplayPosition.SideToMove, Red);
  EXPECT_TRUE(WaitFor([] { return ReadMoveList().marked == 1; }));
  EXPECT_EQ(ReadMoveList().texts, all);
  ClickKey(Qt::Key_Right);
  EXPECT_EQ(Position.GamePly, 4);
  // A click on a later move replays to it; on the last one, to the end.
  ClickMoveInList(5);
  EXPECT_EQ(Position.GamePly, 6);
  EXPECT_TRUE(WaitFor([] { return ReadMoveList().marked == 5; }));
  ClickMoveInList(1);
  EXPECT_EQ(Position.GamePly, 2);
  ClickKey(Qt::Key_Left);
  EXPECT_EQ(Position.GamePly, 0);
  EXPECT_TRUE(WaitFor([] { return ReadMoveList().marked == -1; }));
  EXPECT_FALSE(ComputerToMove());

  // The game goes on from the shown position: a move there replaces the later ones.
  PlayRound();
  EXPECT_EQ(Position.GameLength, 2);
  EXPECT_TRUE(WaitFor([] { return ReadMoveList().texts.size() == 2; }));
}

TEST_F(PanelTest, TheBookMovesOfThePositionFollowTheBoard) {
  auto book = [] { return LabelText("BookMoves"); };
  // The start position: the book's openings, the central cannon among them.
  EXPECT_TRUE(WaitFor([&] { return book().contains(QStringLiteral("炮二平五")); })) << book().toStdString();
  const QString atStart = book();

  // A move and the computer's answer: the book moves of the new position.
  const MoveSlot cannon = ComposeMove(SquareAt(7, 7), SquareAt(4, 7));
  ClickMouse(PointOf(MoveFrom(cannon)));
  ClickMouse(PointOf(MoveTo(cannon)));
  ASSERT_TRUE(WaitFor([] { return Position.GamePly == 2 && !ComputerToMove() && !ThinkThreadExists(); }));
  EXPECT_TRUE(WaitFor([&] { return book() != atStart; })) << book().toStdString();
  const QString afterRound = book();

  // Taking back and stepping on through the record show each position's moves again.
  ClickKey(Qt::Key_Left);
  ASSERT_EQ(Position.GamePly, 0);
  EXPECT_TRUE(WaitFor([&] { return book() == atStart; })) << book().toStdString();
  ClickMoveInList(1);
  ASSERT_EQ(Position.GamePly, 2);
  EXPECT_TRUE(WaitFor([&] { return book() == afterRound; })) << book().toStdString();
  ClickKey(Qt::Key_Left);
  ASSERT_EQ(Position.GamePly, 0);
  EXPECT_TRUE(WaitFor([&] { return book() == atStart; })) << book().toStdString();
  ClickKey(Qt::Key_Right);
  ASSERT_EQ(Position.GamePly, 2);
  EXPECT_TRUE(WaitFor([&] { return book() == afterRound; })) << book().toStdString();
  ClickKey(Qt::Key_Left);

  // The notation switch names them in coordinates.
  ASSERT_TRUE(ClickViewMenu("PV中英文切换"));
  EXPECT_TRUE(WaitFor([&] { return book().contains("h2e2"); })) << book().toStdString();
  EXPECT_FALSE(book().contains(QStringLiteral("炮二平五")));
  ASSERT_TRUE(ClickViewMenu("PV中英文切换"));
  EXPECT_TRUE(WaitFor([&] { return book() == atStart; })) << book().toStdString();

  // The king's step is in no opening: after it the panel says the book has nothing here.
  const MoveSlot king = ComposeMove(SquareAt(4, 9), SquareAt(4, 8));
  ClickMouse(PointOf(MoveFrom(king)));
  ClickMouse(PointOf(MoveTo(king)));
  ASSERT_TRUE(WaitFor([] { return Position.GamePly == 2 && !ComputerToMove() && !ThinkThreadExists(); }));
  EXPECT_TRUE(WaitFor([&] { return book() == QStringLiteral("本局面在开局库中没有着法"); })) << book().toStdString();
}

TEST_F(PanelTest, ABoxOverThePlayersTurnHoldsTheClock) {
  ASSERT_TRUE(WaitFor([] { return ClockRuns("RedClock"); }));
  // The draw offer refused: a statement the player has to close.
  int checks = 0;
  WhileBoxIsUp = [&](const RecordedBox&) {
    ++checks;
    ProcessEvents();
    RefreshPanel();
    EXPECT_FALSE(ClockRuns("RedClock"));
    EXPECT_FALSE(ClockRuns("BlackClock"));
    GameClock.clockStart -= 60000;  // a minute with the box up
  };
  LastEngineScore = 0;
  ClickKey(Qt::Key_K, {Qt::Key_Shift});
  WhileBoxIsUp = nullptr;
  ASSERT_EQ(checks, 1);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].text, "计算机不同意和棋.");
  // The clock runs on from where it stood, the minute not charged.
  EXPECT_TRUE(WaitFor([] { return ClockRuns("RedClock"); }));
  EXPECT_LT(ClockUsedMs(), 30000);
  EXPECT_TRUE(LabelText("RedClock").endsWith("10:00") || LabelText("RedClock").endsWith("09:59"))
      << LabelText("RedClock").toStdString();
}

namespace {

// Red mates with the rook from i1 to i9.
constexpr const char* MateInOne = "4k4/R8/9/9/9/9/9/9/8R/3K5 w";
// Red's pawn steps on; then Black mates with the rook from i8 to i0.
constexpr const char* BlackMatesAfterAPawnMove = "3k5/8r/9/9/9/P8/9/9/r8/4K4 w";

void OpenFen(const char* fen) {
  const std::string path = (std::filesystem::path(DataFolderPath()) / "panel_end.fen").string();
  { std::ofstream(path) << fen << "\n"; }
  FileDialogAnswer answer(path);
  ClickKey(Qt::Key_F3);
}

bool BoxTitled(const char* title) {
  for (const RecordedBox& box : Boxes)
    if (box.title == title) return true;
  return false;
}

}  // namespace

TEST_F(PanelTest, NoClockRunsOnceTheGameHasEnded) {
  struct Case {
    const char* name;
    const char* fen;  // null: the start position
    std::function<void()> play;
    const char* title;  // of the box that ends the game
    bool takeBack;      // LEFT then gives the game back, and the player's clock runs again
  };
  const Case cases[] = {
      {"the player resigns", nullptr,
       [] {
         BoxAnswer = true;
         ASSERT_TRUE(ClickMenuItem("游戏", "认输"));
       },
       "棋局结束", false},
      {"the computer mates", BlackMatesAfterAPawnMove,
       [] {
         const MoveSlot pawn = ComposeMove(SquareAt(0, 5), SquareAt(0, 4));
         ClickMouse(PointOf(MoveFrom(pawn)));
         ClickMouse(PointOf(MoveTo(pawn)));
       },
       "计算机宣告胜利!棋局结束,", true},
      {"the computer resigns", MateInOne,
       [] {
         const MoveSlot mate = ComposeMove(SquareAt(8, 8), SquareAt(8, 0));
         ClickMouse(PointOf(MoveFrom(mate)));
         ClickMouse(PointOf(MoveTo(mate)));
       },
       "棋局结束", false},
      {"sixty quiet moves", "2bk1ab2/4a4/9/9/9/9/9/9/9/2BAKAB2 w",
       [] {
         // Kings, advisors and bishops never meet: every move is quiet. The record is made to
         // stand one ply short of sixty quiet moves each before the player's second move.
         PlayRound();
         Position.MoveStack()[1].quietCount = NoProgressLimit - 1;
         const MoveSlot move = LegalMove();
         ClickMouse(PointOf(MoveFrom(move)));
         ClickMouse(PointOf(MoveTo(move)));
       },
       "棋局结束", false},
#ifdef FAKE_ENGINE
      {"an outside engine's fault", nullptr,
       [] {
         ChooseOutsideEngine(std::string(FAKE_ENGINE) + " illegal");
         const MoveSlot cannon = ComposeMove(SquareAt(7, 7), SquareAt(4, 7));
         ClickMouse(PointOf(MoveFrom(cannon)));
         ClickMouse(PointOf(MoveTo(cannon)));
       },
       "外部引擎", false},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boxes.clear();
    HaltTheEngine();
    ThinkOpt.ComputerPlays[Red] = 0;
    ThinkOpt.ComputerPlays[Black] = 1;
    SetTimeControl(600000, 0);
    NewGamePosition();
    RefreshDisplayPosition();
    if (c.fen) OpenFen(c.fen);
    ASSERT_TRUE(Boxes.empty()) << Boxes[0].text;
    ASSERT_TRUE(WaitFor([] { return ClockRuns("RedClock"); }));
    c.play();
    ASSERT_TRUE(WaitFor([&] { return BoxTitled(c.title) && !ThinkThreadExists(); })) << Boxes.size();
    BoxAnswer = false;
    ChooseOutsideEngine("");
    ProcessEvents();
    RefreshPanel();
    EXPECT_FALSE(ClockRuns("RedClock"));
    EXPECT_FALSE(ClockRuns("BlackClock"));
    EXPECT_FALSE(ClockRunning());
    EXPECT_EQ(LabelText("Turn"), QStringLiteral("棋局结束"));
    // Time passing (the clock's start a minute back) moves neither clock.
    const QString red = LabelText("RedClock"), black = LabelText("BlackClock");
    const int32_t remaining[2] = {GameClock.remaining[0], GameClock.remaining[1]};
    GameClock.clockStart -= 60000;
    RefreshPanel();
    EXPECT_EQ(LabelText("RedClock"), red);
    EXPECT_EQ(LabelText("BlackClock"), black);
    if (c.takeBack) {
      ClickKey(Qt::Key_Left);
      EXPECT_TRUE(WaitFor([] { return ClockRunning(); }));
      const char* clock = DisplayPosition.SideToMove == Red ? "RedClock" : "BlackClock";
      EXPECT_TRUE(WaitFor([clock] { return ClockRuns(clock); })) << clock;
      EXPECT_TRUE(LabelText("Turn").startsWith(QStringLiteral("轮到")));
    } else {
      // A move made on the board after the end charges no clock.
      const MoveSlot move = LegalMove();
      if (move && !ComputerToMove()) {
        ClickMouse(PointOf(MoveFrom(move)));
        ClickMouse(PointOf(MoveTo(move)));
        EXPECT_TRUE(WaitFor([] { return !ThinkThreadExists(); }));
        EXPECT_EQ(GameClock.remaining[0], remaining[0]);
        EXPECT_EQ(GameClock.remaining[1], remaining[1]);
        EXPECT_FALSE(ClockRunning());
      }
    }
    Boxes.clear();
  }
}
