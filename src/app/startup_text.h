#pragma once
// The lines the start-up sequence writes on the window, each shown before the next step runs.
#include <QImage>
#include <string>
#include <vector>

#include "platform/screen_text.h"

void WriteStartupLine(int x, int y, const std::string& text);
void ClearStartupLines();
// Draws every line written so far and shows it; also after the window was covered.
void PresentStartupText();
const std::vector<ScreenTextLine>& StartupLines();
// The last start-up picture shown, kept when frames are captured.
const QImage& StartupPicture();

// From the first frame on, the window shows the game instead.
bool StartUpFinished();
void SetStartUpFinished(bool finished);
