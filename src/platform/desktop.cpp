/*
 * Small desktop services over Qt. Addresses and files are opened through a replaceable opener, so
 * tests can stand in for the desktop.
 */
#include "platform/desktop.h"

#include <QCursor>
#include <QDesktopServices>
#include <QUrl>
#include <utility>

namespace {

DesktopOpener Opener = [](const std::string& target, bool isUrl) {
  const QString text = QString::fromStdString(target);
  return QDesktopServices::openUrl(isUrl ? QUrl(text) : QUrl::fromLocalFile(text));
};

}  // namespace

void SetCursorScreenPos(int x, int y) { QCursor::setPos(x, y); }

bool OpenUrl(const std::string& url) { return Opener(url, true); }

bool OpenPath(const std::string& path) { return Opener(path, false); }

// exchange hands back the old opener so a test can put it back.
DesktopOpener SetDesktopOpener(DesktopOpener opener) { return std::exchange(Opener, std::move(opener)); }
