/*
 * Shows a modal, non-editable list through Qt's input dialog, or asks the test hook when one is
 * set, and reports the chosen index.
 */
#include "platform/list_chooser.h"

#include <QInputDialog>
#include <QStringList>

int (*ListChooserAnswer)(const std::vector<std::string>& items) = nullptr;

bool ChooseFromList(const std::string& title, const std::string& label, const std::vector<std::string>& items,
                    int& chosen) {
  if (items.empty()) return false;
  if (ListChooserAnswer) {
    chosen = ListChooserAnswer(items);
    // An answer outside the items counts as a cancel.
    return chosen >= 0 && chosen < int(items.size());
  }
  QStringList list;
  for (const std::string& item : items) list << QString::fromStdString(item);
  bool ok = false;
  const QString answer = QInputDialog::getItem(nullptr, QString::fromStdString(title), QString::fromStdString(label),
                                               list, 0, false, &ok);
  if (!ok) return false;
  // The index is looked up by text, so among equal entries the first is reported.
  chosen = int(list.indexOf(answer));
  return chosen >= 0;
}
