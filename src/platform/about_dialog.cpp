/*
 * Shows the About box as a fixed-size modal dialog, laid out in dialog units of a 10-point font,
 * with the icon, the name text, and OK and Cancel buttons, and returns which button closed it.
 */
#include "platform/about_dialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/dialog_units.h"

int ShowAboutDialog(QWidget* owner, const QIcon& icon) {
  QDialog dialog(owner);
  dialog.setWindowTitle(QCoreApplication::translate("Dialogs", "About"));
  QFont font = dialog.font();
  font.setPointSize(10);
  dialog.setFont(font);
  QFontMetrics metrics(font);
  // The size follows the font: with an average character width of 8 pixels, 204 units give 204*8/4
  // = 408 pixels across.
  dialog.setFixedSize(DialogUnitsRect(metrics, 0, 0, 204, 62).size());

  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setGeometry(DialogUnitsRect(metrics, 147, 7, 50, 14));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  cancel->setGeometry(DialogUnitsRect(metrics, 147, 24, 50, 14));
  // done(1) and done(2) end exec with the button's own number.
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(1); });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(2); });

  auto* iconLabel = new QLabel(&dialog);
  QRect iconRect = DialogUnitsRect(metrics, 15, 18, 20, 20);
  iconLabel->setGeometry(iconRect);
  if (!icon.isNull()) iconLabel->setPixmap(icon.pixmap(iconRect.size()));
  auto* text = new QLabel(QCoreApplication::translate("Dialogs", "中国象棋Jadeboard\nJadeboard 开发组"), &dialog);
  text->setGeometry(DialogUnitsRect(metrics, 36, 13, 99, 32));

  int result = dialog.exec();
  return result == 1 ? 1 : 2;  // closing the box counts as Cancel
}
