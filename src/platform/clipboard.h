#pragma once
// The desktop clipboard's text.
#include <string>

std::string ClipboardText();
void SetClipboardText(const std::string& text);
