/*
 * Finds and prepares the per-user data folder. Paths are made absolute and canonical, and a folder
 * inside the defaults is refused. Default files the folder lacks are copied in, and the folder
 * becomes the current directory. Paths are compared component by component, not as strings.
 */
#include "platform/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Compares leading components, so /a/bc is not inside /a/b; an empty last component that comes
// from a trailing separator of outer is skipped.
bool IsInside(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

fs::path Canonical(const fs::path& p) {
  std::error_code error;
  // weakly_canonical resolves the parts that exist and keeps the rest, so a folder not yet created
  // still gets one spelling; on error the plain absolute path is used.
  fs::path result = fs::weakly_canonical(fs::absolute(p, error), error);
  return error ? fs::absolute(p) : result;
}

}  // namespace

std::string DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored and HOME is used instead.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "jadeboard").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / "jadeboard").string();
  return {};
}

bool PrepareDataFolder(const std::string& folder, const std::string& defaults, std::string& error) {
  if (folder.empty()) {
    error = "no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir DIR";
    return false;
  }
  fs::path target = Canonical(folder);
  fs::path source = Canonical(defaults);
  if (IsInside(target, source)) {
    error = "the data folder " + target.string() + " lies inside the program's default files " + source.string();
    return false;
  }
  std::error_code ec;
  fs::create_directories(target, ec);
  if (!fs::is_directory(target, ec)) {
    error = "cannot create the data folder " + target.string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  if (fs::is_directory(source, ec)) {
    for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code fileError;
      if (!it->is_regular_file(fileError)) continue;
      fs::path relative = fs::relative(it->path(), source, fileError);
      fs::path copy = target / relative;
      // Anything already at the copy's place is kept, even a link; a file whose relative path
      // can't be worked out is skipped.
      if (fileError || fs::exists(fs::symlink_status(copy, fileError))) continue;
      fs::create_directories(copy.parent_path(), fileError);
      // Never replaces: a file that appeared meanwhile is the user's.
      fs::copy_file(it->path(), copy, fs::copy_options::skip_existing, fileError);
      if (fileError) {
        error = "cannot copy " + it->path().string() + " to " + copy.string() + ": " + fileError.message();
        return false;
      }
    }
    if (ec) {
      error = "cannot read the default files in " + source.string() + ": " + ec.message();
      return false;
    }
  }
  fs::current_path(target, ec);
  if (ec) {
    error = "cannot enter the data folder " + target.string() + ": " + ec.message();
    return false;
  }
  return true;
}
