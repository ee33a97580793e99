#pragma once
// A modal list to choose one entry from, such as one game of a file that holds several.
#include <string>
#include <vector>

// True with the chosen index when the user accepted; false when cancelled.
bool ChooseFromList(const std::string& title, const std::string& label, const std::vector<std::string>& items,
                    int& chosen);

// Test seam: when set, answers instead of showing the list (-1 cancels).
extern int (*ListChooserAnswer)(const std::vector<std::string>& items);
