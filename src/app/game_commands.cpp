#include "app/game_commands.h"

#include <QString>
#include <string>
#include <utility>

#include "app/analysis_mode.h"
#include "app/commands.h"
#include "app/game_clock.h"
#include "app/game_flow.h"
#include "app/game_sounds.h"
#include "app/main_window.h"
#include "app/outside_engine.h"
#include "app/play_level.h"
#include "app/recent_games.h"
#include "app/shell_state.h"
#include "app/text_game_files.h"
#include "common/messages.h"
#include "common/shown_text.h"
#include "platform/files.h"
#include "platform/gl_surface.h"
#include "platform/main_frame.h"
#include "platform/new_game_dialog.h"
#include "platform/virtual_keys.h"
#include "record/board_diagram.h"
#include "record/end_rules.h"
#include "record/file_commands.h"
#include "record/game_record.h"
#include "record/record_seams.h"
#include "record/score_scale.h"
#include "app/game_sounds.h"
#include "render/board_geometry.h"
#include "render/view_state.h"
#include "rules/position.h"
#include "search/search.h"
#include "search/think_options.h"
#include "search/think_report.h"

const char* const QuitQuestion = MarkText("Messages", "本局棋谱尚未保存,是否真的要退出?");
const char* const QuitTitle = MarkText("Messages", "退出");

namespace {

struct Flags {
  uint8_t plays[2];
  Flags() : plays{ThinkOpt.ComputerPlays[0], ThinkOpt.ComputerPlays[1]} {}
  void Store() const {
    ThinkOpt.ComputerPlays[0] = plays[0];
    ThinkOpt.ComputerPlays[1] = plays[1];
  }
};

bool AtEndOfRecord() { return Position.GamePly == Position.GameLength; }

// The player is to move: ponder when asked to, and the player's clock runs.
void PlayerTurn() {
  if (ComputerToMove()) return;
  if (ThinkOpt.UsePondering && AtEndOfRecord()) StartThinkThread(false);
  StartClock();
}

void OpenGameAt(const std::string& path) {
  Flags flags;
  size_t games = 1;
  const bool opened =
      IsTextGameFileName(path) ? OpenTextGameFile(path, &games) : OpenGameFile(path, Held('U'), flags.plays);
  flags.Store();
  if (opened) {
    NoteGameFile(path, games > 1);
    ResumeGameClock();  // a game that had ended gives way to the one opened
    if (MainWindow) MainWindow->setWindowTitle(QString::fromStdString(path));
    if (ComputerToMove()) StartThinkThread(true);
  }
  PlayerTurn();
  DrawFrame();
}

void OpenGame() {
  std::string path;
  if (!ChooseFile(path, {MarkText("Dialogs", "Chess files (*.cnd; *.Fen; *.pgn; *.xqf)"), "*.cnd; *.Fen; *.pgn; *.xqf"}, "")) {
    BackToBoard();
    DrawFrame();
    return;
  }
  BackToBoard();
  OpenGameAt(path);
}

// Writes the game under `path`; true when it was saved.
bool SaveGameTo(const std::string& path, bool askToReplace) {
  const bool saved = IsPgnFileName(path) ? SavePgnFile(path, Flags().plays, askToReplace)
                                         : SaveGameFile(path, Flags().plays, askToReplace) == SaveResult::Saved;
  if (saved) NoteGameFile(path);
  return saved;
}

void SaveGame() {
  std::string path;
  const bool chosen =
      ChooseFile(path, {MarkText("Dialogs", "Chess files (*.cnd; *.fen; *.pgn)"), "*.cnd; *.fen; *.pgn"}, "",
                 ChooseFor::Save);
  BackToBoard();
  if (chosen) SaveGameTo(path, true);
  KeyDown[KeyShift] = 0;
  DrawFrame();
}

void SynchronousDemonstration() {
  HaltTheEngine();
  // Both sides play at the chosen level, as on the think thread.
  SearchLimits.level = uint8_t(PlayLevel());
  SearchLimits.seed = PlayLevelSeed();
  while (Position.GamePly < MaxGamePly) {
    RefreshDisplayPosition();
    const int mover = Position.SideToMove;
    const int32_t score = Think(ThinkOpt.MaxDepth);
    const int before = Position.GamePly;
    const bool check = PlayEngineMove(ThinkPublished.bestMove, score);
    if (Position.GamePly == before) break;  // no move to enter: the mover has lost
    PlayGameMoveSound(check ? MoveSound::Check
                            : Position.MoveStack()[before].captured != NoPiece ? MoveSound::Eat : MoveSound::MoveHint);
    DrawFrame();
    if (DiagramsOn()) AppendBoardDiagram("chess.txt", DisplayPosition, 0);
    if (DemonstrationDecided(score, mover)) break;
    // PlayEngineMove has announced the no-progress draw.
    if (NoProgressReached()) break;
  }
  Flags flags;
  EndDemonstration(flags.plays);
  flags.Store();
  EndGameClock();
  KeyDown[KeyShift] = 0;
  DrawFrame();
}

}  // namespace

void NewGameKey() {
  if (ComputerToMove()) return;
  HaltTheEngine();
  if (!AskYesNo(ShownText("Messages", "是否真的要重新开始对战?"), ShownText("Messages", "是否重新开始一盘棋"))) {
    BackToBoard();
    PlayerTurn();
    DrawFrame();
    return;
  }
  LeaveAnalysis();
  int32_t initTime = GameClock.InitTime, incTime = GameClock.IncTime;
  LevelChoice levels{PlayLevelTexts(), PlayLevel()};
  if (ShowNewGameDialog(MainWindow, initTime, incTime, &levels) == 1 && levels.chosen != PlayLevel())
    SetPlayLevel(levels.chosen);
  SetTimeControl(initTime, incTime);
  BackToBoard();
  NewGamePosition();
  UnsavedMoves = false;
  CurrentGameFile.clear();
  RefreshDisplayPosition();
  DropSelection();
  if (MainWindow) MainWindow->setWindowTitle(QString::fromUtf8(WindowTitle));
  if (ComputerToMove())
    StartThinkThread(false);
  else
    PlayerTurn();
  DrawFrame();
  StartGameMusic();
}

void FileKeyF3() {
  if (ComputerToMove()) return;
  HaltTheEngine();
  if (Held(KeyShift)) {
    SaveGame();
    PlayerTurn();
  } else {
    OpenGame();
  }
}

void OpenCommand() {
  if (ComputerToMove()) return;
  HaltTheEngine();
  OpenGame();
}

void OpenRecentCommand(size_t index) {
  if (ComputerToMove()) return;
  const std::vector<std::string> paths = RecentGames();
  if (index >= paths.size()) return;
  HaltTheEngine();
  OpenGameAt(paths[index]);
}

void SaveCommand(bool chooseName) {
  if (ComputerToMove()) return;
  HaltTheEngine();
  if (chooseName || CurrentGameFile.empty()) {
    SaveGame();
  } else {
    SaveGameTo(CurrentGameFile, false);
    DrawFrame();
  }
  PlayerTurn();
}

void DemonstrationKeyF5() {
  if (Held(KeyShift)) return SynchronousDemonstration();
  if (Held(KeyControl)) {
    const int side = DisplayPosition.SideToMove & 1;
    ThinkOpt.ComputerPlays[side ^ 1] = 0;
    StopThinkThread();  // the think reports its best move so far, which is still played
    if (!ComputerToMove()) {
      CancelPonderMove();
      PonderMovePlayed = 0;
    }
    DrawFrame();
    return;
  }
  if (ThinkOpt.ComputerPlays[0] && ThinkOpt.ComputerPlays[1]) return;
  HaltTheEngine();
  ThinkOpt.ComputerPlays[0] = ThinkOpt.ComputerPlays[1] = 1;
  DropSelection();
  StartThinkThread(true);
  DrawFrame();
}

void ExchangeSides() {
  if (ComputerToMove() || !ThinkOpt.ComputerPlays[(DisplayPosition.SideToMove & 1) ^ 1]) return;
  HaltTheEngine();
  Flags flags;
  std::swap(flags.plays[0], flags.plays[1]);
  flags.Store();
  DropSelection();
  RefreshDisplayPosition();
  StartThinkThread(true);
  DrawFrame();
}

void EngineKeyK() {
  if (Held(KeyShift)) {
    // An outside engine that sent its move with a draw takes the offer whatever its score.
    if (OfferDraw(OutsideEngineAgreesToDraw() ? -WinValue : LastEngineScore)) {
      DropSelection();
      ResumeGameClock();  // the agreed draw begins a new game
      PlayerTurn();
    }
    KeyDown[KeyShift] = 0;
    BackToBoard();
    DrawFrame();
    return;
  }
  if (Held(KeyControl)) return ExchangeSides();
  // Stopping a think before it has a move would leave the computer without one to play.
  if (ComputerToMove() && ThinkHasMove()) {
    StopThinkThread();
    CancelPonderMove();
  }
}

void PonderKeyD() {
  if (Held(KeyShift)) {
    StopThinkThread();
    CancelPonderMove();
    PonderMovePlayed = 0;
  } else if (Held(KeyControl)) {
    ThinkOpt.ThreadPriority = ThinkOpt.ThreadPriority == 0 ? 1 : 0;
  } else if (ComputerToMove()) {
    ThinkOpt.UsePondering = ThinkOpt.UsePondering ? 0 : 1;
  } else if (ThinkOpt.UsePondering) {
    HaltTheEngine();
    ThinkOpt.UsePondering = 0;
  } else {
    ThinkOpt.UsePondering = 1;
    if ((!ThinkThreadExists() || StopThinking == 1) && AtEndOfRecord()) StartThinkThread(true, false);
  }
  DrawFrame();
}

void DeleteKey() {
  // While the computer is to move the hover does not follow the mouse: the point under the
  // cursor now is the one meant.
  if (PointerX >= 0) {
    MouseX = PointerX;
    MouseY = PointerY;
  }
  DrawFrame();  // works out HoverPoint for the cursor
  BoardPick pick = BoardPointToSquare(HoverPoint);
  if (pick.onBoard) {
    // The live position changes: no think may be running on it. The game goes on afterwards
    // from the new position.
    HaltTheEngine();
    RemovePiece(pick.x, pick.y);
    RefreshDisplayPosition();
    DropSelection();
  }
  DrawFrame();
}

void CopyPositionKey() { CopyPositionToClipboard(); }

void PastePositionKey() {
  // The pasted position replaces the game: the engine lets go of the live position first.
  HaltTheEngine();
  if (PastePositionFromClipboard()) {
    DropSelection();
    ResumeGameClock();
    CurrentGameFile.clear();
    if (MainWindow) MainWindow->setWindowTitle(QString::fromUtf8(WindowTitle));
  }
  BackToBoard();
  if (ComputerToMove()) StartThinkThread(true);
  else PlayerTurn();
  DrawFrame();
}

void QuitGame() {
  if (UnsavedMoves && MainWindow) {
    // Nothing moves while the player decides; on No the game goes on.
    HaltTheEngine();
    const bool quit = AskYesNo(ShownText("Messages", QuitQuestion), ShownText("Messages", QuitTitle));
    BackToBoard();
    if (!quit) {
      DrawFrame();
      return;
    }
  }
  DestroyMainWindow();
}

bool DepthOrTimeKey(bool up) {
  if (Held(KeyShift)) {
    if (up && ThinkOpt.MinDepth < ThinkOpt.MaxDepth) ThinkOpt.MinDepth = uint8_t(ThinkOpt.MinDepth + 1);
    if (!up && ThinkOpt.MinDepth > ThinkOpt.MinDepthFloor) ThinkOpt.MinDepth = uint8_t(ThinkOpt.MinDepth - 1);
  } else if (Held(KeyControl)) {
    if (up) ThinkOpt.TimeLimit = ThinkOpt.TimeLimit + 500;
    else if (ThinkOpt.TimeLimit > 0) ThinkOpt.TimeLimit = ThinkOpt.TimeLimit - 500;
  } else {
    return false;
  }
  DrawFrame();
  return true;
}
