#include "app/menu_commands.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/analysis_mode.h"
#include "app/camera_keys.h"
#include "app/engine_menu.h"
#include "app/game_commands.h"
#include "app/game_flow.h"
#include "app/game_menu.h"
#include "app/view_commands.h"
#include "app/game_sounds.h"
#include "app/help_text.h"
#include "app/input_state.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/shell_state.h"
#include "app/text_windows.h"
#include "app/window_views.h"
#include "common/messages.h"
#include "common/recent_list.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "common/system_memory.h"
#include "platform/about_dialog.h"
#include "platform/desktop.h"
#include "platform/gl_surface.h"
#include "platform/virtual_keys.h"
#include "render/view_state.h"
#include "search/think_options.h"

namespace {

// The English help beside the designed Chinese one.
const char* HelpFileName() { return CurrentLanguage == Language::English ? "help_en.txt" : "help.txt"; }
constexpr const char* TechniqueFileName = "VezEvIzUvoDezez.htm";

// A file of the data folder in the desktop's application for it, or a box saying it is missing.
void OpenDataFile(const char* name) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(name, error);
  if (error || !std::filesystem::is_regular_file(path, error) || !OpenPath(path.string()))
    ShowMessage(Format(ShownText("Messages", "无法打开%s").c_str(), name), "", MessageIcon::Warning);
}

// The keys' own commands read the modifiers: the menu's choice of variant is held around it.
void WithHeld(int key, void (*command)()) {
  const uint8_t was = KeyDown[key];
  KeyDown[key] = 1;
  command();
  KeyDown[key] = was;
}

}  // namespace

const char* const RecentGamesMenuText = MarkText("Menu", "最近的文件");

std::vector<MenuItemSpec> ShellMenu() {
  // Texts as written; the window shows them in the player's language.
  return {
      {CommandNewGame, MarkText("Menu", "&File"), MarkText("Menu", "新游戏"), "F2"},
      {CommandOpen, MarkText("Menu", "&File"), MarkText("Menu", "打开..."), "F3"},
      {CommandSave, MarkText("Menu", "&File"), MarkText("Menu", "保存"), ""},
      {CommandSaveAs, MarkText("Menu", "&File"), MarkText("Menu", "另存为..."), "Shift+F3"},
      // The recent files submenu goes in here, before the last item.
      {CommandExit, MarkText("Menu", "&File"), MarkText("Menu", "E&xit"), "Esc"},
      {CommandTakeBack, MarkText("Menu", "游戏"), MarkText("Menu", "悔棋"), "Left"},
      {CommandReplay, MarkText("Menu", "游戏"), MarkText("Menu", "重走"), "Right"},
      {CommandMoveNow, MarkText("Menu", "游戏"), MarkText("Menu", "立即走棋"), "K"},
      {CommandHint, MarkText("Menu", "游戏"), MarkText("Menu", "提示"), ""},
      {CommandOfferDraw, MarkText("Menu", "游戏"), MarkText("Menu", "求和"), "Shift+K"},
      {CommandResign, MarkText("Menu", "游戏"), MarkText("Menu", "认输"), ""},
      {CommandGameExchangeSides, MarkText("Menu", "游戏"), MarkText("Menu", "交换双方"), "Ctrl+K"},
      {CommandTurnBoard, MarkText("Menu", "游戏"), MarkText("Menu", "翻转棋盘"), "Shift+F4"},
      {CommandExchangeSides, MarkText("Menu", "Option"), MarkText("Menu", "人机双方换边"), "Ctrl+K"},
      {CommandTest, MarkText("Menu", "Option"), MarkText("Menu", "Test"), "S"},
      {CommandPvLanguage, MarkText("Menu", "View"), MarkText("Menu", "PV中英文切换"), ""},
      {CommandMemory, MarkText("Menu", "View"), MarkText("Menu", "察看物理内存和置换表大小"), ""},
      {CommandStartView, MarkText("Menu", "View"), MarkText("Menu", "回到初始视角"), "Home"},
      {CommandThinkDetails, MarkText("Menu", "View"), MarkText("Menu", "思考细节"), ""},
      {CommandSwitchView, MarkText("Menu", "View"), MarkText("Menu", "玩家视图/研究视图"), "F7"},
      {CommandSidePanel, MarkText("Menu", "View"), MarkText("Menu", "棋局面板"), "Shift+F7"},
      {CommandLanguage, MarkText("Menu", "View"), MarkText("Menu", "语言: 中文/English"), ""},
      {CommandChooseEngine, MarkText("Menu", "引擎"), MarkText("Menu", "选择引擎..."), ""},
      {CommandAddEngine, MarkText("Menu", "引擎"), MarkText("Menu", "添加引擎..."), ""},
      {CommandRemoveEngine, MarkText("Menu", "引擎"), MarkText("Menu", "删除引擎..."), ""},
      {CommandAnalysis, MarkText("Menu", "引擎"), MarkText("Menu", "分析模式"), "N"},
      {CommandAnalysisLines, MarkText("Menu", "引擎"), MarkText("Menu", "分析线路数..."), ""},
      {CommandRedEngine, MarkText("Menu", "引擎"), MarkText("Menu", "红方引擎..."), ""},
      {CommandBlackEngine, MarkText("Menu", "引擎"), MarkText("Menu", "黑方引擎..."), ""},
      {CommandSearchThreads, MarkText("Menu", "引擎"), MarkText("Menu", "搜索线程数..."), ""},
      {CommandHelp, MarkText("Menu", "&Help"), MarkText("Menu", "帮助"), "F1"},
      {CommandTechnique, MarkText("Menu", "&Help"), MarkText("Menu", "技术"), ""},
      {CommandAbout, MarkText("Menu", "&Help"), MarkText("Menu", "&About ..."), "Alt+?"},
  };
}

std::vector<AcceleratorSpec> ShellAccelerators() {
  return {{QKeySequence(Qt::ALT | Qt::Key_Question), CommandAbout},
          {QKeySequence(Qt::ALT | Qt::Key_Slash), CommandAbout}};
}

void RunMenuCommand(int id) {
  if (id >= CommandRecentGame && id < CommandRecentGame + int(RecentListSize)) {
    OpenRecentCommand(size_t(id - CommandRecentGame));
    return;
  }
  switch (id) {
    case CommandNewGame:
      NewGameKey();
      break;
    case CommandOpen:
      OpenCommand();
      break;
    case CommandSave:
    case CommandSaveAs:
      SaveCommand(id == CommandSaveAs);
      break;
    case CommandTakeBack:
      TakeBackCommand();
      break;
    case CommandReplay:
      ReplayCommand();
      break;
    case CommandMoveNow:
      EngineKeyK();  // no modifier held: the computer moves now
      break;
    case CommandHint:
      HintCommand();
      break;
    case CommandOfferDraw:
      WithHeld(KeyShift, EngineKeyK);
      break;
    case CommandResign:
      ResignCommand();
      break;
    case CommandGameExchangeSides:
      ExchangeSides();
      break;
    case CommandTurnBoard:
      WithHeld(KeyShift, ViewKeyF4);
      break;
    case CommandExit:
      QuitGame();
      break;
    case CommandMemory: {
          ShowMessage(Format(ShownText("Messages", "物理内存%dM\nhash置换表%d位").c_str(), PhysicalMemoryMB,
                         int(HashBitsShown)),
                  "");
      break;
    }
    case CommandExchangeSides: {
      // Unlike CTRL+K, the menu's exchange also turns the board to the player's new side.
      const uint8_t redWasComputer = ThinkOpt.ComputerPlays[Red];
      ExchangeSides();
      if (ThinkOpt.ComputerPlays[Red] != redWasComputer) {
        UpsideDown ^= 1;
        DrawFrame();
      }
      break;
    }
    case CommandTest:  // the S key's switch
      ToggleSoundHook();
      DrawFrame();
      break;
    case CommandLanguage:
      SwitchLanguage();
      break;
    case CommandPvLanguage:
      PvLanguage ^= 1;
      DrawFrame();
      break;
    case CommandThinkDetails:
      ShowThinkDetails();
      break;
    case CommandStartView:
      RestoreStartView();
      break;
    case CommandSwitchView:
      SwitchView();
      break;
    case CommandSidePanel:
      ToggleSidePanel();
      break;
    case CommandHelp:
      ShowHelp();
      BackToBoard();
      OpenDataFile(HelpFileName());
      break;
    case CommandTechnique:
      OpenDataFile(TechniqueFileName);
      break;
    case CommandAddEngine:
      AddEngineCommand();
      break;
    case CommandRemoveEngine:
      RemoveEngineCommand();
      break;
    case CommandChooseEngine:
      ChooseEngineCommand();
      break;
    case CommandAnalysis:
      ToggleAnalysis();
      break;
    case CommandAnalysisLines:
      ChooseAnalysisLinesCommand();
      break;
    case CommandRedEngine:
    case CommandBlackEngine:
      ChooseSideEngineCommand(id == CommandRedEngine ? Red : Black);
      break;
    case CommandSearchThreads:
      ChooseSearchThreads();
      break;
    case CommandAbout:
      ShowAboutDialog(MainWindow, MainWindow ? MainWindow->windowIcon() : QIcon());
      // Back to the board, also where no window manager hands the focus back.
      if (MainWindow) {
        MainWindow->activateWindow();
        MainWindow->Surface()->requestActivate();
      }
      // The dialog swallowed the keys' releases.
      KeyDown[KeyMenu] = 0;
      KeyDown[KeySlash] = 0;
      break;
    default:
      break;
  }
}
