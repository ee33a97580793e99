/*
 * Keeps the list of recent game files in RecentGamesFileName and the file that Save writes to.
 * Each note re-reads the list from disk, moves the path to its head, and writes the whole list
 * back. The File menu's recent submenu re-reads the file each time it opens, so it shows what the
 * file holds at that moment. Its items send CommandRecentGame plus their index through the frame's
 * command handler.
 */
#include "app/recent_games.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/menu_commands.h"
#include "app/text_game_files.h"
#include "common/recent_list.h"
#include "platform/main_frame.h"
#include "record/file_commands.h"

const char* const RecentGamesFileName = "RecentGames.txt";
std::string CurrentGameFile;

namespace {

// The largest text a well-formed list can take: RecentListSize entries of at most RecentPathLimit
// plus two bytes each, with 64 bytes more.
constexpr size_t ReadLimit = RecentListSize * (RecentPathLimit + 2) + 64;

void WriteRecent(const std::vector<std::string>& paths) {
  // A list that cannot be written is only a convenience lost; the game goes on.
  std::ofstream out(RecentGamesFileName, std::ios::binary | std::ios::trunc);
  out << FormatRecentList(paths);
}

}  // namespace

std::vector<std::string> RecentGames() {
  std::ifstream in(RecentGamesFileName, std::ios::binary);
  if (!in) return {};
  // One byte more than the limit is read, so an over-long file comes out longer than ReadLimit and
  // is refused whole instead of being parsed cut short.
  std::string text(ReadLimit + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  if (text.size() > ReadLimit) return {};
  return ParseRecentList(text);
}

void NoteGameFile(const std::string& path, bool otherGames) {
  std::vector<std::string> paths = RecentGames();
  PushRecent(paths, path);
  WriteRecent(paths);
  // Save writes back only where the whole game fits.
  if (!otherGames && (IsGameFileName(path) || IsPgnFileName(path)))
    CurrentGameFile = path;
  else
    CurrentGameFile.clear();
}

void AttachRecentGamesMenu(MainFrame* frame) {
  const QList<QAction*> tops = frame->menuBar()->actions();
  if (tops.isEmpty() || !tops.first()->menu()) return;
  QMenu* file = tops.first()->menu();
  const QList<QAction*> items = file->actions();
  QMenu* recent = new QMenu(file);
  recent->setObjectName(QStringLiteral("RecentGames"));
  recent->menuAction()->setProperty(MainFrame::SourceTextProperty, QString::fromUtf8(RecentGamesMenuText));
  // With an empty File menu the submenu is appended; otherwise it goes before the last item.
  file->insertMenu(items.isEmpty() ? nullptr : items.last(), recent);
  frame->RetranslateMenus();
  QObject::connect(recent, &QMenu::aboutToShow, recent, [frame, recent] {
    recent->clear();
    const std::vector<std::string> paths = RecentGames();
    if (paths.empty()) recent->addAction(QCoreApplication::translate("Menu", "(无)"))->setEnabled(false);
    for (size_t i = 0; i < paths.size(); ++i) {
      QAction* action = recent->addAction(QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(paths[i])));
      const int id = CommandRecentGame + int(i);
      QObject::connect(action, &QAction::triggered, frame, [frame, id] { frame->GiveMenuCommand(id); });
    }
  });
}
