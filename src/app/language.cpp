#include "app/language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <filesystem>
#include <system_error>

#include "app/main_window.h"
#include "app/window_views.h"
#include "common/shown_text.h"
#include "platform/main_frame.h"
#include "platform/think_details_dialog.h"
#include "record/notation.h"
#include "ui/window_settings.h"

#ifndef JADEBOARD_INSTALLED_TRANSLATIONS
#define JADEBOARD_INSTALLED_TRANSLATIONS "../share/jadeboard/translations"
#endif

Language CurrentLanguage = Language::Chinese;
std::string TranslationsFolderOverride;

namespace {

QTranslator* Ours = nullptr;

const char* QmName(Language language) {
  return language == Language::English ? "jadeboard_en.qm" : "jadeboard_zh_CN.qm";
}

void Unload(QTranslator*& translator) {
  if (!translator) return;
  QCoreApplication::removeTranslator(translator);
  delete translator;
  translator = nullptr;
}

QTranslator* Load(const QString& file, const QString& folder) {
  auto* translator = new QTranslator;
  if (translator->load(file, folder) && QCoreApplication::installTranslator(translator)) return translator;
  delete translator;
  return nullptr;
}

}  // namespace

Language LanguageForLocale(const std::string& localeName) {
  return localeName.rfind("zh", 0) == 0 ? Language::Chinese : Language::English;
}

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "zh_CN"; }

std::string TranslationsFolder() {
  if (!TranslationsFolderOverride.empty()) return TranslationsFolderOverride;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "translations";
  for (const char* relative : {JADEBOARD_INSTALLED_TRANSLATIONS, "../translations"}) {
    const std::filesystem::path folder = (program.parent_path() / relative).lexically_normal();
    if (std::filesystem::is_regular_file(folder / QmName(Language::English), error)) return folder.string();
  }
  return (program.parent_path() / "../translations").lexically_normal().string();
}

void ApplyLanguage(Language language) {
  CurrentLanguage = language;
  // Installed once: the core's texts go through Qt's translators, whichever are loaded.
  static bool translatorSet = false;
  if (!translatorSet) {
    translatorSet = true;
    SetTextTranslator([](const char* context, const char* text) {
      return QCoreApplication::translate(context, text).toStdString();
    });
  }
  if (QCoreApplication::instance()) {
    Unload(Ours);
    Ours = Load(QString::fromLatin1(QmName(language)), QString::fromStdString(TranslationsFolder()));
  }
  WxfNotation = language == Language::English ? 1 : 0;
}

void ApplyStartLanguage() {
  const std::string chosen = LoadWindowSettings(WindowSettingsFile).language;
  // The default locale is the system's unless a test has set another.
  ApplyLanguage(chosen.empty() ? LanguageForLocale(QLocale().name().toStdString())
                               : LanguageForLocale(chosen));
}

std::string WindowTitleText() { return ShownText("Window", WindowTitle); }

void SetLanguage(Language language) {
  ApplyLanguage(language);
  RememberLanguage(LanguageCode(language));
  if (!MainWindow) return;
  MainWindow->setWindowTitle(QString::fromStdString(WindowTitleText()));
  MainWindow->RetranslateMenus();
  if (ThinkDetails) ThinkDetails->Retranslate();
  RetranslateWindowViews();
  DrawFrame();
}

void SwitchLanguage() {
  SetLanguage(CurrentLanguage == Language::English ? Language::Chinese : Language::English);
}
