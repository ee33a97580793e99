#include "platform/desktop.h"

#include <QCursor>
#include <QDesktopServices>
#include <QUrl>

void SetCursorScreenPos(int x, int y) { QCursor::setPos(x, y); }

bool OpenUrl(const std::string& url) { return QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); }
