#pragma once
// The file chooser, file tests and listings, and path splitting.
#include <string>
#include <vector>

struct FileFilter {
  std::string description;  // "Chess files (*.cnd; *.Fen)"
  std::string patterns;     // "*.cnd; *.Fen"
};

// Opening asks for a file to read, saving for a name to write to (titled and labelled so).
enum class ChooseFor { Open, Save };

// The file dialog with no owner: the path must lie in an existing folder, the default extension
// is "CND"; a new name is allowed and the caller asks before it overwrites a file. True when the
// user chose a file.
bool ChooseFile(std::string& path, const FileFilter& filter, const std::string& initialFolder,
                ChooseFor purpose = ChooseFor::Open);

bool FileExists(const std::string& path);

// Appends the names (without folder) of the files in folder matching pattern ('*' and '?',
// case-insensitive), sorted, at most MaxListedFiles; returns how many. Reports an empty or
// unreadable folder in a box.
constexpr int MaxListedFiles = 199;
int ListFiles(const std::string& folder, const std::string& pattern, std::vector<std::string>& names);

// folder = everything up to and including the last '/' or '\', name = the rest.
// Returns the separator's index, -1 when there is none.
int SplitPath(const std::string& path, std::string& folder, std::string& name);

// Whether a name matches a pattern of '*' and '?', ignoring ASCII case.
bool MatchesPattern(const std::string& name, const std::string& pattern);
