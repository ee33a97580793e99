#pragma once
// The evaluation's numbers, read from the evaluation script, and the tables derived from them.
#include <cstdint>
#include <string>
#include <string_view>

struct EvalParamSet {
  int32_t PieceBaseValue[14];
  int32_t PieceFlexibility[14];
  int32_t PositionTable[14][256];
  int32_t RookControlTable[256];
  int32_t CannonControlTable[256];
  int32_t KnightControlTable[256];
  float RookLineWeights[2];    // horizontal, vertical
  float CannonLineWeights[2];
  float KnightLineWeights[2];
  int32_t RookThreatThreshold;
  int32_t RookControlValues[16];
  int32_t CannonControlValues[16];
  int32_t KnightControlValues[16];
  int32_t NullMoveMarginValue;
  int32_t OpeningMiddleBoundary;
  int32_t MiddleEndBoundary;
  int32_t TempoBonus;
  int32_t DrawContempt;
  int32_t FineEvalMargin;
  int32_t qs_cut_val0_margin;
  int32_t AttackCountBonus[6];
  int32_t CentralCannonThreat[10];
  int32_t CannonDoorBonus;
  int32_t CentreKingPenalty;
  int32_t HollowCannonThreat[10];
  int32_t BottomCannonThreat[9];
  int32_t MissingRooksPenalty;
  int32_t MissingCannonsPenalty;
  int32_t MissingKnightsPenalty;
  int32_t KnightLegBonus[6];
  int32_t RegionImbalance[16];
  int32_t RooksVsAdvisorBonus[2];
  int32_t RookPinVertical[11];
  int32_t RookPinHorizontal[10];
  int32_t EndgamePawnValue;
  int32_t EvalCheckBlock[5];
};

extern EvalParamSet EvalParams;

// Derived tables (PieceSquareValue lives with the position).
extern int32_t FineEvalMarginHalf;
extern int32_t FineEvalMarginSixteenth;
extern int32_t SingularMargin;
extern int32_t NullThreatMargin;
extern int8_t RookPinByOffset[512];  // indexed by square difference + 256
extern int32_t EndgamePawnBonus[6];

constexpr int32_t KingValue = 19999;

// What a script may hold, so that nothing derived from it overflows: a piece-square value
// (base plus table entry) summed over 32 pieces stays far inside int32, a move's value change
// (two table entries apart) fits the int16 delta table, and a line's weighted control fits
// the int16 slider entries. The kings' base values are not checked: they are replaced.
constexpr int32_t MaxPieceBaseValue = 19999;  // other pieces 0..19999
constexpr int32_t MaxScriptValue = 10000;     // tables, margins, bonuses and penalties within +-10000
constexpr int32_t MaxPhaseBoundary = 1000000; // phase boundaries within +-1000000
constexpr float MaxLineWeight = 100;          // weights finite, within +-100
constexpr int32_t MaxLineControl = 32767;     // |weight| x the sum of |control| over any rank or file

// The reader and its checks, applying nothing: the script read over `into` (fields it leaves
// unread keep their values), then the bounds above. `problem` names a value out of bounds.
enum class ScriptRead { Complete, Incomplete, OutOfBounds };
ScriptRead ReadEvalScriptText(std::string_view text, EvalParamSet& into, std::string& problem);

// False when the script cannot be read in step (what was read stays in force) or when a value
// lies outside the bounds above (reported through the message seam; nothing changes).
bool LoadEvalScript(const std::string& path);
// The same from text already in memory (the fuzz target and tests use it).
bool LoadEvalScriptText(std::string_view text);
// All or nothing, for a script the user picks while a game is on: a script that cannot be read,
// does not read in step or fails the check block is refused with a message, as is one with a
// value out of bounds; the parameters in force stay as they were.
bool ReplaceEvalScript(const std::string& path);
bool ReplaceEvalScriptText(std::string_view text);
void BuildEvalTables();
bool CheckEvalMirror();
void ShowEvalTables();

// The texts of the display boxes, as (caption, text) pairs, for ShowEvalTables and its tests.
struct EvalTableBox {
  std::string caption;
  std::string text;
};
EvalTableBox PieceTableBox(int kind);
EvalTableBox ControlTableBox();
EvalTableBox SpecialValuesBox();
std::string EvalMirrorReport();
