// The game's dialogs and text windows as the player meets them: the help box on the screen,
// file dialogs that say what they do, the think-details dialog and the console window.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/help_text.h"
#include "app/main_window.h"
#include "app/text_windows.h"
#include "common/messages.h"
#include "platform/console_window.h"
#include "platform/main_frame.h"
#include "platform/message_boxes.h"
#include "platform/think_details_dialog.h"
#include "render/view_state.h"
#include "rules/position.h"
#include "search/think_options.h"
#include "search/think_report.h"
#include "window_fixture.h"

namespace fs = std::filesystem;

namespace {

QString ButtonText(const QAbstractButton* button) { return button->text().remove('&'); }

// The button of a box or dialog with the given text, without its '&'.
QPushButton* Button(QWidget* box, const QString& text) {
  for (QPushButton* b : box->findChildren<QPushButton*>())
    if (ButtonText(b) == text && b->isVisible()) return b;
  return nullptr;
}

QRect OnScreen(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

// What a box showed: where it and its button were, and whether its whole text could be read.
struct SeenBox {
  bool seen = false;
  QRect frame;
  QRect button;
  QString text;
  bool scrolls = false;
};

SeenBox Inspect(QWidget* box, const QString& buttonText) {
  SeenBox seen;
  seen.seen = true;
  seen.frame = box->frameGeometry();
  if (QPushButton* b = Button(box, buttonText)) seen.button = OnScreen(b);
  if (auto* view = box->findChild<QPlainTextEdit*>("messageText")) {
    seen.text = view->toPlainText();
    seen.scrolls = view->verticalScrollBar()->maximum() > 0;
  } else if (auto* message = qobject_cast<QMessageBox*>(box)) {
    seen.text = message->text();
  }
  return seen;
}

class DialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    char pattern[] = "/tmp/jadeboard-dialogs-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    folder_ = made;
    saved_ = ThinkOpt;
  }
  void TearDown() override {
    HaltTheEngine();
    ThinkOpt = saved_;
    BookEnabled = 1;
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    WindowTest::TearDown();
  }
  fs::path folder_;

 private:
  ThinkOptions saved_;
};

}  // namespace

// ---- The help box ----

// F1 shows the real box: on the screen with its button, its whole text readable by scrolling.
TEST_F(DialogTest, TheHelpBoxFitsTheScreenWithItsButton) {
  const MessageHandler recorder = SetMessageHandler(DesktopMessageHandler());
  SeenBox seen;
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !Button(box, "OK")) return;
    answer.stop();
    seen = Inspect(box, "OK");
    QTest::mouseClick(Button(box, "OK"), Qt::LeftButton);
  });
  answer.start();
  ClickKey(Qt::Key_F1);
  SetMessageHandler(recorder);
  ASSERT_TRUE(seen.seen);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(seen.frame)) << seen.frame.height() << " px on a screen of " << screen.height();
  EXPECT_TRUE(screen.contains(seen.button)) << "the OK button is off the screen";
  EXPECT_EQ(seen.text.toStdString(), HelpText());
}

// On smaller screens, and off the screen's corner, the box still fits and scrolls its text; a
// short text keeps the plain message box; the buttons answer as the box's buttons do.
TEST_F(DialogTest, MessageBoxesFitSmallerScreens) {
  struct Case {
    const char* name;
    std::string text;
    bool yesNo;
    QRect screen;
    const char* click;
    bool scrolls;
    int answer;
  };
  const std::string help = HelpText();
  const Case cases[] = {
      {"help, 1280 x 1024", help, false, QRect(0, 0, 1280, 1024), "OK", false, QMessageBox::Ok},
      {"help, 800 x 600", help, false, QRect(0, 0, 800, 600), "OK", true, QMessageBox::Ok},
      {"help, 640 x 480 off the corner", help, false, QRect(200, 100, 640, 480), "OK", true, QMessageBox::Ok},
      {"question, 640 x 480, Yes", help, true, QRect(0, 0, 640, 480), "Yes", true, QMessageBox::Yes},
      {"question, 640 x 480, No", help, true, QRect(0, 0, 640, 480), "No", true, QMessageBox::No},
      {"a short text", "开局库中总共3个局面,5个走法", false, QRect(0, 0, 640, 480), "OK", false, QMessageBox::Ok},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QDialog> box = MakeMessageBox(c.text, "帮助信息", MessageIcon::Question, c.yesNo, c.screen);
    SeenBox seen;
    QTimer::singleShot(0, box.get(), [&] {
      ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
      seen = Inspect(box.get(), c.click);
      if (QPushButton* b = Button(box.get(), c.click)) QTest::mouseClick(b, Qt::LeftButton);
      else box->reject();
    });
    const int result = box->exec();
    ASSERT_TRUE(seen.seen) << c.name;
    EXPECT_EQ(result, c.answer) << c.name;
    if (c.text.size() > 200) {
      EXPECT_TRUE(c.screen.contains(seen.frame)) << c.name << ": " << seen.frame.width() << "x" << seen.frame.height();
      EXPECT_TRUE(c.screen.contains(seen.button)) << c.name << ": the button is off the screen";
    }
    EXPECT_EQ(seen.text.toStdString(), c.text) << c.name;
    if (c.scrolls) EXPECT_TRUE(seen.scrolls) << c.name;
    if (c.text.size() < 200) EXPECT_NE(qobject_cast<QMessageBox*>(box.get()), nullptr) << c.name;
  }
}

// ---- File dialogs ----

// Saving asks in a dialog titled and labelled Save, opening in one that says Open; the chosen
// file is then written or read.
TEST_F(DialogTest, FileDialogsSayWhetherTheySaveOrOpen) {
  struct Case {
    const char* name;
    int key;
    std::vector<int> held;
    const char* file;
    QString says;
  };
  const Case cases[] = {
      {"SHIFT+F3 saves the game", Qt::Key_F3, {Qt::Key_Shift}, "game.cnd", "Save"},
      {"F3 opens a game", Qt::Key_F3, {}, "game.cnd", "Open"},
      {"SHIFT+F6 saves the options", Qt::Key_F6, {Qt::Key_Shift}, "mine.opt", "Save"},
      {"F6 opens options", Qt::Key_F6, {}, "mine.opt", "Open"},
  };
  for (const Case& c : cases) {
    const std::string path = (folder_ / c.file).string();
    QString title, accept;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
      if (!name) return;
      answer.stop();
      title = dialog->windowTitle();
      mode = dialog->acceptMode();
      if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
        for (QAbstractButton* b : buttons->buttons())
          if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) accept = ButtonText(b);
      name->setText(QString::fromStdString(path));
      QTest::keyClick(name, Qt::Key_Return);
    });
    answer.start();
    ClickKey(c.key, c.held);
    EXPECT_EQ(title, c.says) << c.name;
    EXPECT_EQ(accept, c.says) << c.name;
    EXPECT_EQ(mode, c.says == "Save" ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen) << c.name;
    EXPECT_TRUE(fs::is_regular_file(path)) << c.name;
    EXPECT_TRUE(Boxes.empty()) << c.name << ": " << Boxes.front().text;
    Boxes.clear();
  }
}

// ---- The think-details dialog ----

// Closed by the player, the dialog comes back with the View menu's item or with CTRL+TAB
// switching the think's details on, under the main window and with what was written meanwhile.
TEST_F(DialogTest, TheThinkDetailsDialogComesBackAfterItWasClosed) {
  ASSERT_NE(ThinkDetails, nullptr);
  struct Way {
    const char* name;
    std::function<void()> run;
  };
  const Way closes[] = {
      {"Escape", [] { QTest::keyClick(ThinkDetails, Qt::Key_Escape); }},
      {"the window's close", [] { ThinkDetails->close(); }},
  };
  const Way shows[] = {
      {"the View menu", [] { ASSERT_TRUE(ClickMenuItem("View", "思考细节")); }},
      {"CTRL+TAB off and on",
       [] {
         ClickKey(Qt::Key_Tab, {Qt::Key_Control});
         EXPECT_FALSE(ThinkDetails->isVisible());
         ClickKey(Qt::Key_Tab, {Qt::Key_Control});
       }},
  };
  for (const Way& close : closes)
    for (const Way& show : shows) {
      const std::string name = std::string(close.name) + ", then " + show.name;
      ThinkOpt.ShowThinking = 1;
      ShowThinkDetails();
      ASSERT_TRUE(WaitFor([] { return ThinkDetails->isVisible(); })) << name;
      close.run();
      ASSERT_TRUE(WaitFor([] { return !ThinkDetails->isVisible(); })) << name;
      // Written while closed: the evaluation line of G.
      ClickKey(Qt::Key_G);
      show.run();
      EXPECT_TRUE(WaitFor([] { return ThinkDetails->isVisible(); })) << name;
      EXPECT_EQ(ThinkOpt.ShowThinking, 1) << name;
      EXPECT_TRUE(ThinkDetails->Text().startsWith("side:RED Position eval=")) << name;
      const QRect client = MainWindow->ClientRectOnScreen();
      EXPECT_EQ(ThinkDetails->pos(), QPoint(client.left(), client.bottom() + 1)) << name;
      EXPECT_TRUE(WaitFor([] { return QGuiApplication::focusWindow() == Surface(); })) << name << ": the keys left the board";
    }
}

// Every character of a line in Chinese reaches the dialog, in the computer's think and in its
// pondering after the predicted reply, which the board does not show.
TEST_F(DialogTest, ChineseLinesReachTheThinkDetailsWhole) {
  // A cannon against king and advisor: the lines move the same few pieces again and again.
  const fs::path fen = folder_ / "cannon.fen";
  std::ofstream(fen) << "4k4/4a4/9/9/9/9/9/9/4C4/3K5 b";
  PvLanguage = 1;
  ThinkOpt.ShowThinking = 1;
  ThinkOpt.ShowFromDepth = 0;
  ThinkOpt.MaxDepth = 6;
  ThinkOpt.UsePondering = 1;
  BookEnabled = 0;  // searched lines, not book moves
  ThinkOpt.ComputerPlays[Red] = 0;
  ThinkOpt.ComputerPlays[Black] = 1;
  // Every line the dialog shows, whenever it changes.
  std::set<std::string> shown;
  auto* edit = ThinkDetails->findChild<QPlainTextEdit*>("edit1000");
  ASSERT_NE(edit, nullptr);
  const QMetaObject::Connection watch = QObject::connect(edit, &QPlainTextEdit::textChanged, [&] {
    for (const QString& line : edit->toPlainText().split('\n')) shown.insert(line.toStdString());
  });
  {
    FileDialogAnswer answer(fen.string());
    ClickKey(Qt::Key_F3);
  }
  // The computer answers, then ponders on the reply it expects until its depth is reached; the
  // dialog then holds the pondering's lines only.
  ASSERT_TRUE(WaitFor([] { return PonderMovePlayed == 1 && StopThinking == 1; }));
  ProcessEvents();
  const QStringList pondered = ThinkDetails->Text().split('\n');
  HaltTheEngine();
  QObject::disconnect(watch);
  for (const std::string& line : shown) EXPECT_EQ(line.find('?'), std::string::npos) << line;
  EXPECT_EQ(shown.count("开局库走法:"), 0u) << "a searched line is called a book move";
  // Lines of several moves, each named in Chinese ("炮五进6" and the like: 10 bytes at least).
  const auto longer = [](const QString& a, const QString& b) { return a.toUtf8().size() < b.toUtf8().size(); };
  ASSERT_FALSE(pondered.isEmpty());
  EXPECT_GE(std::max_element(pondered.begin(), pondered.end(), longer)->toUtf8().size(), 4 * 10)
      << ThinkDetails->Text().toStdString();
}

// The book's note comes with the book's moves only: the engine's answer to the central cannon
// comes from the book when the book is on, from a search when it is off.
TEST_F(DialogTest, TheBookNoteMarksBookMovesOnly) {
  PvLanguage = 1;
  ThinkOpt.ShowThinking = 1;
  ThinkOpt.ShowFromDepth = 0;
  ThinkOpt.MaxDepth = 3;
  ThinkOpt.UsePondering = 0;
  for (uint8_t book : {1, 0}) {
    ResetView();
    BookEnabled = book;
    ThinkOpt.ComputerPlays[Red] = 0;
    ThinkOpt.ComputerPlays[Black] = 1;
    ClickMouse(ProjectPoint(SquareToBoardPoint(SquareAt(7, 7))));
    ClickMouse(ProjectPoint(SquareToBoardPoint(SquareAt(4, 7))));
    ASSERT_TRUE(WaitFor([] { return Position.GamePly == 2 && !ThinkThreadExists(); })) << "book " << int(book);
    EXPECT_EQ(ThinkDetails->Text().startsWith("开局库走法:\n"), book == 1) << ThinkDetails->Text().toStdString();
  }
}

// ---- The console window ----

// SHIFT+TAB opens the console window, leaving the keys with the board; the think's trace, from
// the think thread as from G on the window thread, appears there in order, and stops with it.
TEST_F(DialogTest, TheThinksConsoleTraceAppearsInTheConsoleWindow) {
  ThinkOpt.ConsoleOutput = 0;
  if (Console()) Console()->close();
  ClickKey(Qt::Key_Tab, {Qt::Key_Shift});
  ASSERT_EQ(ThinkOpt.ConsoleOutput, 1);
  ASSERT_NE(Console(), nullptr);
  EXPECT_TRUE(WaitFor([] { return Console()->isVisible(); }));
  EXPECT_TRUE(WaitFor([] { return QGuiApplication::focusWindow() == Surface(); })) << "the keys left the board";
  const QString before = Console()->Text();

  ClickKey(Qt::Key_G);
  const QString afterG = Console()->Text();
  EXPECT_TRUE(afterG.mid(before.size()).startsWith("0 v=")) << afterG.mid(before.size()).toStdString();

  ThinkOpt.MaxDepth = 3;
  ThinkOpt.UsePondering = 0;
  BookEnabled = 0;
  ThinkOpt.ComputerPlays[Black] = 1;
  ClickMouse(ProjectPoint(SquareToBoardPoint(SquareAt(7, 7))));
  ClickMouse(ProjectPoint(SquareToBoardPoint(SquareAt(4, 7))));
  ASSERT_TRUE(WaitFor([] { return Position.GamePly == 2 && !ComputerToMove() && !ThinkThreadExists(); }));
  ProcessEvents();
  const QString think = Console()->Text().mid(afterG.size());
  const QStringList lines = think.split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 3) << think.toStdString();
  for (int depth = 1; depth <= 3; ++depth)
    EXPECT_TRUE(lines[depth - 1].startsWith(QString("%1 v=").arg(depth))) << think.toStdString();

  ClickKey(Qt::Key_Tab, {Qt::Key_Shift});
  EXPECT_EQ(ThinkOpt.ConsoleOutput, 0);
  const QString off = Console()->Text();
  ClickKey(Qt::Key_G);
  EXPECT_EQ(Console()->Text(), off);
}
