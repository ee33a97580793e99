#pragma once
// Texts the player reads, in the player's language. The core writes them as designed (Chinese)
// and asks for them here where it shows them; the window installs the translator, while headless
// programs and tests keep the texts as written.
#include <functional>
#include <string>

// Marks a text defined apart from where it is shown, so the translation tools find it; the
// place that shows it passes it through ShownText with the same context.
constexpr const char* MarkText(const char* /*context*/, const char* text) { return text; }

// The text in the player's language: the translator's answer, else the text itself.
std::string ShownText(const char* context, const char* text);

// Given the context and the text as written; an empty answer means "no translation".
using TextTranslator = std::function<std::string(const char* context, const char* text)>;
// Replaces the translator (null: none); returns the previous one.
TextTranslator SetTextTranslator(TextTranslator translator);
