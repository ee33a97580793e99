#pragma once
// Text files of other programs come as UTF-8 (with or without a byte-order mark) or as GBK.
#include <string>
#include <string_view>

// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);
// The text as UTF-8: a BOM is dropped, valid UTF-8 is kept, anything else is read as GBK
// (GB18030, its superset). False when the bytes are neither.
bool DecodeText(std::string_view bytes, std::string& utf8);
// The next code point of UTF-8 text at `at`, advancing it; U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view text, size_t& at);
void AppendUtf8(std::string& out, char32_t cp);
