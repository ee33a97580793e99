#include "platform/console_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Long runs (a speed test over a folder, a trace left on for a game) keep only their last lines.
constexpr int KeptLines = 5000;

}  // namespace

ConsoleWindow::ConsoleWindow(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QCoreApplication::translate("Dialogs", "控制台"));
  setObjectName(QStringLiteral("ConsoleWindow"));
  setModal(false);
  // Opened by a think or a key while the player looks at the board: the keys stay there.
  setAttribute(Qt::WA_ShowWithoutActivating);
  edit_ = new QPlainTextEdit(this);
  edit_->setObjectName(QStringLiteral("console"));
  edit_->setReadOnly(true);
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setMaximumBlockCount(KeptLines);
  edit_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_);
  resize(560, 240);
}

void ConsoleWindow::AppendText(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  s.remove('\r');
  QTextCursor cursor = edit_->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(s);
  edit_->setTextCursor(cursor);
  edit_->ensureCursorVisible();
}

QString ConsoleWindow::Text() const { return edit_->toPlainText(); }

void ConsoleWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) setWindowTitle(QCoreApplication::translate("Dialogs", "控制台"));
  QDialog::changeEvent(event);
}
