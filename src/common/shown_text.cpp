#include "common/shown_text.h"

#include <utility>

namespace {

TextTranslator& Translator() {
  static TextTranslator translator;
  return translator;
}

}  // namespace

std::string ShownText(const char* context, const char* text) {
  if (const TextTranslator& translate = Translator()) {
    std::string answer = translate(context, text);
    if (!answer.empty()) return answer;
  }
  return text;
}

TextTranslator SetTextTranslator(TextTranslator translator) {
  TextTranslator previous = std::move(Translator());
  Translator() = std::move(translator);
  return previous;
}
