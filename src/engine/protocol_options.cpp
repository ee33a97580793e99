#include "engine/protocol_options.h"

#include <cctype>

#include "eval/evaluate.h"
#include "search/multi_pv.h"
#include "search/selective_options.h"
#include "search/think_options.h"

namespace {

#define JB_CHECK(Name, Field) \
  {Name, true, 0, 1, [] { return int32_t(ThinkOpt.Field.load()); }, [](int32_t v) { ThinkOpt.Field = uint8_t(v); }}
#define JB_SPIN(Name, Field, Type, Min, Max)                                                                  \
  {Name, false, Min, Max, [] { return int32_t(ThinkOpt.Field.load()); }, [](int32_t v) { ThinkOpt.Field = Type(v); }}

}  // namespace

const std::vector<SwitchOption>& SwitchOptions() {
  static const std::vector<SwitchOption> options = [] {
    std::vector<SwitchOption> list = {
      JB_CHECK("HashTable", UseHashTable),
      JB_CHECK("StoreQuiesceInHash", StoreQuiesceInHash),
      JB_CHECK("StoreRepetitionsInHash", StoreRepetitionsInHash),
      JB_CHECK("AlwaysReplaceHash", AlwaysReplaceHash),
      JB_CHECK("NullMove", UseNullMove),
      JB_SPIN("NullMoveMinDepth", NullMoveMinDepth, int32_t, 0, 5),
      JB_CHECK("IID", UseIID),
      JB_SPIN("IIDReduction", IIDReduction, int32_t, 1, 8),
      JB_CHECK("CheckExtension", CheckExtension),
      JB_CHECK("RecaptureExtension", RecaptureExtension),
      JB_CHECK("SingleReplyExtension", SingleReplyExtension),
      JB_SPIN("HistoryPruneRatio", HistoryPruneRatio, int32_t, 0, 16384),
      JB_SPIN("HistoryPruneWidth", HistoryPruneWidth, int32_t, 0, 64),
      JB_SPIN("HistoryPruneMinDepth", HistoryPruneMinDepth, int16_t, 0, 64),
      JB_CHECK("HistoryPrunePV", HistoryPrunePV),
      JB_CHECK("HistoryPruneResearch", HistoryPruneResearch),
      JB_CHECK("PVS", UsePVS),
      JB_CHECK("RepetitionDetection", RepetitionDetection),
      {"EvalComplexity", false, 0, 2, [] { return int32_t(EvalComplexity.load()); },
       [](int32_t v) { EvalComplexity = uint8_t(v); }},
      // Lines of analysis: UCI's MultiPV, UCCI's multipv.
      {"MultiPV", false, 1, MaxMultiPv, [] { return int32_t(MultiPvCount.load()); },
       [](int32_t v) { MultiPvCount = uint8_t(v); }},
    };
    // The selective search's switches and parameters follow the designed ones.
    for (const SelectiveField& f : SelectiveFields()) {
      Relaxed<int32_t>* value = &(Selective.*f.field);
      list.push_back({f.name, f.check, f.min, f.max, [value] { return value->load(); },
                      [value](int32_t v) { *value = v; }});
    }
    return list;
  }();
  return options;
}

std::string LowerCase(std::string text) {
  for (char& ch : text) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

const SwitchOption* FindSwitchOption(const std::string& name) {
  const std::string lower = LowerCase(name);
  for (const SwitchOption& option : SwitchOptions())
    if (LowerCase(option.name) == lower) return &option;
  return nullptr;
}
