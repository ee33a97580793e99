#include "platform/message_boxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "platform/hand_over.h"

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

QStyle::StandardPixmap StyleIcon(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Question: return QStyle::SP_MessageBoxQuestion;
    case QMessageBox::Warning: return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical: return QStyle::SP_MessageBoxCritical;
    default: return QStyle::SP_MessageBoxInformation;
  }
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Room kept around a box for the window manager's frame and title bar.
constexpr int FrameAllowance = 48;
// The message box's own margins, icon and buttons around its text, measured generously.
constexpr int BoxChromeHeight = 140;
constexpr int BoxChromeWidth = 120;

bool FitsOnScreen(const QString& text, const QFont& font, const QRect& available) {
  if (available.isEmpty()) return true;
  // A message box wraps a long text at about half the screen's width, 500 pixels at most.
  const int wrapWidth = std::max(100, std::min(available.width() / 2, 500) - BoxChromeWidth);
  QFontMetrics metrics(font);
  const QRect needed =
      metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, text);
  return needed.height() + BoxChromeHeight + FrameAllowance <= available.height();
}

// The parts of a message box around a text view that scrolls, sized to the screen's free area.
std::unique_ptr<QDialog> ScrollingBox(const QString& text, const QString& title, QMessageBox::Icon icon, bool yesNo,
                                      const QRect& available) {
  auto box = std::make_unique<QDialog>();
  QDialog* dialog = box.get();
  dialog->setWindowTitle(title);
  dialog->setObjectName(QStringLiteral("ScrollingMessageBox"));
  auto* iconLabel = new QLabel(dialog);
  const int iconSize = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, dialog);
  iconLabel->setPixmap(dialog->style()->standardIcon(StyleIcon(icon), nullptr, dialog).pixmap(iconSize, iconSize));
  iconLabel->setAlignment(Qt::AlignTop);
  auto* view = new QPlainTextEdit(text, dialog);
  view->setObjectName(QStringLiteral("messageText"));
  view->setReadOnly(true);
  view->setFrameShape(QFrame::NoFrame);
  view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  auto* buttons = new QDialogButtonBox(yesNo ? QDialogButtonBox::Yes | QDialogButtonBox::No : QDialogButtonBox::Ok, dialog);
  QPushButton* first = buttons->button(yesNo ? QDialogButtonBox::Yes : QDialogButtonBox::Ok);
  first->setDefault(true);
  first->setFocus();
  QObject::connect(buttons, &QDialogButtonBox::clicked, dialog, [dialog, buttons](QAbstractButton* button) {
    switch (buttons->standardButton(button)) {
      case QDialogButtonBox::Yes: return dialog->done(QMessageBox::Yes);
      case QDialogButtonBox::No: return dialog->done(QMessageBox::No);
      default: return dialog->done(QMessageBox::Ok);
    }
  });
  auto* row = new QHBoxLayout;
  row->addWidget(iconLabel);
  row->addWidget(view, 1);
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(row, 1);
  layout->addWidget(buttons);

  // As wide as the longest line where the screen allows, as tall as the screen allows.
  QFontMetrics metrics(view->font());
  int textWidth = 0;
  for (const QString& line : text.split('\n')) textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
  const int scrollBar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int wanted = textWidth + iconSize + scrollBar + 2 * view->document()->documentMargin() + 60;
  const QSize size(std::min(wanted, available.width() - FrameAllowance), available.height() - FrameAllowance);
  dialog->resize(size);
  dialog->move(available.left() + (available.width() - size.width()) / 2,
               available.top() + (available.height() - size.height()) / 2);
  return box;
}

bool ShowBox(std::string_view text, std::string_view title, MessageIcon icon, bool yesNo) {
  QScreen* screen = QGuiApplication::primaryScreen();
  std::unique_ptr<QDialog> box = MakeMessageBox(text, title, icon, yesNo, screen ? screen->availableGeometry() : QRect());
  return box->exec() == QMessageBox::Yes;
}

}  // namespace

MessageHandler DesktopMessageHandler() {
  return [](std::string_view text, std::string_view title, MessageIcon icon, bool yesNo) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app)) {
      std::fprintf(stderr, "[%.*s] %.*s\n", int(title.size()), title.data(), int(text.size()), text.data());
      return false;
    }
    if (QThread::currentThread() == app->thread()) return ShowBox(text, title, icon, yesNo);
    bool answer = false;
    HandOver(&answer);
    QMetaObject::invokeMethod(
        app,
        [&] {
          TakeOver(&answer);
          answer = ShowBox(text, title, icon, yesNo);
          HandOver(&answer);
        },
        Qt::BlockingQueuedConnection);
    TakeOver(&answer);
    return answer;
  };
}

std::unique_ptr<QDialog> MakeMessageBox(std::string_view text, std::string_view title, MessageIcon icon, bool yesNo,
                                        const QRect& available) {
  const QString body = FromUtf8(text);
  if (!FitsOnScreen(body, QApplication::font("QMessageBox"), available))
    return ScrollingBox(body, FromUtf8(title), ToQtIcon(icon), yesNo, available);
  auto box = std::make_unique<QMessageBox>(ToQtIcon(icon), FromUtf8(title), body,
                                           yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  box->setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
  return box;
}

MessageHandler ScriptedMessageHandler(bool answer) {
  return [answer](std::string_view text, std::string_view title, MessageIcon, bool yesNo) {
    std::fprintf(stderr, "[%.*s] %.*s\n", int(title.size()), title.data(), int(text.size()), text.data());
    return yesNo && answer;
  };
}
