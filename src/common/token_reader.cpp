#include "common/token_reader.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

bool TokenReader::FromFile(const std::string& path, std::string& storage) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  storage = buffer.str();
  return true;
}

bool TokenReader::SkipBlanks() {
  if (failed_) return false;
  while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  if (pos_ == text_.size()) failed_ = true;
  return !failed_;
}

bool TokenReader::Label() {
  if (!SkipBlanks()) return false;
  while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  return true;
}

bool TokenReader::Word(std::string& out) {
  if (!SkipBlanks()) return false;
  size_t start = pos_;
  while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  out.assign(text_.substr(start, pos_ - start));
  return true;
}

bool TokenReader::Int(int32_t& value) {
  if (!SkipBlanks()) return false;
  size_t p = pos_;
  bool negative = false;
  if (text_[p] == '+' || text_[p] == '-') negative = text_[p++] == '-';
  size_t digitsStart = p;
  int64_t magnitude = 0;
  while (p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p]))) {
    magnitude = magnitude * 10 + (text_[p] - '0');
    if (magnitude > int64_t(INT32_MAX) + 1) { failed_ = true; return false; }
    ++p;
  }
  if (p == digitsStart) { failed_ = true; return false; }
  int64_t v = negative ? -magnitude : magnitude;
  if (v > INT32_MAX || v < INT32_MIN) { failed_ = true; return false; }
  value = int32_t(v);
  pos_ = p;
  return true;
}

bool TokenReader::Float(float& value) {
  if (!SkipBlanks()) return false;
  // strtof needs a terminated string; a number is never longer than this.
  char buffer[64];
  size_t n = 0;
  while (pos_ + n < text_.size() && n + 1 < sizeof buffer &&
         !std::isspace(static_cast<unsigned char>(text_[pos_ + n]))) {
    buffer[n] = text_[pos_ + n];
    ++n;
  }
  buffer[n] = '\0';
  char* end = nullptr;
  errno = 0;
  float v = std::strtof(buffer, &end);
  if (end == buffer || errno == ERANGE) { failed_ = true; return false; }
  value = v;
  pos_ += size_t(end - buffer);
  return true;
}

bool ReadCheckBlock(TokenReader& in, int32_t values[5]) {
  for (int i = 0; i < 5; ++i)
    if (!in.Int(values[i])) return false;
  return true;
}

bool CheckBlockHolds(const int32_t values[5]) {
  static constexpr int32_t expected[5] = {333, 444, 555, 666, 777};
  for (int i = 0; i < 5; ++i)
    if (values[i] != expected[i]) return false;
  return true;
}
