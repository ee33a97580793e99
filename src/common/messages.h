#pragma once
// The message seam: the core reports to the user through these boxes.
// The game installs handlers that show real boxes; headless programs and tests
// keep the default, which logs to standard error and answers No.
#include <functional>
#include <string_view>

enum class MessageIcon { Question, Information, Warning, Error };

using MessageHandler = std::function<bool(std::string_view text, std::string_view title, MessageIcon icon, bool yesNo)>;

// Yes/No question box; true for Yes.
bool AskYesNo(std::string_view text, std::string_view title);
// A statement: one OK button and the information icon. Nothing to answer, so nothing is asked.
void ShowStatement(std::string_view text, std::string_view title);
// Plain box with an OK button (the fixed English "ERROR"/"SHUTDOWN ERROR" boxes and the like).
void ShowMessage(std::string_view text, std::string_view title, MessageIcon icon = MessageIcon::Information);

// A number in a box ("n=%d", "debug a integer"), for inspecting a count.
void ShowNumber(int n);

// Replaces the handler; returns the previous one so a test can restore it.
MessageHandler SetMessageHandler(MessageHandler handler);
// Told as every box opens (true) and once it has closed (false), whichever handler shows it:
// the game's clock does not run while a box waits for the player.
void SetMessageBoxWatcher(std::function<void(bool open)> watcher);
