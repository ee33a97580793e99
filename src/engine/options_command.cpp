#include "engine/options_command.h"

#include <cstdio>
#include <fstream>

#include "eval/evaluate.h"
#include "search/selective_options.h"
#include "search/think_options.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: jadeboard-engine options defaults FILE   write the default option record to FILE\n"
               "       jadeboard-engine options show FILE       print every field of an option file\n"
               "       jadeboard-engine options techniques FILE write the search techniques' defaults to FILE\n"
               "                                                (SearchTechniques.txt in the data folder)\n");
  return 2;
}

int WriteDefaults(const std::string& path) {
  // A fresh record: padding zero, no computer side, no start time.
  ThinkOpt = ThinkOptions{};
  SetThinkOptDefaults();
  if (!SaveThinkOpt(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("wrote the default options (%d bytes) to %s\n", ThinkOptSize, path.c_str());
  return 0;
}

void PrintFields() {
  const ThinkOptions& o = ThinkOpt;
  const struct {
    const char* name;
    int offset;
    long value;
  } fields[] = {
      {"FastRookCannonGen", 4, o.FastRookCannonGen},
      {"OneMoveAtATime", 8, o.OneMoveAtATime},
      {"ThreadPriority", 12, o.ThreadPriority},
      {"UseHashTable", 16, o.UseHashTable},
      {"HashWindowCheck", 17, o.HashWindowCheck},
      {"StoreQuiesceInHash", 18, o.StoreQuiesceInHash},
      {"StoreRepetitionsInHash", 19, o.StoreRepetitionsInHash},
      {"AlwaysReplaceHash", 20, o.AlwaysReplaceHash},
      {"UseNullMove", 24, o.UseNullMove},
      {"NullReduceSwitchDepth", 32, o.NullReduceSwitchDepth},
      {"NullMoveMinDepth", 36, o.NullMoveMinDepth},
      {"UseIID", 40, o.UseIID},
      {"IIDReduction", 44, o.IIDReduction},
      {"CheckExtension", 56, o.CheckExtension},
      {"CheckExtLeafDistance", 60, o.CheckExtLeafDistance},
      {"RecaptureExtension", 65, o.RecaptureExtension},
      {"SingleReplyExtension", 66, o.SingleReplyExtension},
      {"MaxFullWidthExt", 84, o.MaxFullWidthExt},
      {"QuickSort", 88, o.QuickSort},
      {"ChaseDetection", 97, o.ChaseDetection},
      {"HistoryPruneRatio", 100, o.HistoryPruneRatio},
      {"HistoryPruneWidth", 104, o.HistoryPruneWidth},
      {"HistoryPrunePV", 108, o.HistoryPrunePV},
      {"HistoryPruneResearch", 109, o.HistoryPruneResearch},
      {"HistoryPruneMinDepth", 110, o.HistoryPruneMinDepth},
      {"UsePVS", 112, o.UsePVS},
      {"TimeLimit", 116, o.TimeLimit},
      {"ThinkStartTime", 120, o.ThinkStartTime},
      {"WindowField", 124, o.WindowField},
      {"RepetitionDetection", 128, o.RepetitionDetection},
      {"MinDepth", 129, o.MinDepth},
      {"MinDepthFloor", 130, o.MinDepthFloor},
      {"MaxDepth", 131, o.MaxDepth},
      {"ConsoleOutput", 132, o.ConsoleOutput},
      {"ShownR", 136, o.ShownR},
      {"ShowThinking", 140, o.ShowThinking},
      {"ShowEvalCurve", 141, o.ShowEvalCurve},
      {"ComputerPlays[Black]", 142, o.ComputerPlays[0]},
      {"ComputerPlays[Red]", 143, o.ComputerPlays[1]},
      {"UsePondering", 144, o.UsePondering},
      {"QsBadCapLimit", 262, o.QsBadCapLimit},
      {"QsCheckExtMax", 264, o.QsCheckExtMax},
      {"EvalComplexity", 266, EvalComplexity},
      {"ShowFromDepth", 268, o.ShowFromDepth},
  };
  for (const auto& f : fields) std::printf("%3d  %-24s %ld\n", f.offset, f.name, f.value);
}

int Show(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 1;
  }
  // Read over a zeroed record, as the program does when it starts without an option file.
  uint8_t bytes[ThinkOptSize] = {};
  file.read(reinterpret_cast<char*>(bytes), ThinkOptSize);
  if (file.bad()) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  const long size = long(file.gcount());
  const bool longer = size == ThinkOptSize && file.peek() != std::char_traits<char>::eof();
  ThinkOpt = ThinkOptions{};
  const bool inRange = ThinkOptFromBytes(bytes);

  std::printf("%s: ", path.c_str());
  if (size < ThinkOptSize)
    std::printf("%ld of %d bytes; the rest reads as zero\n", size, ThinkOptSize);
  else if (longer)
    std::printf("longer than %d bytes; only the first %d are read\n", ThinkOptSize, ThinkOptSize);
  else
    std::printf("%d bytes\n", ThinkOptSize);
  PrintFields();
  if (!inRange) std::printf("Some values were out of range and are shown as loading clamps them.\n");
  return 0;
}

int WriteTechniques(const std::string& path) {
  SetSelectiveDefaults();
  if (!SaveSelectiveOptions(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("wrote the search techniques' defaults to %s\n", path.c_str());
  return 0;
}

}  // namespace

int RunOptions(const std::vector<std::string>& args) {
  if (args.size() != 2) return Usage();
  if (args[0] == "defaults") return WriteDefaults(args[1]);
  if (args[0] == "show") return Show(args[1]);
  if (args[0] == "techniques") return WriteTechniques(args[1]);
  return Usage();
}
