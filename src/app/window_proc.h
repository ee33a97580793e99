#pragma once
// The main window's procedure: routes each message to its handler.
#include "platform/window_procedure.h"

WindowProcedure* ShellWindowProcedure();
