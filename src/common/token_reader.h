#pragma once
// Reads the program's whitespace-separated text files the way formatted C input
// does: labels are single tokens, numbers are decimal. The first item that does
// not parse makes every later read fail too, so a damaged file never reads "in step".
#include <cstdint>
#include <string>
#include <string_view>

class TokenReader {
 public:
  explicit TokenReader(std::string_view text) : text_(text) {}

  // Opens and reads a whole file; false (and an empty reader) when it cannot be read.
  static bool FromFile(const std::string& path, std::string& storage);

  bool Label();                 // skips one token
  bool Int(int32_t& value);     // a decimal integer within 32 bits
  bool Float(float& value);     // a decimal float
  bool Word(std::string& out);  // one token
  bool Failed() const { return failed_; }

 private:
  bool SkipBlanks();
  std::string_view text_;
  size_t pos_ = 0;
  bool failed_ = false;
};

// Reads the five check numbers 333 444 555 666 777 that end every text file of the program.
bool ReadCheckBlock(TokenReader& in, int32_t values[5]);
bool CheckBlockHolds(const int32_t values[5]);
