#pragma once
// The About box (command 104): the program's name and its makers, OK and Cancel.
#include <QIcon>

class QWidget;

// Returns 1 for OK, 2 for Cancel, as the dialog's buttons are numbered.
int ShowAboutDialog(QWidget* owner, const QIcon& icon);
