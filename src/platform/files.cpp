/*
 * Wraps Qt's file dialog and std::filesystem to choose, test and list files. Filters are
 * translated and rewritten into Qt's form. Names are matched against '*' and '?' patterns,
 * ignoring case. Listing failures are reported in a message box, and paths are split at the last
 * separator of either kind.
 */
#include "platform/files.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/messages.h"
#include "common/shown_text.h"

namespace fs = std::filesystem;

namespace {

// Qt reads the patterns from the last parentheses, separated by spaces.
QString QtFilter(const FileFilter& filter) {
  // Marked "Dialogs" where the filter is made.
  QString description = QCoreApplication::translate("Dialogs", filter.description.c_str());
  // Drops a pattern list already present in the translated description so it isn't shown twice:
  // "Chess files (*.cnd; *.Fen)" becomes "Chess files (*.cnd *.Fen)".
  int open = description.lastIndexOf('(');
  if (open > 0) description = description.left(open).trimmed();
  QStringList patterns;
  for (const QString& p : QString::fromStdString(filter.patterns).split(';', Qt::SkipEmptyParts))
    patterns << p.trimmed();
  return description + " (" + patterns.join(' ') + ")";
}

constexpr const char* ListTitle = MarkText("Dialogs", "你好！");

}  // namespace

bool ChooseFile(std::string& path, const FileFilter& filter, const std::string& initialFolder, ChooseFor purpose) {
  path.clear();
  const bool saving = purpose == ChooseFor::Save;
  // The title says what the accept button says, in Qt's own words.
  QFileDialog dialog(nullptr, saving ? QStringLiteral("Save") : QStringLiteral("Open"),
                     QString::fromStdString(initialFolder), QtFilter(filter));
  dialog.setObjectName(saving ? QStringLiteral("SaveFileDialog") : QStringLiteral("OpenFileDialog"));
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix("CND");
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // Cancel, or an accept with nothing selected, leaves path empty.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  QString chosen = dialog.selectedFiles().first();
  std::error_code error;
  // A name typed into a folder that doesn't exist is refused here.
  if (!fs::is_directory(fs::path(chosen.toStdString()).parent_path(), error)) return false;
  path = chosen.toStdString();
  return true;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::exists(fs::path(path), error);
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // Iterative wildcard match with one backtrack point for the last '*'.
  size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

int ListFiles(const std::string& folder, const std::string& pattern, std::vector<std::string>& names) {
  std::vector<std::string> found;
  std::error_code error;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), error);
  if (!error) {
    for (fs::directory_iterator end; it != end; it.increment(error)) {
      std::error_code typeError;
      if (it->is_regular_file(typeError) && MatchesPattern(it->path().filename().string(), pattern))
        found.push_back(it->path().filename().string());
    }
  }
  // A missing folder is reported as finding no file, not as a read error.
  if (error && error != std::errc::no_such_file_or_directory) {
    ShowMessage(ShownText("Dialogs", "Couldn't find next file."), ShownText("Dialogs", ListTitle));
    return 0;
  }
  if (found.empty()) {
    ShowMessage(ShownText("Dialogs", "No file found."), ShownText("Dialogs", ListTitle));
    return 0;
  }
  std::sort(found.begin(), found.end());
  // Sorting before cutting keeps the first 199 names in byte order.
  if (found.size() > size_t(MaxListedFiles)) found.resize(MaxListedFiles);
  names.insert(names.end(), found.begin(), found.end());
  return int(found.size());
}

int SplitPath(const std::string& path, std::string& folder, std::string& name) {
  // Either separator counts, so "C:\games/a.cnd" splits after the '/'.
  size_t at = path.find_last_of("/\\");
  if (at == std::string::npos) {
    folder.clear();
    name = path;
    return -1;
  }
  folder = path.substr(0, at + 1);
  name = path.substr(at + 1);
  return int(at);
}
