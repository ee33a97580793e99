#pragma once
// The console of the think's trace and of the speed test, as a window of the game: a desktop
// start has no terminal to show standard output on.
#include <QDialog>
#include <QString>
#include <string_view>

class QPlainTextEdit;

class ConsoleWindow : public QDialog {
 public:
  explicit ConsoleWindow(QWidget* owner);

  // Appends at the end and scrolls to it; the text is UTF-8, "\r\n" counts as one line break.
  void AppendText(std::string_view text);
  QString Text() const;

 protected:
  // A new language's translations: the title again.
  void changeEvent(QEvent* event) override;

 private:
  QPlainTextEdit* edit_;
};
