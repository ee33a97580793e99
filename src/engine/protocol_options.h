#pragma once
// The search switches both protocols offer, by their UCI names (UCCI uses them in lower case).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SwitchOption {
  const char* name;     // UCI name; the UCCI name is the same in lower case
  bool check;           // a check box (true/false), else a number within min..max
  int32_t min, max;
  std::function<int32_t()> get;
  std::function<void(int32_t)> set;
};

const std::vector<SwitchOption>& SwitchOptions();
// The option whose UCI name or lower-case UCCI name is `name`, or nullptr.
const SwitchOption* FindSwitchOption(const std::string& name);
std::string LowerCase(std::string text);
