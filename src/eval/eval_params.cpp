#include "eval/eval_params.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>

#include "common/messages.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "common/token_reader.h"
#include "rules/move_tables.h"
#include "rules/position.h"

EvalParamSet EvalParams;
int32_t FineEvalMarginHalf;
int32_t FineEvalMarginSixteenth;
int32_t SingularMargin;
int32_t NullThreatMargin;
int8_t RookPinByOffset[512];
int32_t EndgamePawnBonus[6];

namespace {

// Ten rows of nine, Red's back rank (row 12) first and Black's (row 3) last.
bool ReadBoardTable(TokenReader& in, int32_t* table) {
  for (int row = 12; row >= 3; --row)
    for (int file = 3; file <= 11; ++file)
      if (!in.Int(table[row * 16 + file])) return false;
  return true;
}

bool ReadInts(TokenReader& in, int32_t* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!in.Int(values[i])) return false;
  return true;
}

bool ReadControlBlock(TokenReader& in, float weights[2], int32_t* table, int32_t* values, int32_t* threshold) {
  if (!in.Label() || !in.Float(weights[0]) || !in.Float(weights[1]) || !ReadBoardTable(in, table)) return false;
  if (threshold && (!in.Label() || !in.Int(*threshold))) return false;
  return in.Label() && ReadInts(in, values, 16);
}

void DeriveMargins() {
  FineEvalMarginHalf = EvalParams.FineEvalMargin >> 1;
  FineEvalMarginSixteenth = EvalParams.FineEvalMargin >> 4;
}

void BuildRookPinByOffset() {
  for (int d = -256; d < 256; ++d) {
    int a = std::abs(d);
    int32_t v = 0;
    if (a < 160 && a % 16 == 0) v = EvalParams.RookPinVertical[a / 16];
    else if (a >= 1 && a <= 8) v = EvalParams.RookPinHorizontal[a];
    RookPinByOffset[d + 256] = int8_t(uint8_t(v & 0xFF));  // only the low byte is kept
  }
}

void BuildEndgamePawnBonus() {
  for (int n = 0; n < 6; ++n) EndgamePawnBonus[n] = n * EvalParams.EndgamePawnValue;
}


// The first value of a freshly read parameter set outside the bounds, as a line for the user;
// empty when all are inside.
std::string OutOfRange(const EvalParamSet& e) {
  std::string problem;
  auto report = [&problem](const std::string& what, const char* bounds) {
    if (problem.empty()) problem = Format(ShownText("Messages", "评价脚本数值超出范围: %s, 允许 %s").c_str(), what.c_str(), bounds);
  };
  const std::string valueBounds = Format("%d..%d", -MaxScriptValue, MaxScriptValue);
  auto ints = [&](const char* name, const int32_t* v, int count, int32_t lo, int32_t hi) {
    for (int i = 0; i < count; ++i)
      if (v[i] < lo || v[i] > hi)
        return report(count > 1 ? Format("%s[%d]=%d", name, i, v[i]) : Format("%s=%d", name, v[i]),
                      Format("%d..%d", lo, hi).c_str());
  };
  auto values = [&](const char* name, const int32_t* v, int count) {
    ints(name, v, count, -MaxScriptValue, MaxScriptValue);
  };
  // Rows counted from 0 at Black's back rank, columns 0..8, as the mirror report counts them.
  auto board = [&](const std::string& name, const int32_t* table) {
    for (int row = 3; row <= 12; ++row)
      for (int file = 3; file <= 11; ++file)
        if (int32_t v = table[row * 16 + file]; v < -MaxScriptValue || v > MaxScriptValue)
          return report(Format("%s %d行%d列=%d", name.c_str(), row - 3, file - 3, v), valueBounds.c_str());
  };
  auto weights = [&](const char* name, const float* w) {
    for (int i = 0; i < 2; ++i)
      if (!std::isfinite(w[i]) || std::fabs(w[i]) > MaxLineWeight)
        return report(Format("%s[%d]=%g", name, i, double(w[i])),
                      Format("%g..%g", double(-MaxLineWeight), double(MaxLineWeight)).c_str());
  };
  // A rook's or cannon's control on a line is at most |weight| x the line's |control| sum,
  // and it is stored in 16 bits.
  auto lineControl = [&](const char* name, const int32_t* table, const float* w) {
    for (int row = 3; row <= 12; ++row) {
      double sum = 0;
      for (int file = 3; file <= 11; ++file) sum += std::fabs(double(table[row * 16 + file]));
      if (std::fabs(double(w[0])) * sum > MaxLineControl)
        return report(Format("%s %d行之和%.0f x 水平权重%g", name, row - 3, sum, double(w[0])),
                      Format("|乘积| <= %d", MaxLineControl).c_str());
    }
    for (int file = 3; file <= 11; ++file) {
      double sum = 0;
      for (int row = 3; row <= 12; ++row) sum += std::fabs(double(table[row * 16 + file]));
      if (std::fabs(double(w[1])) * sum > MaxLineControl)
        return report(Format("%s %d列之和%.0f x 垂直权重%g", name, file - 3, sum, double(w[1])),
                      Format("|乘积| <= %d", MaxLineControl).c_str());
    }
  };

  static const char* const KindNames[7] = {"King", "Advisor", "Bishop", "Knight", "Rook", "Cannon", "Pawn"};
  for (int k = 1; k < 7; ++k)
    ints(Format("PieceBaseValue[%s]", KindNames[k]).c_str(), &e.PieceBaseValue[k], 1, 0, MaxPieceBaseValue);
  for (int k = 0; k < 7; ++k) {
    values(Format("PieceFlexibility[%s]", KindNames[k]).c_str(), &e.PieceFlexibility[k], 1);
    board(Format("PositionTable[%s]", KindNames[k]), e.PositionTable[k]);
  }
  weights("RookLineWeights", e.RookLineWeights);
  weights("CannonLineWeights", e.CannonLineWeights);
  weights("KnightLineWeights", e.KnightLineWeights);
  board("RookControlTable", e.RookControlTable);
  board("CannonControlTable", e.CannonControlTable);
  board("KnightControlTable", e.KnightControlTable);
  lineControl("RookControlTable", e.RookControlTable, e.RookLineWeights);
  lineControl("CannonControlTable", e.CannonControlTable, e.CannonLineWeights);
  values("RookThreatThreshold", &e.RookThreatThreshold, 1);
  values("RookControlValues", e.RookControlValues, 16);
  values("CannonControlValues", e.CannonControlValues, 16);
  values("KnightControlValues", e.KnightControlValues, 16);
  values("NullMoveMarginValue", &e.NullMoveMarginValue, 1);
  ints("OpeningMiddleBoundary", &e.OpeningMiddleBoundary, 1, -MaxPhaseBoundary, MaxPhaseBoundary);
  ints("MiddleEndBoundary", &e.MiddleEndBoundary, 1, -MaxPhaseBoundary, MaxPhaseBoundary);
  values("TempoBonus", &e.TempoBonus, 1);
  values("DrawContempt", &e.DrawContempt, 1);
  values("FineEvalMargin", &e.FineEvalMargin, 1);
  values("qs_cut_val0_margin", &e.qs_cut_val0_margin, 1);
  values("AttackCountBonus", e.AttackCountBonus, 6);
  values("CentralCannonThreat", e.CentralCannonThreat, 10);
  values("CannonDoorBonus", &e.CannonDoorBonus, 1);
  values("CentreKingPenalty", &e.CentreKingPenalty, 1);
  values("HollowCannonThreat", e.HollowCannonThreat, 10);
  values("BottomCannonThreat", e.BottomCannonThreat, 9);
  values("MissingRooksPenalty", &e.MissingRooksPenalty, 1);
  values("MissingCannonsPenalty", &e.MissingCannonsPenalty, 1);
  values("MissingKnightsPenalty", &e.MissingKnightsPenalty, 1);
  values("KnightLegBonus", e.KnightLegBonus, 6);
  values("RegionImbalance", e.RegionImbalance, 16);
  values("RooksVsAdvisorBonus", e.RooksVsAdvisorBonus, 2);
  // Pin values keep only their low byte by design; the bound just keeps them plausible.
  values("RookPinVertical", e.RookPinVertical, 11);
  values("RookPinHorizontal", e.RookPinHorizontal, 10);
  values("EndgamePawnValue", &e.EndgamePawnValue, 1);
  return problem;
}

void PadTo(std::string& text, size_t lineStart, size_t column) {
  while (text.size() - lineStart < column) text += ' ';
}

}  // namespace

void BuildEvalTables() {
  EvalParamSet& e = EvalParams;
  e.PieceBaseValue[0] = e.PieceBaseValue[7] = KingValue;
  SingularMargin = int32_t(std::trunc(double(e.PieceBaseValue[3]) * 0.4));
  NullThreatMargin = int32_t(std::trunc(double(e.PieceBaseValue[3]) * 1.85));
  for (int k = 0; k < 7; ++k) {
    e.PieceBaseValue[k + 7] = e.PieceBaseValue[k];
    for (int sq = 0; sq < 256; ++sq)
      if (OnBoard[sq]) e.PositionTable[k + 7][sq] = e.PositionTable[k][FlipRow(sq)];
  }
  for (int id = 0; id < 32; ++id) {
    int kind = PieceKindOfId[id];
    for (int sq = 0; sq < 256; ++sq)
      PieceSquareValue[(id << 8) | sq] = OnBoard[sq] ? e.PositionTable[kind][sq] + e.PieceBaseValue[kind] : 0;
  }
  for (int sq = 0; sq < 256; ++sq) PieceSquareValue[(32 << 8) | sq] = 0;
}

std::string EvalMirrorReport() {
  std::string text;
  for (int id = 0; id < 32; ++id)
    for (int row = 3; row <= 12; ++row)
      for (int file = 3; file <= 7; ++file) {
        int sq = row * 16 + file;
        if (PieceSquareValue[(id << 8) | sq] == PieceSquareValue[(id << 8) | MirrorSquare(sq)]) continue;
        int column = file - 3;
        text += Format("\n%s %d行%d-%d列镜像不对称", KindChineseNames[PieceKindOfId[id]], row - 3, column, 8 - column);
      }
  return text;
}

bool CheckEvalMirror() {
  std::string text = EvalMirrorReport();
  if (text.empty()) return false;
  AskYesNo(text, "");
  return true;
}

namespace {

// Reads the script over e in file order; false when a token did not parse (the fields after
// it keep the values e had).
bool ReadScript(std::string_view text, EvalParamSet& e) {
  TokenReader in(text);
  for (int k = 0; k < 7; ++k) {
    if (!in.Label() || !in.Int(e.PieceBaseValue[k]) || !in.Int(e.PieceFlexibility[k])) break;
    e.PieceFlexibility[k + 7] = e.PieceFlexibility[k];
    if (!ReadBoardTable(in, e.PositionTable[k])) break;
  }
  ReadControlBlock(in, e.RookLineWeights, e.RookControlTable, e.RookControlValues, &e.RookThreatThreshold);
  ReadControlBlock(in, e.CannonLineWeights, e.CannonControlTable, e.CannonControlValues, nullptr);
  ReadControlBlock(in, e.KnightLineWeights, e.KnightControlTable, e.KnightControlValues, nullptr);
  in.Label() && in.Int(e.NullMoveMarginValue);
  in.Label() && in.Int(e.OpeningMiddleBoundary) && in.Int(e.MiddleEndBoundary);
  in.Label() && in.Int(e.TempoBonus) && in.Int(e.DrawContempt);
  in.Label() && in.Label() && in.Int(e.FineEvalMargin) && in.Int(e.qs_cut_val0_margin);
  in.Label() && ReadInts(in, e.AttackCountBonus, 6);
  in.Label() && in.Label() && ReadInts(in, e.CentralCannonThreat, 10) && in.Label() && in.Int(e.CannonDoorBonus) &&
      in.Int(e.CentreKingPenalty);
  in.Label() && in.Label() && ReadInts(in, e.HollowCannonThreat, 10);
  in.Label() && in.Label() && ReadInts(in, e.BottomCannonThreat, 9);
  in.Label() && in.Label() && in.Int(e.MissingRooksPenalty) && in.Int(e.MissingCannonsPenalty) &&
      in.Int(e.MissingKnightsPenalty);
  in.Label() && in.Label() && ReadInts(in, e.KnightLegBonus, 6);
  in.Label() && in.Label() && ReadInts(in, e.RegionImbalance, 16);
  in.Label() && in.Label() && ReadInts(in, e.RooksVsAdvisorBonus, 2);
  in.Label() && in.Label() && ReadInts(in, e.RookPinVertical, 11) && ReadInts(in, e.RookPinHorizontal, 10);
  in.Label() && in.Label() && in.Int(e.EndgamePawnValue);
  in.Label() && in.Label() && ReadInts(in, e.EvalCheckBlock, 5);
  return !in.Failed();
}

void Apply(const EvalParamSet& e) {
  EvalParams = e;
  BuildEvalTables();
  CheckEvalMirror();
  DeriveMargins();
  BuildRookPinByOffset();
  BuildEndgamePawnBonus();
  BuildMoveDeltaTable();
}

}  // namespace

ScriptRead ReadEvalScriptText(std::string_view text, EvalParamSet& into, std::string& problem) {
  const bool complete = ReadScript(text, into);
  problem = OutOfRange(into);
  if (!problem.empty()) return ScriptRead::OutOfBounds;
  return complete && CheckBlockHolds(into.EvalCheckBlock) ? ScriptRead::Complete : ScriptRead::Incomplete;
}

bool LoadEvalScriptText(std::string_view text) {
  // Read into a copy so that a script with a value out of bounds changes nothing; fields a
  // damaged script leaves unread keep their previous values, as when reading in place.
  auto scratch = std::make_unique<EvalParamSet>(EvalParams);
  std::string problem;
  const ScriptRead read = ReadEvalScriptText(text, *scratch, problem);
  if (read == ScriptRead::OutOfBounds) {
    ShowMessage(problem, ShownText("Messages", "评价脚本读取错误"), MessageIcon::Warning);
    return false;
  }
  Apply(*scratch);
  return read == ScriptRead::Complete;
}

bool LoadEvalScript(const std::string& path) {
  std::string text;
  if (!TokenReader::FromFile(path, text)) return false;
  return LoadEvalScriptText(text);
}

bool ReplaceEvalScriptText(std::string_view text) {
  auto scratch = std::make_unique<EvalParamSet>(EvalParams);
  std::string problem;
  switch (ReadEvalScriptText(text, *scratch, problem)) {
    case ScriptRead::OutOfBounds:
      ShowMessage(problem, ShownText("Messages", "评价脚本读取错误"), MessageIcon::Warning);
      return false;
    case ScriptRead::Incomplete:
      ShowMessage(ShownText("Messages", "评价脚本读取错误!"), ShownText("Messages", "评价脚本读取错误"),
                  MessageIcon::Warning);
      return false;
    case ScriptRead::Complete:
      break;
  }
  Apply(*scratch);
  return true;
}

bool ReplaceEvalScript(const std::string& path) {
  std::string text;
  if (!TokenReader::FromFile(path, text)) {
    ShowMessage(ShownText("Messages", "评价脚本读取错误!"), ShownText("Messages", "评价脚本读取错误"),
                MessageIcon::Warning);
    return false;
  }
  return ReplaceEvalScriptText(text);
}

EvalTableBox PieceTableBox(int k) {
  const EvalParamSet& e = EvalParams;
  EvalTableBox box;
  box.caption = Format("%s的价值表\n", KindChineseNames[k]);
  std::string& t = box.text;
  t = Format("%s 价值=%d 灵活度=%d\n", KindChineseNames[k], e.PieceBaseValue[k], e.PieceFlexibility[k]);
  for (int row = 3; row <= 12; ++row) {
    size_t lineStart = t.size();
    for (int file = 3; file <= 11; ++file) t += Format("%d ", e.PositionTable[k][row * 16 + file]);
    PadTo(t, lineStart, 45);
    for (int file = 3; file <= 11; ++file) t += Format("%d ", e.PositionTable[k + 7][row * 16 + file]);
    t += "\n";
  }
  t += std::string(45, ' ');
  t += Format("%s 价值=%d 灵活度=%d\n", KindChineseNames[k + 7], e.PieceBaseValue[k + 7], e.PieceFlexibility[k + 7]);
  return box;
}

EvalTableBox ControlTableBox() {
  const EvalParamSet& e = EvalParams;
  EvalTableBox box;
  box.caption = "棋子车马炮三个大子的控制权重\n";
  std::string& t = box.text;
  t = Format("%s*(水平%f,垂直%f) %s*(水平%f,垂直%f) %s*(水平%f,垂直%f)\n", "车", e.RookLineWeights[0],
             e.RookLineWeights[1], "炮", e.CannonLineWeights[0], e.CannonLineWeights[1], "马",
             e.KnightLineWeights[0], e.KnightLineWeights[1]);
  for (int row = 12; row >= 3; --row) {
    size_t lineStart = t.size();
    const int32_t* tables[3] = {e.RookControlTable, e.CannonControlTable, e.KnightControlTable};
    for (int i = 0; i < 3; ++i) {
      PadTo(t, lineStart, size_t(32 * i));
      for (int file = 3; file <= 11; ++file) t += Format("%d ", tables[i][row * 16 + file]);
    }
    t += "\n";
  }
  auto values = [&t](const int32_t* v) {
    for (int i = 0; i < 16; ++i) t += Format("%d ", v[i]);
  };
  t += "\n车的控制价值: ";
  values(e.RookControlValues);
  t += Format("车具有威胁的临界阈值=%d ", e.RookThreatThreshold);
  t += "\n炮的控制价值: ";
  values(e.CannonControlValues);
  t += "\n马的控制价值: ";
  values(e.KnightControlValues);
  return box;
}

EvalTableBox SpecialValuesBox() {
  const EvalParamSet& e = EvalParams;
  EvalTableBox box;
  box.caption = "特殊局面的评价值";
  std::string& t = box.text;
  t += "NullMove产生截断NVal>=Beta时的返回边界值NullMoveMarginValue,返回max(Beta,NVal-NullMoveMarginValue)";
  t += Format("\n%d", e.NullMoveMarginValue);
  t += "\n开局和中局、中局和残局的分界值";
  t += Format(" %d %d", e.OpeningMiddleBoundary, e.MiddleEndBoundary);
  t += "\n先行权奖赏值,和棋藐视因子";
  t += Format(" %d %d", e.TempoBonus, e.DrawContempt);
  t += "\n精细评价边界值和qs考虑杀手的截断边界值";
  int m = e.FineEvalMargin;
  t += Format(" %d %d %d %d %d  qs_cut_val0_margin=%d", m, m >> 1, m >> 2, m >> 3, m >> 4, e.qs_cut_val0_margin);
  t += "\n0到5个棋子配合参加进攻的附加奖赏值";
  for (int v : e.AttackCountBonus) t += Format(" %d", v);
  t += "\n\n中炮威胁王的附加值";
  t += "\n一般红中炮的威胁(左黑右红)";
  for (int v : e.CentralCannonThreat) t += Format(" %d", v);
  t += Format("\n  中炮而且封锁将门的附加值%d 双士都在但王占中心惩罚%d \n红空头中炮的威胁(左黑右红)", e.CannonDoorBonus,
              e.CentreKingPenalty);
  for (int v : e.HollowCannonThreat) t += Format(" %d", v);
  t += "\n沉底炮威胁";
  for (int v : e.BottomCannonThreat) t += Format(" %d", v);
  t += Format("\n\n\n缺少双车惩罚值=%d 缺少双炮惩罚值=%d 缺少双马惩罚值=%d", e.MissingRooksPenalty,
              e.MissingCannonsPenalty, e.MissingKnightsPenalty);
  t += "\n\n//马0-4个方向不蹩腿数量的奖赏值";
  t += Format("\n%d %d %d %d %d", e.KnightLegBonus[0], e.KnightLegBonus[1], e.KnightLegBonus[2], e.KnightLegBonus[3],
              e.KnightLegBonus[4]);
  t += "\n区域子力不平衡的附加评价值(主要针对3子归边威胁)";
  for (int v : e.RegionImbalance) t += Format("%d", v);
  t += "\n双车威胁对方缺一个士的附加评价值,对方缺二个士的奖赏值";
  t += Format("\n%d %d", e.RooksVsAdvisorBonus[0], e.RooksVsAdvisorBonus[1]);
  t += "\n车的牵制评价";
  t += "\n垂直方向: ";
  for (int v : e.RookPinVertical) t += Format("%d ", v);
  t += "\n水平方向: ";
  for (int v : e.RookPinHorizontal) t += Format("%d ", v);
  t += "\n\n每个兵进入残局后的附加价值";
  t += Format("\n%d [%d %d %d %d %d %d]", e.EndgamePawnValue, EndgamePawnBonus[0], EndgamePawnBonus[1],
              EndgamePawnBonus[2], EndgamePawnBonus[3], EndgamePawnBonus[4], EndgamePawnBonus[5]);
  t += "\n末尾用于验证读取的评价数据";
  t += Format("\n%d %d %d %d %d", e.EvalCheckBlock[0], e.EvalCheckBlock[1], e.EvalCheckBlock[2], e.EvalCheckBlock[3],
              e.EvalCheckBlock[4]);
  return box;
}

void ShowEvalTables() {
  for (int k = 0; k < 7; ++k) {
    EvalTableBox box = PieceTableBox(k);
    AskYesNo(box.text, box.caption);
  }
  CheckEvalMirror();
  for (const EvalTableBox& box : {ControlTableBox(), SpecialValuesBox()}) AskYesNo(box.text, box.caption);
}
