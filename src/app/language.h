#pragma once
// The window's language: Chinese (the texts as the program writes them) or English. It follows
// the system's locale unless the player chose one in the View menu; the choice is kept in the
// data folder's "Window.ini". English comes from jadeboard_en.qm, the Chinese forms of the
// English menu words from jadeboard_zh_CN.qm; without the file the texts stay as written.
#include <string>

enum class Language { Chinese, English };

extern Language CurrentLanguage;

// zh_* (zh_CN, zh_TW.UTF-8, zh) gives Chinese, anything else English.
Language LanguageForLocale(const std::string& localeName);
// The value kept in Window.ini: "zh_CN" or "en".
const char* LanguageCode(Language language);
// Where the .qm files are read from: set by a test; empty: beside the program, installed
// (../share/jadeboard/translations) or in its build tree (../translations).
extern std::string TranslationsFolderOverride;
std::string TranslationsFolder();

// Loads the language's translations; every text shown afterwards comes in it, and moves are
// named in its notation (Chinese, or WXF). A missing or unreadable file leaves the texts as written.
void ApplyLanguage(Language language);
// Before the window is made: the language kept in Window.ini, else the system's.
void ApplyStartLanguage();
// The View menu's item: the other language, kept in Window.ini, every text of the window redrawn.
void SwitchLanguage();
void SetLanguage(Language language);
// The window title in the current language.
std::string WindowTitleText();
