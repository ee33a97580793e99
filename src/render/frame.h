#pragma once
// Whole-frame operations: clearing, drawing a prepared picture, reading the frame back, GL errors.
#include <cstdint>
#include <vector>

void ClearFrame();
void SetClearColour(float r, float g, float b, float a);
// Draws an RGBA picture (rows bottom-up) over the whole client area of width x height.
void DrawPixelsFullWindow(const uint8_t* rgba, int width, int height);
// Reads the frame being drawn (before it is shown) as RGBA rows, bottom row first.
bool ReadFramePixels(int width, int height, std::vector<uint8_t>& rgba);
// The GL errors raised since the last call, oldest first; empty when none.
std::vector<unsigned> TakeGlErrors();
