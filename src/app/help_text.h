#pragma once
// The help box (F1 and the Help menu): every key of the program in one text.
#include <string>

std::string HelpText();
void ShowHelp();
