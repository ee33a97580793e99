#include "common/config.h"

#include "common/token_reader.h"

int32_t HashSizeMB = 32;
int32_t ConfigSecondValue = 1;

bool ReadConfigText(std::string_view text) {
  TokenReader in(text);
  int32_t value;
  if (!in.Label() || !in.Int(value)) return false;
  HashSizeMB = value;
  if (!in.Label() || !in.Int(value)) return false;
  ConfigSecondValue = value;
  int32_t check[5];
  return ReadCheckBlock(in, check) && CheckBlockHolds(check);
}

bool ReadConfig(const std::string& path) {
  std::string text;
  if (!TokenReader::FromFile(path, text)) return false;
  return ReadConfigText(text);
}
