#pragma once
// Text the engine echoes back to a GUI: whatever arrived on the line, made safe to print.
#include <cstddef>
#include <string>
#include <string_view>

// Printable ASCII and valid UTF-8 are kept; control characters, NUL and bytes that are not
// UTF-8 become \xNN escapes (a backslash becomes \\). Longer than maxBytes, the text is cut
// at a character and ends in "...".
std::string PrintableText(std::string_view text, size_t maxBytes = 64);
// The same between double quotes, as the "info string" messages quote what they refuse.
std::string Quoted(std::string_view text);
