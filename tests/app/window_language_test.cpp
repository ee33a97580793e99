// The window in English and in Chinese: every text in the player's language, the language
// remembered and switched while the program runs, and the texts as written when the
// translations are missing. This program starts in English, chosen in the settings file,
// though the fixture's locale is Chinese.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/analysis_mode.h"
#include "app/game_flow.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/outside_engine.h"
#include "app/text_windows.h"
#include "app/window_views.h"
#include "common/text_format.h"
#include "platform/desktop.h"
#include "platform/list_chooser.h"
#include "platform/main_frame.h"
#include "platform/think_details_dialog.h"
#include "record/notation.h"
#include "render/view_state.h"
#include "rules/position.h"
#include "search/think_options.h"
#include "ui/side_panel.h"
#include "window_fixture.h"

namespace {

// Assigns the settings text while namespace-scope variables are initialised, before any test's
// fixture starts the window. Language=en is the line that makes the window start in English.
const bool EnglishStart = (StartSettings = "View=player\nPanel=1\nWelcome=1\nLanguage=en\n", true);

// A text counts as Chinese when any code unit is 0x2E80 or above. "Jadeboard" is all below that
// and gives false, "中国象棋Jadeboard" gives true at its first character, and an empty text gives
// false.
bool HasChinese(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0x2E80) return true;
  return false;
}

// Gives the top-level titles as shown, mnemonic ampersands included, in menu bar order. Tests
// compare this list whole, so an added, dropped or moved menu fails them.
QStringList MenuTitles() {
  QStringList titles;
  for (QAction* top : MainWindow->menuBar()->actions()) titles << top->text();
  return titles;
}

// Menus and items are matched through IsMenuText, not by their shown text, so one name works in
// either language: in the English window ("&File", "新游戏") returns "New game\tF2". The result keeps
// its tab and key, and an empty QString means nothing matched.
QString MenuItemText(const char* menu, const char* item) {
  for (QAction* top : MainWindow->menuBar()->actions())
    if (IsMenuText(top, menu) && top->menu())
      for (QAction* a : top->menu()->actions())
        if (IsMenuText(a, item)) return a->text();
  return {};
}

// Reads all of Window.ini in the data folder, where the language choice is written as Language=. A
// missing file reads as an empty string, which then fails the find checks.
std::string SettingsText() {
  std::ifstream in(std::filesystem::path(DataFolderPath()) / "Window.ini");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Finds the QLabel by object name anywhere under parent. A missing label gives "(none)", so the
// comparison fails with a readable value instead of dereferencing null.
QString Label(QWidget* parent, const char* name) {
  auto* label = parent->findChild<QLabel*>(name);
  return label ? label->text() : QStringLiteral("(none)");
}

// What the New Game dialog (F2, the new game confirmed) showed: its title and labels.
struct NewGameLabels {
  // Filled from the dialog's window title and its three labels; all four stay empty if the dialog
  // never appears.
  QString title, init, inc, level;
};

// The test's own code runs again only after ClickKey returns, so a 20 ms timer reads the modal
// dialog while it is open. The timer skips any modal without an "InitTime" line edit, copies the
// texts, then clicks the button whose text is "Cancel". That click closes the dialog and lets
// ClickKey return. BoxAnswer is true during the press so the question F2 asks first gets a yes.
NewGameLabels ShowNewGameDialog() {
  NewGameLabels seen;
  BoxAnswer = true;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->findChild<QLineEdit*>("InitTime")) return;
    timer.stop();
    seen = {modal->windowTitle(), Label(modal, "InitTimeLabel"), Label(modal, "IncTimeLabel"),
            Label(modal, "LevelLabel")};
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->text() == "Cancel") b->click();
  });
  timer.start();
  ClickKey(Qt::Key_F2);
  // Reset at once so that later questions are not answered yes.
  BoxAnswer = false;
  return seen;
}

// The help's box (F1) and the help file the Help menu opens beside it.
struct HelpShown {
  std::string title, firstLine, file;
};

// Swaps in a desktop opener that only records the target and reports success, so no file really
// opens; the previous opener goes back before returning. Boxes is cleared first, so Boxes[0] is
// the box F1 shows. Its first line is the text up to the first newline, or all of it if there is
// none. The file field keeps only the file name, e.g. "help_en.txt".
HelpShown PressF1() {
  HelpShown help;
  std::string opened;
  DesktopOpener previous = SetDesktopOpener([&](const std::string& target, bool) {
    opened = target;
    return true;
  });
  Boxes.clear();
  ClickKey(Qt::Key_F1);
  if (!Boxes.empty()) {
    help.title = Boxes[0].title;
    help.firstLine = Boxes[0].text.substr(0, Boxes[0].text.find('\n'));
  }
  // The Help menu's item shows the same box and opens the help file.
  if (ClickMenuItem("&Help", "帮助")) help.file = std::filesystem::path(opened).filename().string();
  SetDesktopOpener(previous);
  return help;
}

// Each test starts in English even if an earlier one left the window in Chinese. The translations
// override is cleared in TearDown, which also runs after a failed assertion, so the next test
// still has translations.
class LanguageTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Boxes.clear();
    if (CurrentLanguage != Language::English) SetLanguage(Language::English);
  }
  void TearDown() override {
    TranslationsFolderOverride.clear();
    WindowTest::TearDown();
  }
};

// In these cases every name beginning with "zh" gives Chinese, with or without region or encoding.
// The rest, including "" and the lone "z", give English.
TEST(Language, TheSystemsLocaleGivesChineseForZhAndEnglishOtherwise) {
  for (const char* name : {"zh_CN", "zh_TW", "zh_HK.UTF-8", "zh"})
    EXPECT_EQ(LanguageForLocale(name), Language::Chinese) << name;
  for (const char* name : {"en_US", "C", "de_DE", "", "z", "ja_JP"})
    EXPECT_EQ(LanguageForLocale(name), Language::English) << name;
}

TEST_F(LanguageTest, TheEnglishWindowShowsItsTextsInEnglish) {
  // The settings file's choice over the (Chinese) locale.
  EXPECT_EQ(CurrentLanguage, Language::English);
  EXPECT_EQ(MainWindow->windowTitle(), QStringLiteral("Jadeboard"));
  EXPECT_FALSE(HasChinese(MainWindow->windowTitle()));
  EXPECT_EQ(MenuTitles(), QStringList({"&File", "&Game", "Option", "View", "&Engines", "&Help"}));
  EXPECT_EQ(MenuItemText("&File", "新游戏"), QStringLiteral("New game\tF2"));
  EXPECT_EQ(MenuItemText("&File", "E&xit"), QStringLiteral("E&xit\tEsc"));
  EXPECT_EQ(MenuItemText("&Help", "&About ..."), QStringLiteral("&About ...\tAlt+?"));

  // A message box.
  ASSERT_TRUE(ClickMenuItem("View", "察看物理内存和置换表大小"));
  ASSERT_EQ(Boxes.size(), 1u);
  // rfind from position 0 is a starts-with test: it returns 0 only when the text begins with
  // "Physical memory ".
  EXPECT_EQ(Boxes[0].text.rfind("Physical memory ", 0), 0u) << Boxes[0].text;

  const HelpShown help = PressF1();
  EXPECT_EQ(help.title, "Help");
  EXPECT_EQ(help.firstLine, "Welcome to Jadeboard! These are all the keys:");
  EXPECT_EQ(help.file, "help_en.txt");
  // The English help file the Help menu names must also exist in the data folder.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(DataFolderPath()) / "help_en.txt"));

  // The dialog's labels carry both languages' words.
  const NewGameLabels dialog = ShowNewGameDialog();
  EXPECT_EQ(dialog.title, QStringLiteral("New Game"));
  // In English the labels still pair the field name with its Chinese word; the Chinese test
  // expects the same texts.
  EXPECT_EQ(dialog.init, QStringLiteral("InitTime 初始时间"));
  EXPECT_EQ(dialog.inc, QStringLiteral("IncTime 每步加时"));
  EXPECT_EQ(dialog.level, QStringLiteral("Level 等级"));

  // The panel, and moves in WXF.
  SidePanel* panel = PlayerPanel();
  ASSERT_NE(panel, nullptr);
  RefreshPanel();
  EXPECT_EQ(panel->windowTitle(), QStringLiteral("Game"));
  EXPECT_EQ(Label(panel, "Turn"), QStringLiteral("Red to move"));
  EXPECT_EQ(panel->findChild<QTableWidget*>("MoveList")->horizontalHeaderItem(0)->text(), QStringLiteral("Red"));
  // WXF notation: the move h2e2 comes out as "C2.5".
  EXPECT_EQ(MoveToNative(DisplayPosition, MoveFromText("h2e2")), "C2.5");
  ASSERT_NE(ThinkDetails, nullptr);
  EXPECT_EQ(ThinkDetails->windowTitle(), QStringLiteral("Think details"));
}

// Records the items the chooser offered. CancelList returns -1, so no entry is taken.
std::vector<std::string> ListShown;
int CancelList(const std::vector<std::string>& items) {
  ListShown = items;
  return -1;
}

// The engine menu, an outside engine's fault and the analysis, whose lines are in WXF.
TEST_F(LanguageTest, TheEnginesAndTheAnalysisReadInEnglish) {
  EXPECT_EQ(MenuItemText("&Engines", "选择引擎..."), QStringLiteral("Choose engine..."));
  EXPECT_EQ(MenuItemText("&Engines", "分析模式"), QStringLiteral("Analysis mode\tN"));
  EXPECT_EQ(MenuItemText("&Engines", "红方引擎..."), QStringLiteral("Red engine..."));
  // The chooser answer is set only around this one click and cleared right after.
  ListChooserAnswer = CancelList;
  ASSERT_TRUE(ClickMenuItem("&Engines", "选择引擎..."));
  ListChooserAnswer = nullptr;
  ASSERT_FALSE(ListShown.empty());
  EXPECT_EQ(ListShown[0], "Built-in engine");

  HaltTheEngine();
  NewGamePosition();
  RefreshDisplayPosition();
  // BoxAnswer stays true through both analysis runs below and is reset only near the end.
  BoxAnswer = true;
  // A path with no engine behind it. Pressing N must then end in exactly the box checked below,
  // with the analysis off.
  ChooseOutsideEngine("/nonexistent/engine");
  ClickKey(Qt::Key_N);
  // The box may arrive after the key press returns, hence the wait.
  ASSERT_TRUE(WaitFor([] { return !Boxes.empty(); }));
  EXPECT_EQ(Boxes[0].title, "Analysis mode");
  EXPECT_EQ(Boxes[0].text,
            "Outside engine “/nonexistent/engine”: the engine could not start.\nThe analysis has stopped.");
  EXPECT_FALSE(AnalysisOn());
  // An empty path brings back the built-in engine, which the heading below names.
  ChooseOutsideEngine("");

  // The old PvLanguage is kept and restored after the analysis. Under 1 the lines must hold no
  // Chinese.
  const uint8_t pvLanguage = PvLanguage;
  PvLanguage = 1;
  ClickKey(Qt::Key_N);
  ASSERT_TRUE(AnalysisOn());
  // Waits until all AnalysisLineCount lines have a text before reading any of them.
  ASSERT_TRUE(WaitFor([] { return AnalysisLineTexts().size() == size_t(AnalysisLineCount()); }));
  EXPECT_EQ(AnalysisHeading(), Format("Analysis mode (Built-in engine, %d lines)", AnalysisLineCount()));
  for (const std::string& line : AnalysisLineTexts()) {
    EXPECT_FALSE(HasChinese(QString::fromStdString(line))) << line;
    EXPECT_NE(line.find(" (depth "), std::string::npos) << line;
  }
  LeaveAnalysis();
  PvLanguage = pvLanguage;
  BoxAnswer = false;
  HaltTheEngine();
  // Ends with a new game, the computer on Black and the display refreshed, as the switching test
  // also ends.
  NewGamePosition();
  ThinkOpt.ComputerPlays[Black] = 1;
  RefreshDisplayPosition();
}

// The first move in the panel's list, as shown.
QString FirstListedMove() {
  // The panel is refreshed first so the list matches the current record. "(none)" means there is
  // no list or no first row.
  RefreshPanel();
  auto* list = PlayerPanel()->findChild<QTableWidget*>("MoveList");
  return list && list->item(0, 0) ? list->item(0, 0)->text() : QStringLiteral("(none)");
}

// A new game with one move, entered by the player, who plays both sides.
void PlayOneMove() {
  // The engine is halted and the player gets both sides, so no think starts. The record then holds
  // only h2e2, with Black to move.
  HaltTheEngine();
  NewGamePosition();
  ThinkOpt.ComputerPlays[Red] = ThinkOpt.ComputerPlays[Black] = 0;
  RefreshDisplayPosition();
  EnterPlayerMove(MoveFromText("h2e2"));
}

TEST_F(LanguageTest, SwitchingTheLanguageRedrawsEveryTextAndIsRemembered) {
  PlayOneMove();
  EXPECT_EQ(FirstListedMove(), QStringLiteral("C2.5"));
  OpenConsoleWindow();
  auto* console = MainWindow->findChild<QWidget*>("ConsoleWindow");
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(console->windowTitle(), QStringLiteral("Console"));
  // The console is hidden, yet its title must still change with the language.
  console->hide();
  ASSERT_TRUE(ClickMenuItem("View", "语言: 中文/English"));
  EXPECT_EQ(console->windowTitle(), QStringLiteral("控制台"));
  EXPECT_EQ(CurrentLanguage, Language::Chinese);
  EXPECT_EQ(MainWindow->windowTitle(), QStringLiteral("中国象棋Jadeboard"));
  EXPECT_EQ(MenuTitles(), QStringList({"文件(&F)", "游戏", "选项", "视图", "引擎", "帮助(&H)"}));
  EXPECT_EQ(MenuItemText("&File", "新游戏"), QStringLiteral("新游戏\tF2"));
  EXPECT_EQ(MenuItemText("Option", "Test"), QStringLiteral("走子声音\tS"));
  SidePanel* panel = PlayerPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->windowTitle(), QStringLiteral("棋局"));
  EXPECT_EQ(Label(panel, "Turn"), QStringLiteral("轮到黑方走棋"));
  // Only the first two characters, the side's name, are compared.
  EXPECT_EQ(Label(panel, "RedClock").left(2), QStringLiteral("红方"));
  EXPECT_EQ(ThinkDetails->windowTitle(), QStringLiteral("思考细节"));
  EXPECT_EQ(FirstListedMove(), QStringLiteral("炮二平五"));
  // Switching writes the choice to Window.ini at once, as zh_CN.
  EXPECT_NE(SettingsText().find("Language=zh_CN\n"), std::string::npos) << SettingsText();

  const HelpShown help = PressF1();
  EXPECT_EQ(help.title, "帮助信息");
  EXPECT_EQ(help.firstLine, "欢迎使用中国象棋Jadeboard! 以下是全部按键:");
  // In Chinese the Help menu opens help.txt rather than help_en.txt.
  EXPECT_EQ(help.file, "help.txt");
  const NewGameLabels dialog = ShowNewGameDialog();
  EXPECT_EQ(dialog.title, QStringLiteral("新游戏"));
  EXPECT_EQ(dialog.init, QStringLiteral("InitTime 初始时间"));
  EXPECT_EQ(dialog.level, QStringLiteral("Level 等级"));
  Boxes.clear();
  ASSERT_TRUE(ClickMenuItem("View", "察看物理内存和置换表大小"));
  ASSERT_EQ(Boxes.size(), 1u);
  // The message box text follows the language too.
  EXPECT_EQ(Boxes[0].text.rfind("物理内存", 0), 0u) << Boxes[0].text;

  // The new game asked for before the dialog took the move away.
  PlayOneMove();
  // And back, by the item's Chinese name this time.
  ASSERT_TRUE(ClickMenuItem("视图", "语言: 中文/English"));
  // Black is to move because h2e2 was played again after the confirmed new game had cleared the
  // record.
  EXPECT_EQ(CurrentLanguage, Language::English);
  EXPECT_EQ(MainWindow->windowTitle(), QStringLiteral("Jadeboard"));
  EXPECT_EQ(MenuTitles().first(), QStringLiteral("&File"));
  EXPECT_EQ(Label(panel, "Turn"), QStringLiteral("Black to move"));
  EXPECT_EQ(FirstListedMove(), QStringLiteral("C2.5"));
  // Language=en replaces zh_CN in the settings file.
  EXPECT_NE(SettingsText().find("Language=en\n"), std::string::npos) << SettingsText();
  // The designed notation switch still gives coordinates, and back.
  ASSERT_TRUE(ClickMenuItem("View", "PV中英文切换"));
  EXPECT_EQ(FirstListedMove(), QStringLiteral("h2e2"));
  ASSERT_TRUE(ClickMenuItem("View", "PV中英文切换"));
  EXPECT_EQ(FirstListedMove(), QStringLiteral("C2.5"));

  NewGamePosition();
  ThinkOpt.ComputerPlays[Black] = 1;
  RefreshDisplayPosition();
}

TEST_F(LanguageTest, WithoutTheTranslationFilesTheTextsStayAsWrittenAndNoBoxIsShown) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  // An empty temporary folder holds no translation files; it is removed when empty goes out of
  // scope.
  TranslationsFolderOverride = empty.path().toStdString();
  SetLanguage(Language::English);
  EXPECT_TRUE(Boxes.empty()) << Boxes[0].text;
  // Without translations the texts stay as written in the source. The English window therefore
  // keeps the Chinese title and a mix of English and Chinese menu titles.
  EXPECT_EQ(MainWindow->windowTitle(), QStringLiteral("中国象棋Jadeboard"));
  EXPECT_EQ(MenuTitles(), QStringList({"&File", "游戏", "Option", "View", "引擎", "&Help"}));
  EXPECT_EQ(MenuItemText("&File", "新游戏"), QStringLiteral("新游戏\tF2"));
  EXPECT_EQ(Label(PlayerPanel(), "Turn"), QStringLiteral("轮到红方走棋"));
  // Moves still follow the language.
  EXPECT_EQ(MoveToNative(DisplayPosition, MoveFromText("h2e2")), "C2.5");
  // Clearing the override and setting English again reloads the translations, so the title is
  // English once more.
  TranslationsFolderOverride.clear();
  SetLanguage(Language::English);
  EXPECT_EQ(MainWindow->windowTitle(), QStringLiteral("Jadeboard"));
}

}  // namespace
