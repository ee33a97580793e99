#include "platform/think_details_dialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "platform/dialog_units.h"

namespace {

QString FromUtf8(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  s.remove('\r');
  return s;
}

}  // namespace

ThinkDetailsDialog::ThinkDetailsDialog(QWidget* owner, const QIcon& icon) : QDialog(owner) {
  setObjectName(QStringLiteral("ThinkDetailsDialog"));
  setModal(false);
  QFontMetrics metrics(font());
  setFixedSize(DialogUnitsRect(metrics, 0, 0, 241, 104).size());

  edit_ = new QPlainTextEdit(this);
  edit_->setObjectName(QStringLiteral("edit1000"));
  edit_->setReadOnly(true);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setGeometry(DialogUnitsRect(metrics, 0, 2, 223, 61));

  auto* iconLabel = new QLabel(this);
  QRect iconRect = DialogUnitsRect(metrics, 6, 71, 20, 20);
  iconLabel->setGeometry(iconRect);
  if (!icon.isNull()) iconLabel->setPixmap(icon.pixmap(iconRect.size()));

  about_ = new QLabel(this);
  about_->setGeometry(DialogUnitsRect(metrics, 26, 70, 142, 23));
  caption_ = new QLabel(this);
  caption_->setGeometry(DialogUnitsRect(metrics, 182, 77, 55, 10));
  Retranslate();
}

void ThinkDetailsDialog::Retranslate() {
  setWindowTitle(QCoreApplication::translate("Dialogs", "思考细节"));
  about_->setText(QCoreApplication::translate("Dialogs", "中国象棋Jadeboard\nJadeboard 开发组"));
  caption_->setText(QCoreApplication::translate("Dialogs", "细节思考框"));
}

void ThinkDetailsDialog::SetText(std::string_view text) { edit_->setPlainText(FromUtf8(text)); }

void ThinkDetailsDialog::AppendText(std::string_view text) {
  QTextCursor cursor = edit_->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(FromUtf8(text));
  edit_->setTextCursor(cursor);
  edit_->ensureCursorVisible();
}

QString ThinkDetailsDialog::Text() const { return edit_->toPlainText(); }
