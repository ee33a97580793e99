// Evaluation script reader: any text must load or fail without harm.
#include <cstdint>
#include <string_view>

#include "common/messages.h"
#include "eval/core_setup.h"
#include "eval/eval_params.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    SetMessageHandler([](std::string_view, std::string_view, MessageIcon, bool) { return false; });
    return SetUpCore(JB_DATA "/PosVal.txt");
  }();
  (void)ready;
  LoadEvalScriptText(std::string_view(reinterpret_cast<const char*>(data), size));
  SpecialValuesBox();
  ControlTableBox();
  PieceTableBox(3);
  return 0;
}
