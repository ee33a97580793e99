#include "common/messages.h"

#include <cstdio>
#include <utility>

#include "common/text_format.h"

namespace {

bool LogToStderr(std::string_view text, std::string_view title, MessageIcon, bool) {
  std::fprintf(stderr, "[%.*s] %.*s\n", int(title.size()), title.data(), int(text.size()), text.data());
  return false;
}

MessageHandler& Handler() {
  static MessageHandler handler = LogToStderr;
  return handler;
}

std::function<void(bool)>& Watcher() {
  static std::function<void(bool)> watcher;
  return watcher;
}

bool ShowBox(std::string_view text, std::string_view title, MessageIcon icon, bool yesNo) {
  // A copy: the handler may change the watcher while its box is up.
  const std::function<void(bool)> watcher = Watcher();
  if (watcher) watcher(true);
  const bool yes = Handler()(text, title, icon, yesNo);
  if (watcher) watcher(false);
  return yes;
}

}  // namespace

bool AskYesNo(std::string_view text, std::string_view title) {
  return ShowBox(text, title, MessageIcon::Question, true);
}

void ShowStatement(std::string_view text, std::string_view title) {
  ShowBox(text, title, MessageIcon::Information, false);
}

void ShowMessage(std::string_view text, std::string_view title, MessageIcon icon) {
  ShowBox(text, title, icon, false);
}

void SetMessageBoxWatcher(std::function<void(bool open)> watcher) { Watcher() = std::move(watcher); }

MessageHandler SetMessageHandler(MessageHandler handler) {
  MessageHandler previous = std::move(Handler());
  Handler() = handler ? std::move(handler) : MessageHandler(LogToStderr);
  return previous;
}

void ShowNumber(int n) { ShowMessage(Format("n=%d", n), "debug a integer"); }
