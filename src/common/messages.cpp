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

}  // namespace

bool AskYesNo(std::string_view text, std::string_view title) {
  return Handler()(text, title, MessageIcon::Question, true);
}

void ShowStatement(std::string_view text, std::string_view title) {
  Handler()(text, title, MessageIcon::Information, false);
}

void ShowMessage(std::string_view text, std::string_view title, MessageIcon icon) {
  Handler()(text, title, icon, false);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
  MessageHandler previous = std::move(Handler());
  Handler() = handler ? std::move(handler) : MessageHandler(LogToStderr);
  return previous;
}

void ShowNumber(int n) { ShowMessage(Format("n=%d", n), "debug a integer"); }
