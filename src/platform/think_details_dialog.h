#pragma once
// The modeless dialog under the main window that collects the engine's textual output.
#include <QDialog>
#include <QIcon>
#include <string_view>

class QLabel;
class QPlainTextEdit;

class ThinkDetailsDialog : public QDialog {
 public:
  ThinkDetailsDialog(QWidget* owner, const QIcon& icon);

  void SetText(std::string_view text);
  // Appends at the end and scrolls to it; "\r\n" line ends become plain line breaks.
  void AppendText(std::string_view text);
  QString Text() const;
  // The dialog's own texts in the current language.
  void Retranslate();

 private:
  QPlainTextEdit* edit_;
  QLabel* about_;
  QLabel* caption_;
};
