#pragma once
// The core's message boxes on the desktop.
#include "common/messages.h"

// A QMessageBox with no owner: the text, the title, Yes/No or OK, the icon. Boxes asked for
// from another thread are shown on the window thread while the asking thread waits.
MessageHandler DesktopMessageHandler();

// Test seam: no box is shown; each is written to standard error and answered with answer.
MessageHandler ScriptedMessageHandler(bool answer);
