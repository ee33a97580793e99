#pragma once
// Text written on the window while the program starts: yellow lines on black at pixel positions.
#include <QImage>
#include <string>
#include <vector>

struct ScreenTextLine {
  int x, y;  // top-left of the text, client pixels
  std::string text;
};

// The lines drawn over black, red 200, green 200, blue 0, as an RGBA picture of width x height.
QImage RenderScreenText(const std::vector<ScreenTextLine>& lines, int width, int height);
