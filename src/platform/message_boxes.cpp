#include "platform/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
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

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

bool ShowBox(std::string_view text, std::string_view title, MessageIcon icon, bool yesNo) {
  QMessageBox box(ToQtIcon(icon), FromUtf8(title), FromUtf8(text),
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
  return box.exec() == QMessageBox::Yes;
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

MessageHandler ScriptedMessageHandler(bool answer) {
  return [answer](std::string_view text, std::string_view title, MessageIcon, bool yesNo) {
    std::fprintf(stderr, "[%.*s] %.*s\n", int(title.size()), title.data(), int(text.size()), text.data());
    return yesNo && answer;
  };
}
