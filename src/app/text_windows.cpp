#include "app/text_windows.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <cstdio>
#include <string>

#include "app/commands.h"
#include "app/main_window.h"
#include "platform/console_window.h"
#include "platform/main_frame.h"
#include "platform/think_details_dialog.h"
#include "search/think_report.h"

namespace {

// Owned by the main window; the pointer clears itself when the window goes.
QPointer<ConsoleWindow> TheConsole;

// Beside the think-details dialog when there is room, else under the main window's client area.
void PlaceConsole(ConsoleWindow* console) {
  QRect client = MainWindow->ClientRectOnScreen();
  QPoint at(client.left(), client.top() + client.height());
  if (ThinkDetails) at = QPoint(ThinkDetails->frameGeometry().right() + 1, ThinkDetails->frameGeometry().top());
  console->move(at);
}

void AppendToConsole(const std::string& text) {
  if (!MainWindow) return;  // the program is closing
  OpenConsoleWindow();
  TheConsole->AppendText(text);
}

}  // namespace

void ShowThinkDetails() {
  if (!MainWindow || !ThinkDetails) return;
  OnMoveMessage();  // under the main window, wherever that went meanwhile
  ThinkDetails->show();
  ThinkDetails->raise();
  BackToBoard();
}

void OpenConsoleWindow() {
  if (!MainWindow) return;
  if (!TheConsole) {
    TheConsole = new ConsoleWindow(MainWindow);
    PlaceConsole(TheConsole);
  }
  if (TheConsole->isVisible()) return;
  TheConsole->show();
  TheConsole->raise();
}

ConsoleWindow* Console() { return TheConsole.data(); }

void WriteConsole(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (QThread::currentThread() == app->thread()) return AppendToConsole(std::string(text));
  QMetaObject::invokeMethod(app, [line = std::string(text)] { AppendToConsole(line); }, Qt::QueuedConnection);
}

void InstallConsoleWindow() {
  SetThinkConsole([](const char* text) { WriteConsole(text); });
}
