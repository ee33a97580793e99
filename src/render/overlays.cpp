#include "render/overlays.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <span>

#include "book/book.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "eval/eval_params.h"
#include "eval/evaluate.h"
#include "image/texture_loader.h"
#include "record/notation.h"
#include "render/board_drawing.h"
#include "render/camera.h"
#include "render/chinese_text.h"
#include "render/overlay_font.h"
#include "render/scene.h"
#include "render/scene_textures.h"
#include "render/view_state.h"
#include "rules/attack.h"
#include "rules/fen.h"
#include "search/hash_table.h"
#include "search/search.h"
#include "search/think_options.h"

namespace {

constexpr int LineStep = 13;
constexpr int ColumnX = 2;
constexpr float PosColour[3] = {0.8f, 0.9f, 0.7f};
constexpr float PonderColour[3] = {0.3f, 1.0f, 0.1f};
constexpr float Yellow[3] = {1, 1, 0};
constexpr float SearchColour[3] = {0.55f, 0.8f, 1.0f};
constexpr float BookColour[3] = {0.98f, 0.2f, 0.2f};
constexpr float ThinkLineColour[3] = {1.0f, 0.85f, 0.4f};
constexpr float ThinkArrowColour[3] = {0.6f, 0.5f, 0.0f};
constexpr int BookHeadingDrop = 142;  // the book block's heading, pixels below the top
constexpr int CheckImageDrop = 300;
constexpr int ThinkStripHeight = 18;


// A square as a file letter and the digit 9 - (row - 3).
char FileLetter(int sq) { return char('a' + BoardX(sq)); }
int RowDigit(int sq) { return 9 - BoardY(sq); }

// The last point on the board from sq in a direction, or the first occupied one.
Square LineEnd(const BoardArrays& board, Square sq, int dx, int dy) {
  int x = BoardX(sq), y = BoardY(sq);
  for (;;) {
    int nx = x + dx, ny = y + dy;
    if (nx < 0 || nx > 8 || ny < 0 || ny > 9) return SquareAt(x, y);
    x = nx;
    y = ny;
    if (board.Board[SquareAt(x, y)] < NoPiece) return SquareAt(x, y);
  }
}

const char* KindLetterAt(const BoardArrays& board, Square sq) {
  int piece = board.Board[sq];
  return piece < NoPiece ? KindLetters[PieceKindOfId[piece]] : KindLetters[14];
}

// The hovered point: its board x and y, the pieces met first up its file and left along its
// row, the occupancy of its file and row and, on a piece, the ends of its four lines.
std::string HoverText(const BoardArrays& board) {
  const Square sq = HoverSquare;
  const Square up = LineEnd(board, sq, 0, -1), down = LineEnd(board, sq, 0, 1);
  const Square left = LineEnd(board, sq, -1, 0), right = LineEnd(board, sq, 1, 0);
  std::string text = Format("  %d,%d %s,%s [%4x,%4x]", BoardX(sq), BoardY(sq), KindLetterAt(board, up),
                            KindLetterAt(board, left), board.FileBits[FileOf(sq)], board.RowBits[RowOf(sq)]);
  if (board.Board[sq] < NoPiece)
    text += Format(" %c%d-%c%d %c%d|%c%d", FileLetter(up), RowDigit(up), FileLetter(down), RowDigit(down),
                   FileLetter(left), RowDigit(left), FileLetter(right), RowDigit(right));
  return text;
}

// Rooks count twice, knights and cannons once, when the other side attacks their square.
int ThreatenedPieces(int side) {
  int count = 0;
  for (int index : {int(Rook1), int(Rook2), int(Knight1), int(Knight2), int(Cannon1), int(Cannon2)}) {
    int sq = Position.PieceSquare[SidePiece(side, index)];
    if (sq && IsSquareAttackedByAny(sq, 1 - side)) count += index == Rook1 || index == Rook2 ? 2 : 1;
  }
  return count;
}

int LineControlTotal(int side, int first, int (*control)(Square)) {
  int total = 0;
  for (int index : {first, first + 1})
    if (int sq = Position.PieceSquare[SidePiece(side, index)]) total += control(Square(sq));
  return total;
}

// The three lines about the live position; only while no think runs on it.
void AddPositionLines(std::vector<std::string>& lines) {
  lines.push_back(Format("Fen=%s", WritePositionFen()));
  const ZobristKey key = Position.CurrentRecord->key;
  uint16_t kingUnits[2] = {};
  KingAttack(Red, kingUnits[Black], kingUnits[Red]);
  lines.push_back(Format("HashKey=%8x%8x Ct[Rook=%d,%d Cannon=%d,%d] B:%d,%d - R:%d,%d", KeyHigh(key), KeyLow(key),
                         LineControlTotal(Black, Rook1, RookControl), LineControlTotal(Red, Rook1, RookControl),
                         LineControlTotal(Black, Cannon1, CannonControl), LineControlTotal(Red, Cannon1, CannonControl),
                         kingUnits[Black], ThreatenedPieces(Black), kingUnits[Red], ThreatenedPieces(Red)));
  ComputeGamePhase();
  const int side = Position.SideToMove, other = 1 - side;
  lines.push_back(Format("Complx=%d MarginV[0]=%d Status:%d(%d[%d]-%d[%d]=%d) Value=%d", int(EvalComplexity.load()),
                         EvalParams.FineEvalMargin, int(GamePhase), SideValueSum[side], side, SideValueSum[other], other,
                         SideValueSum[side] - SideValueSum[other], Position.CurrentRecord->value));
}

std::string MoveText(const BoardArrays* board, uint32_t move, bool chinese) {
  if (chinese && board) return MoveToNative(*board, move);
  return MoveToCoordinates(move);
}

float LastHashFillPercent = 0;

// The book moves of the displayed position, when no think may be searching the book.
std::vector<uint16_t> BookMovesOf(const OverlayInputs& in) {
  std::vector<uint16_t> moves;
  if (!in.book || !in.board || in.activity == ThinkActivity::ComputerThinking) return moves;
  for (const BookMove& move : BookMovesFor(*in.book, *in.board)) moves.push_back(move.move);
  return moves;
}

void DrawLines(const std::vector<OverlayLine>& lines) {
  for (const OverlayLine& line : lines) DrawOverlayText(line.x, line.y, line.text, line.colour);
}

OverlayLine Line(int x, int y, const float colour[3], std::string text) {
  OverlayLine line;
  line.x = x;
  line.y = y;
  std::copy(colour, colour + 3, line.colour);
  line.text = std::move(text);
  return line;
}

void DrawCheckImage(int height) {
  const TextureSlot& slot = GetTextureSlot(CheckImageSlot);
  if (slot.pixels.size() != size_t(slot.width) * size_t(slot.height) * 4 || slot.width <= 0) return;
  if (height - CheckImageDrop < 0) return;  // the raster position would be invalid
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glRasterPos2i(2, height - CheckImageDrop);
  glPixelZoom(1, -1);  // the first row is the image's top: draw downward
  glDrawPixels(slot.width, slot.height, GL_RGBA, GL_UNSIGNED_BYTE, slot.pixels.data());
  glPixelZoom(1, 1);
}

// The think overlay kept between frames.
struct ThinkOverlay {
  MoveSlot bestMove = 0;
  std::string line;
};
ThinkOverlay LastThink;

void DrawThinkArrow() {
  if (!LastThink.bestMove) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  ApplySceneView();
  glDisable(GL_DEPTH_TEST);  // over whatever the last frame drew there
  glColor3fv(ThinkArrowColour);
  DrawMoveArrow(LastThink.bestMove);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

// Sets up the flat pass: whole client area, x and y in pixels from the lower-left corner.
void BeginFlatPass(int width, int height) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, width, 0, height, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void EndFlatPass() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

// The progress line along the bottom, on a dark strip so that each report replaces the last.
void DrawThinkLine(int width) {
  if (LastThink.line.empty()) return;
  glColor3f(0, 0, 0.15f);
  glRecti(0, 0, width, ThinkStripHeight);
  DrawOverlayText(ColumnX, 5, LastThink.line, ThinkLineColour);
}

}  // namespace

std::function<void(OverlayInputs&)> GameOverlayInputs;
int16_t BookMoveUnderMouse = -1;

OverlayInputs CoreOverlayInputs() {
  OverlayInputs in;
  in.width = WindowWidth;
  in.height = WindowHeight;
  in.board = &DisplayPosition;
  if (StopThinking.load() == 0)
    in.activity = ComputerPlaysDisplaySide() ? ThinkActivity::ComputerThinking : ThinkActivity::Pondering;
  in.humanToMove = !ThinkOpt.ComputerPlays[DisplayPosition.SideToMove & 1];
  // Finished game records only: a think writes above GamePly.
  in.records = Position.MoveStack();
  in.gameLength = std::clamp(Position.GameLength, 0, MoveStackSize);
  in.gamePly = std::clamp(Position.GamePly, 0, MoveStackSize);
  // The think thread writes these only before it posts a notification or ends. A game that
  // runs think threads knows better than the stop flag whether one is still writing: its
  // hook fills them instead.
  if (in.activity == ThinkActivity::Idle && !GameOverlayInputs) {
    in.lastThink = ThinkPublished;
    in.statusText = ThinkStatusText;
  }
  in.book = &BookArray;
  in.upsideDown = UpsideDown;
  in.showEvalCurve = ThinkOpt.ShowEvalCurve;
  return in;
}

void InitOverlays() { BuildOverlayFont(); }

std::vector<std::string> SearchStatusTexts(const OverlayInputs& in, float hashFillPercent) {
  const ThinkOptions& o = ThinkOpt;
  const int shown = in.board ? in.board->SideToMove : Red;
  std::vector<std::string> lines;
  lines.push_back(Format("Pri=%d Lev=%d TLm=%3.1f(%d:%d) Tra=%d(%3.1f)%d,%d,%d PVS=%d NV=%d(Rd=%d,Sd=%d)",
                         int(o.ThreadPriority.load()), int(o.MinDepth.load()), o.TimeLimit.load() / 1000.0,
                         in.remainingMs[shown] / 1000, in.remainingMs[1 - shown] / 1000, int(o.UseHashTable.load()),
                         double(hashFillPercent), int(o.AlwaysReplaceHash.load()), int(o.HashWindowCheck.load()),
                         int(o.StoreRepetitionsInHash.load()), int(o.UsePVS.load()), int(o.UseNullMove.load()),
                         int(o.NullReduceSwitchDepth.load()), int(o.NullMoveMinDepth.load())));
  lines.push_back(Format("Ext(+%d+%d QLCap=%d Chk=%d,DLf=%d,ReCap=%d,Sgl=%d)", int(o.MaxFullWidthExt.load()),
                         int(o.QsCheckExtMax.load()), int(o.QsBadCapLimit.load()), int(o.CheckExtension.load()),
                         int(o.CheckExtLeafDistance.load()), int(o.RecaptureExtension.load()),
                         int(o.SingleReplyExtension.load())));
  lines.push_back(Format("HPr:%4x,Pv=%d,Re=%d,SD=%d,wd=%d IID=%d,Sd=%d", unsigned(o.HistoryPruneRatio.load()),
                         int(o.HistoryPrunePV.load()), int(o.HistoryPruneResearch.load()),
                         int(o.HistoryPruneMinDepth.load()), int(o.HistoryPruneWidth.load()), int(o.UseIID.load()),
                         int(o.IIDReduction.load())));
  lines.push_back(Format("RpD=%d,%d GenMove(Next=%d,QS=%d,Fast Rook,Cannon=%d) Ponder=%d R=%d RecF=%d,%d",
                         int(o.RepetitionDetection.load()), int(o.ChaseDetection.load()),
                         int(o.OneMoveAtATime.load()), int(o.QuickSort.load()), int(o.FastRookCannonGen.load()),
                         int(o.UsePondering.load()), int(o.ShownR.load()), int(o.ConsoleOutput.load()),
                         int(o.ShowThinking.load())));
  const bool hasLast = in.records && in.gamePly > 0 && in.gamePly <= in.gameLength;
  const MoveRecord* last = hasLast ? &in.records[in.gamePly - 1] : nullptr;
  lines.push_back(Format("Step %d:%s(%d) Turn=%d Value=%d Cost%4.3fms nps=%.3fk", in.gamePly,
                         MoveToCoordinates(last ? last->move : 0).c_str(), last ? last->score : 0, shown,
                         in.lastEngineScore, double(in.lastThink.elapsed), double(in.lastThink.nodesPerMs)));
  lines.push_back(Format("%d %s", in.lastThink.depthReached, in.statusText.c_str()));
  return lines;
}

std::vector<OverlayLine> StatusColumn(const OverlayInputs& in) {
  std::vector<OverlayLine> column;
  int y = in.height - 12;
  std::string pos = Format("Pos(%.2f,%.2f)(%.2f,%.2f,%.2f)", Camera.eye.x, Camera.eye.z, HoverPoint.x,
                           HoverPoint.y, HoverPoint.z);
  const bool ponderLine = in.activity == ThinkActivity::Pondering && in.humanToMove;
  if (!ponderLine && HoverValid && in.board) {
    column.push_back(Line(ColumnX, y, PosColour, pos));
    // The hover part follows the Pos text on the same line, in yellow.
    column.push_back(Line(ColumnX + PrintedWidth(pos), y, Yellow, HoverText(*in.board)));
  } else {
    column.push_back(Line(ColumnX, y, PosColour, pos));
  }
  y -= LineStep;
  if (ponderLine) {
    column.push_back(Line(ColumnX, y, PonderColour,
                          Format("Pondering %s.. %dms ", MoveText(in.board, in.ponderMove, false).c_str(), in.ponderMs)));
    y -= LineStep;
  } else {
    // Read from the live position, so only while no think runs on it; the rows stay in place.
    std::vector<std::string> position;
    if (in.activity == ThinkActivity::Idle) AddPositionLines(position);
    for (size_t i = 0; i < 3; ++i, y -= LineStep)
      if (i < position.size()) column.push_back(Line(ColumnX, y, Yellow, position[i]));
  }
  if (in.activity == ThinkActivity::Idle) LastHashFillPercent = HashFill() * 100;
  for (std::string& text : SearchStatusTexts(in, LastHashFillPercent)) {
    column.push_back(Line(ColumnX, y, SearchColour, std::move(text)));
    y -= LineStep;
  }
  return column;
}

std::vector<OverlayLine> BookBlock(const OverlayInputs& in, const std::vector<uint16_t>& moves, int selection) {
  std::vector<OverlayLine> block;
  int y = in.height - BookHeadingDrop;
  const uint32_t entries = in.book ? in.book->Header().entries : 0;
  block.push_back(Line(ColumnX, y, BookColour, Format("Book(%d/%d)", int(moves.size()), int(entries))));
  y -= LineStep;
  const char* state = !in.book || !in.book->Created()                   ? "No book"
                      : in.activity == ThinkActivity::ComputerThinking ? "Book busy"
                      : moves.empty()                                  ? "Out of book"
                                                                       : "In book";
  block.push_back(Line(ColumnX, y, BookColour, state));
  y -= LineStep;
  for (int i = 0; i < int(moves.size()); ++i, y -= LineStep)
    block.push_back(Line(ColumnX, y, i == selection ? Yellow : BookColour,
                         Format("%d %s", i, MoveText(in.board, moves[size_t(i)], in.chineseNotation).c_str())));
  if (selection >= 0 && selection < int(moves.size()))
    block.push_back(Line(ColumnX, y, Yellow,
                         Format("Sel=%d %s", selection,
                                MoveText(in.board, moves[size_t(selection)], in.chineseNotation).c_str())));
  return block;
}

int BookLineUnderMouse(int height, int moveCount, int mouseX, int mouseY) {
  if (mouseX < 0 || mouseX >= 200) return -1;
  // Move i has its baseline at H - 142 - 13 (i + 2); its glyphs reach 2 below and 11 above.
  const int glY = height - 1 - mouseY;
  const int firstBaseline = height - BookHeadingDrop - 2 * LineStep;
  const int offset = firstBaseline + 11 - glY;
  if (offset < 0) return -1;
  const int index = offset / LineStep;
  return index < moveCount ? index : -1;
}

std::vector<CurvePoint> EvalCurvePoints(const MoveRecord* records, int gameLength, int height) {
  std::vector<CurvePoint> points;
  if (!records || gameLength < 2) return points;
  const float h = float(height / 2 - 20);
  for (int i = 0; i < gameLength; ++i)
    points.push_back({600.0f * float(i) / float(gameLength - 1), float(records[i].score) * h * 0.006666667f});
  return points;
}

void DrawEvalCurve(const OverlayInputs& in, bool flip) {
  const int n = in.gameLength;
  const float h = float(in.height / 2 - 20);
  glPushMatrix();
  glTranslatef(9, float(in.height / 2 - 30), 0);
  if (flip) glScalef(1, -1, 1);
  glBegin(GL_LINES);
  glColor3f(0, 1, 0);
  glVertex2f(0, 0);
  glVertex2f(620, 0);
  glColor3f(0, 0, 1);
  glVertex2f(0, 0);
  glVertex2f(0, h + 20);
  glColor3f(1, 0, 0);
  glVertex2f(0, 0);
  glVertex2f(0, -(h + 20));
  glEnd();
  // With fewer than two moves there is no scale along x: the axes alone.
  std::vector<CurvePoint> points = EvalCurvePoints(in.records, n, in.height);
  if (!points.empty()) {
    glColor3f(1, 1, 1);
    glBegin(GL_LINE_STRIP);
    for (const CurvePoint& p : points) glVertex2f(p.x, p.y);
    glEnd();
    glBegin(GL_LINES);
    if (in.gamePly < n) {
      glVertex2f(600, -h);
      glVertex2f(600, h);
    }
    const bool redToMove = in.board && in.board->SideToMove == Red;
    glColor3f(redToMove ? 1.0f : 0.0f, 0, redToMove ? 0.0f : 1.0f);
    const float x = float(in.gamePly - 1) * 600.0f / float(n - 1);
    glVertex2f(x, -h);
    glVertex2f(x, h);
    glEnd();
  }
  glPopMatrix();
}

OverlayResult DrawOverlays(const OverlayInputs& in) {
  OverlayResult result;
  if (in.width <= 0 || in.height <= 0) return result;
  BeginFlatPass(in.width, in.height);
  if (in.showEvalCurve) DrawEvalCurve(in, !in.upsideDown);
  DrawLines(StatusColumn(in));
  if (in.board && IsAttackingKingOnBoard(*in.board, 1 - in.board->SideToMove)) DrawCheckImage(in.height);
  const std::vector<uint16_t> moves = BookMovesOf(in);
  result.bookSelection = BookLineUnderMouse(in.height, int(moves.size()), MouseX, MouseY);
  BookMoveUnderMouse = int16_t(result.bookSelection);
  DrawLines(BookBlock(in, moves, result.bookSelection));
  if (in.activity != ThinkActivity::Idle || !LastThink.line.empty()) DrawThinkLine(in.width - OverlayStripWidth);
  EndFlatPass();
  if (in.activity != ThinkActivity::Idle) DrawThinkArrow();
  return result;
}

OverlayResult DrawPlayerOverlays(const OverlayInputs& in) {
  OverlayResult result;
  BookMoveUnderMouse = -1;
  if (in.width <= 0 || in.height <= 0) return result;
  BeginFlatPass(in.width, in.height);
  if (in.board && IsAttackingKingOnBoard(*in.board, 1 - in.board->SideToMove)) DrawCheckImage(in.height);
  EndFlatPass();
  return result;
}

ThinkDetailsText ThinkProgressText(const ThinkReport& report, bool final, const ThinkProgressContext& context) {
  ThinkDetailsText text;
  // A pondering think searches the position after the predicted reply, which is not on display yet.
  const BoardArrays* board = context.board;
  BoardArrays afterReply;
  if (board && context.ponderMove) {
    afterReply = *board;
    if (AdvanceBoard(afterReply, context.ponderMove)) board = &afterReply;
  }
  if (context.bookMove) text.bookNote = ShownText("Dialogs", "开局库走法:");
  if (final) {
    const std::string move =
        report.bestMove ? MoveText(board, report.bestMove, context.chineseNotation) : "NO_MOVE";
    const double seconds = report.elapsed / 1000.0;
    const double kiloNps = seconds < 1e-8 ? 0.0 : double(report.totalNodes) / seconds / 1000.0;
    text.line = Format("%d v=%d %s Cost%.3fs node=%d nps=%.3fk", report.depthReached, report.rootScore, move.c_str(),
                       seconds, int(report.totalNodes), kiloNps);
  } else {
    std::span<const MoveSlot> line(report.pv.moves, std::min<size_t>(report.pv.count, MaxPly));
    text.line = Format("   v=%d ", report.rootScore);
    text.line += context.chineseNotation && board ? PvToNative(*board, line, report.rootScore)
                                                          : PvToText(line, report.rootScore);
  }
  return text;
}

ThinkDetailsText DrawThinkProgress(const ThinkReport& report, bool final, const ThinkProgressContext& context) {
  ThinkDetailsText text = ThinkProgressText(report, final, context);
  LastThink.bestMove = report.bestMove;
  LastThink.line = text.bookNote + text.line;
  DrawThinkArrow();
  BeginFlatPass(WindowWidth, WindowHeight);
  DrawThinkLine(WindowWidth - OverlayStripWidth);
  EndFlatPass();
  return text;
}

void ClearThinkOverlay() { LastThink = {}; }
