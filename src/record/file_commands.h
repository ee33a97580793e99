#pragma once
// The open and save commands' handling of a chosen name: ".cnd" anywhere in it means a saved
// game, otherwise a FEN file. Messages go through the message seam.
#include <cstdint>
#include <string>

extern const char* const FileErrorText;   // "文件无法正常打开,请检查路径是否正确!"
extern const char* const FileErrorTitle;  // "文件错误"

bool IsGameFileName(const std::string& path);
bool IsFenFileName(const std::string& path);

// Opens a saved game (LoadGame) or a FEN file, upside down on request; on failure shows the
// file-error message and the game stays as it was. The caller has halted the engine.
bool OpenGameFile(const std::string& path, bool upsideDown, uint8_t (&computerPlays)[2]);

enum class SaveResult { Saved, Declined, NotAFileType, Failed };

// Saves a game (asking before replacing a file) or a FEN file; any other name saves nothing.
// A failed save shows the file-error message. The caller has halted the engine.
// Without askToReplace a game file is written over silently (saving again to the game's own file).
SaveResult SaveGameFile(const std::string& path, const uint8_t (&computerPlays)[2], bool askToReplace = true);
