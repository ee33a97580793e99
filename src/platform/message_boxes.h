#pragma once
// The core's message boxes on the desktop.
#include <QRect>
#include <memory>

#include "common/messages.h"

class QDialog;

// A QMessageBox with no owner: the text, the title, Yes/No or OK, the icon. Boxes asked for
// from another thread are shown on the window thread while the asking thread waits.
MessageHandler DesktopMessageHandler();

// The box for a text on a screen whose free area is available: a QMessageBox when it fits,
// else a box of the same parts that fits and scrolls its text. exec() gives QMessageBox::Yes,
// No or Ok.
std::unique_ptr<QDialog> MakeMessageBox(std::string_view text, std::string_view title, MessageIcon icon, bool yesNo,
                                        const QRect& available);

// Test seam: no box is shown; each is written to standard error and answered with answer.
MessageHandler ScriptedMessageHandler(bool answer);
