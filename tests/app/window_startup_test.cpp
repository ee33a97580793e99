// Start-up as the user watches it: each step's line and time on the window, then the first frame.
#include <QApplication>
#include <QInputDialog>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <QRegularExpression>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "app/main_window.h"
#include "app/startup_text.h"
#include "common/config.h"
#include "common/system_memory.h"
#include "platform/gl_surface.h"
#include "platform/main_frame.h"
#include "platform/think_details_dialog.h"
#include "render/view_state.h"
#include "rules/position.h"
#include "search/hash_table.h"
#include "search/search.h"
#include "search/search_threads.h"
#include "search/think_options.h"
#include "window_fixture.h"

namespace {

// Returns the index of the first start-up line with exactly this position and text, or -1 if there
// is none.
int FindLine(int x, int y, const std::string& text) {
  const auto& lines = StartupLines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].x == x && lines[i].y == y && lines[i].text == text) return int(i);
  return -1;
}

// Looks only at position, not text, starting at index from. This finds the time line written after
// a step's own line, at the same y.
int FindLineAt(int x, int y, int from) {
  const auto& lines = StartupLines();
  for (size_t i = size_t(from); i < lines.size(); ++i)
    if (lines[i].x == x && lines[i].y == y) return int(i);
  return -1;
}

// Text pixels are yellowish: red and green above 120, blue below 60.
bool IsTextColour(QRgb p) { return qRed(p) > 120 && qGreen(p) > 120 && qBlue(p) < 60; }

}  // namespace

TEST_F(WindowTest, EveryBuiltStepWritesItsLineThenItsTimeInOrder) {
  struct Step {
    int x, y;
    const char* text;
    const char* timePattern;
  };
  // Rows are 18 pixels apart, except the jump from 77 to 167. The [ \d]{3}\d pattern asks for a
  // right-aligned field of at least four characters, as in "   3.142ms". The second step's time is
  // unpadded (\d+).
  const Step steps[] = {
      {15, 41, "测试机器主频", "^OK!$"},
      {15, 59, "设置随机种子,初始化各种数学函数", R"(^OK! Cost \d+\.\d{3}ms$)"},
      {15, 77, "初始化并装载OpenGL纹理、数据", R"(^OK! Cost [ \d]{3}\d\.\d{3}ms$)"},
      {15, 167, "初始化所有象棋用常数数值", R"(^OK! Cost [ \d]{3}\d\.\d{3}ms$)"},
      // The table has just been cleared, so its fill ratio shows as zero.
      {25, 185, "建立ZobristKey,HashTable", R"(^0\.00/ OK! Cost [ \d]{3}\d\.\d{3}ms$)"},
      {25, 203, "装载并建立评价值", R"(^OK! Cost [ \d]{3}\d\.\d{3}ms$)"},
      {25, 221, "创建棋子移动主表MoveTable", R"(^OK! Cost [ \d]{3}\d\.\d{3}ms$)"},
      {25, 239, "设置思考默认选项ThinkOpt", R"(^OK! Cost [ \d]{3}\d\.\d{3}ms$)"},
      {25, 257, "初始化并装载开局库BookArray", R"(^OK! Cost [ \d]{3}\d\.\d{3}ms$)"},
      {25, 275, "初始化一些初始显示数值", R"(^OK! Cost [ \d]{3}\d\.\d{3}ms$)"},
      {25, 293, "清除棋盘,开始新游戏", R"(^OK! Cost [ \d]{3}\d\.\d{3}ms$)"},
  };
  // The two lines above the steps sit at y 5 and 23, on the same 18-pixel spacing.
  EXPECT_EQ(StartupLines().at(0).y, 5);
  EXPECT_EQ(StartupLines().at(1).y, 23);
  int previous = -1;
  // Each step's line must come after the previous step's time line, and its own time line, at x
  // 280, must come after it. Setting previous to the time index enforces line, time, line, time
  // order.
  for (const Step& step : steps) {
    int at = FindLine(step.x, step.y, step.text);
    ASSERT_GE(at, 0) << step.text;
    EXPECT_GT(at, previous) << step.text << " out of order";
    int time = FindLineAt(280, step.y, at + 1);
    ASSERT_GE(time, 0) << "no time line for " << step.text;
    EXPECT_TRUE(QRegularExpression(step.timePattern).match(QString::fromStdString(StartupLines()[time].text)).hasMatch())
        << StartupLines()[time].text;
    previous = time;
  }
  // The clock text shares row 41 with the first step, at x 320.
  int clock = FindLineAt(320, 41, 0);
  ASSERT_GE(clock, 0);
  // The steady clock counts nanoseconds: 1.00GHz.
  EXPECT_EQ(StartupLines()[clock].text, "1.00GHz phyMemory=" + std::to_string(PhysicalMemoryMB) + "M");
  EXPECT_TRUE(StartUpFinished());
}

// StopThinking equal to 1 is the idle state checked here. With HashSizeMB at 64, for example, the
// slots must fill 64 << 20 bytes exactly.
TEST_F(WindowTest, StartUpLeavesTheEngineIdleWithTheConfiguredTableAndTheComputerOnBlack) {
  EXPECT_EQ(StopThinking.load(), 1);
  // The shipped Config.ini asks for a power of two, so the table fills it exactly.
  EXPECT_EQ(uint64_t(HashSlotCount) * sizeof(HashEntry), uint64_t(HashSizeMB) << 20);
  // Whatever the last game or an option file said, a new game gives Black to the computer.
  ThinkOpt.ComputerPlays[Black] = 0;
  ThinkOpt.ComputerPlays[Red] = 1;
  NewGamePosition();
  EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 1);
  EXPECT_EQ(ThinkOpt.ComputerPlays[Red], 0);
}

// Each line must colour more than 10 pixels in the 60 by 18 box at its top-left corner. valid()
// keeps boxes running past the picture's edge from reading outside it.
TEST_F(WindowTest, StartUpLinesAreDrawnOnTheWindow) {
  const QImage& picture = StartupPicture();
  ASSERT_FALSE(picture.isNull());
  for (const ScreenTextLine& line : StartupLines()) {
    int coloured = 0;
    for (int y = line.y; y < line.y + 18; ++y)
      for (int x = line.x; x < line.x + 60; ++x)
        if (picture.valid(x, y) && IsTextColour(picture.pixel(x, y))) ++coloured;
    EXPECT_GT(coloured, 10) << "line not drawn: " << line.text;
  }
  EXPECT_EQ(picture.pixel(picture.width() - 2, picture.height() - 2), qRgb(0, 0, 0));
}

// Each line drawn alone, its coloured columns: no two lines of one row may share a column.
TEST_F(WindowTest, StartUpLinesOfOneRowDoNotOverlap) {
  std::map<int, std::vector<std::pair<int, int>>> spans;  // y -> [first, last] columns
  for (const ScreenTextLine& line : StartupLines()) {
    // The image is made 60 rows taller than the line's y, so the 18 rows scanned below y always
    // exist.
    QImage alone = RenderScreenText({line}, WindowWidth, 60 + line.y);
    int first = -1, last = -1;
    // Scans column by column, so first and last end up as the leftmost and rightmost coloured
    // columns.
    for (int x = 0; x < alone.width(); ++x)
      for (int y = line.y; y < line.y + 18; ++y)
        if (IsTextColour(alone.pixel(x, y))) {
          if (first < 0) first = x;
          last = x;
        }
    ASSERT_GE(first, 0) << line.text;
    // Two spans are disjoint when one ends before the other starts. Each new line is checked
    // against every earlier line of its row.
    for (auto [a, b] : spans[line.y]) EXPECT_TRUE(last < a || first > b) << "overlap at y " << line.y << ": " << line.text;
    spans[line.y].push_back({first, last});
  }
  // Row 41 carries three lines: the first step, its result at x 280, and the clock at x 320.
  EXPECT_EQ(spans[41].size(), 3u);
}

TEST_F(WindowTest, FirstFrameIsClearedToBlackAndLaterFramesToDarkBlue) {
  ASSERT_FALSE(FirstFrame.isNull());
  EXPECT_EQ(FirstFrame.size(), QSize(WindowWidth, WindowHeight));
  EXPECT_EQ(FirstFrame.pixel(WindowWidth - 3, 3), qRgb(0, 0, 0));
  QImage later = RedrawFrame();
  // Only the first frame is black. Later clears have no red and a blue of 77, give or take 1.
  EXPECT_EQ(qRed(later.pixel(WindowWidth - 3, 3)), 0);
  EXPECT_NEAR(qBlue(later.pixel(WindowWidth - 3, 3)), 77, 1);
}

TEST_F(WindowTest, WindowHasItsTitleMenuAndClientSize) {
  EXPECT_EQ(MainWindow->windowTitle().toStdString(), WindowTitle);
  EXPECT_EQ(MainWindow->menuBar()->objectName(), "ZIDEZAZIDOV");
  EXPECT_EQ(WindowWidth, 740);
  // The client area is 740 wide, and its height plus the menu bar is 530.
  EXPECT_EQ(WindowHeight + MainWindow->menuBar()->height(), 530);
  // Every item works; the ones with a key show it beside the text.
  struct Item {
    const char* menu;
    const char* text;
  };
  // In Chinese the designed English words read in Chinese too.
  const Item items[] = {{"文件(&F)", "新游戏\tF2"},     {"文件(&F)", "打开...\tF3"},
                        {"文件(&F)", "保存"},           {"文件(&F)", "另存为...\tShift+F3"},
                        {"文件(&F)", "最近的文件"},     {"文件(&F)", "退出(&X)\tEsc"},
                        {"游戏", "悔棋\tLeft"},     {"游戏", "重走\tRight"},
                        {"游戏", "立即走棋\tK"},    {"游戏", "提示"},
                        {"游戏", "求和\tShift+K"},  {"游戏", "认输"},
                        {"游戏", "交换双方\tCtrl+K"}, {"游戏", "翻转棋盘\tShift+F4"},
                        {"选项", "人机双方换边\tCtrl+K"},
                        {"选项", "走子声音\tS"},      {"视图", "PV中英文切换"},
                        {"视图", "察看物理内存和置换表大小"}, {"视图", "回到初始视角\tHome"},
                        {"视图", "思考细节"},         {"视图", "玩家视图/研究视图\tF7"},
                        {"视图", "棋局面板\tShift+F7"}, {"视图", "语言: 中文/English"},
                        {"引擎", "选择引擎..."},    {"引擎", "添加引擎..."},
                        {"引擎", "删除引擎..."},      {"引擎", "分析模式\tN"},
                        {"引擎", "分析线路数..."},    {"引擎", "红方引擎..."},
                        {"引擎", "黑方引擎..."},    {"引擎", "搜索线程数..."},
                        {"帮助(&H)", "帮助\tF1"},      {"帮助(&H)", "技术"},
                        {"帮助(&H)", "关于(&A)...\tAlt+?"}};
  // Counts every action under every menu. This must equal the 34 listed items, so no extra entry
  // can hide.
  size_t shown = 0;
  for (QAction* menu : MainWindow->menuBar()->actions())
    if (menu->menu()) shown += size_t(menu->menu()->actions().size());
  // No item beyond these: none that leads nowhere.
  EXPECT_EQ(shown, std::size(items));
  // Matching is on exact text, including the tab and key, inside the named menu only. If two
  // actions match, the last one is kept.
  for (const Item& item : items) {
    QAction* found = nullptr;
    for (QAction* menu : MainWindow->menuBar()->actions())
      if (menu->text() == QString::fromUtf8(item.menu) && menu->menu())
        for (QAction* a : menu->menu()->actions())
          if (a->text() == QString::fromUtf8(item.text)) found = a;
    ASSERT_NE(found, nullptr) << item.text;
    EXPECT_TRUE(found->isEnabled()) << item.text;
    // The notation switch of the View menu: Chinese first, coordinates after one choice.
    if (std::string(item.text) == "PV中英文切换") {
      EXPECT_EQ(PvLanguage, 1);
      found->trigger();
      EXPECT_EQ(PvLanguage, 0);
      found->trigger();
      EXPECT_EQ(PvLanguage, 1);
    }
  }
}

// The Engines menu's thread count: all cores but one until chosen; the choice reaches the
// engine and the settings file. The file is put back after, for the tests that follow.
TEST_F(WindowTest, TheSearchThreadsAreChosenFromTheEnginesMenuAndKept) {
  const int before = SearchThreadCount();
  // For example, 8 cores give 7 threads. A hardware_concurrency of 0 gives -1, which the clamp
  // raises to 1.
  EXPECT_EQ(before, std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, MaxSearchThreads));
  const std::filesystem::path file = std::filesystem::path(DataFolderPath()) / "Window.ini";
  auto fileText = [&file] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The file's bytes are read before the change so they can be written back at the end.
  const std::string kept = fileText();
  // The menu item opens a modal dialog that blocks ClickMenuItem until it closes. This timer polls
  // every 20 ms for that dialog, sets 3 and accepts it. It is started before the click and stopped
  // after.
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!box) return;
    box->setIntValue(3);
    box->accept();
  });
  answer.start();
  ASSERT_TRUE(ClickMenuItem("引擎", "搜索线程数..."));
  answer.stop();
  EXPECT_EQ(SearchThreadCount(), 3);
  EXPECT_NE(fileText().find("Threads=3\n"), std::string::npos) << fileText();
  // Restores both the file's bytes and the engine's thread count.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << kept;
  SetSearchThreadCount(before);
}

TEST_F(WindowTest, ThinkDetailsDialogSaysPvLineAndFollowsTheClientArea) {
  ASSERT_NE(ThinkDetails, nullptr);
  EXPECT_TRUE(ThinkDetails->isVisible());
  EXPECT_EQ(ThinkDetails->windowTitle(), QStringLiteral("思考细节"));
  EXPECT_EQ(ThinkDetails->Text(), QStringLiteral("PV Line"));
  // For each size, the dialog must sit at BelowTheClientArea(). The WindowWidth and WindowHeight
  // globals must also equal the surface's pixel size.
  for (QSize size : {QSize(900, 640), QSize(600, 420)}) {
    ResizeMainWindow(size);
    EXPECT_EQ(ThinkDetails->pos(), BelowTheClientArea());
    EXPECT_EQ(WindowWidth, MainWindow->Surface()->PixelWidth());
    EXPECT_EQ(WindowHeight, MainWindow->Surface()->PixelHeight());
  }
  // Returns the window to the 740 by 530 size that the other tests check.
  ResizeMainWindow(QSize(740, 530));
}
