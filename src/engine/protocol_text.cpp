/*
 * Makes raw command text printable for echoing back to a GUI. Printable ASCII passes through and a
 * backslash is doubled. A valid UTF-8 sequence of two to four bytes is copied whole, and every
 * other byte becomes a \xNN escape. Output stops before it would pass maxBytes.
 */
#include "engine/protocol_text.h"

#include <cstdint>

namespace {

// Length of the valid UTF-8 sequence of two to four bytes at text[i], or 0. Overlong forms,
// surrogates, code points past U+10FFFF and the C1 controls count as invalid.
size_t Utf8Length(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return uint8_t(text[k]); };
  const uint8_t lead = byte(i);
  size_t length;
  uint32_t code;
  // 0xC0 and 0xC1 can only start overlong two-byte forms, and leads above 0xF4 start code points
  // past U+10FFFF, so these ranges leave them out.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
  else return 0;
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i + k) & 0x3F);
  }
  const uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  // The check code < 0xA0 only bites for two-byte forms and rejects the C1 controls U+0080 to
  // U+009F. For example, C2 85 decodes to 0x85 and returns 0, so the caller escapes each byte as
  // \xC2\x85.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code < 0xA0) return 0;
  return length;
}

}  // namespace

std::string PrintableText(std::string_view text, size_t maxBytes) {
  static const char* const Hex = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const uint8_t ch = uint8_t(text[i]);
    std::string piece;
    size_t used = 1;
    if (ch == '\\') piece = "\\\\";
    else if (ch >= 0x20 && ch < 0x7F) piece = char(ch);
    else if (const size_t n = Utf8Length(text, i)) piece = std::string(text.substr(i, n)), used = n;
    else piece = std::string("\\x") + Hex[ch >> 4] + Hex[ch & 15];
    // The text is cut before a whole piece, so an escape or a multibyte character is never split.
    // The added "..." can make the result up to three bytes longer than maxBytes.
    if (out.size() + piece.size() > maxBytes) return out + "...";
    out += piece;
    i += used;
  }
  return out;
}

std::string Quoted(std::string_view text) { return "\"" + PrintableText(text) + "\""; }
