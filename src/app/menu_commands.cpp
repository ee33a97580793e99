#include "app/menu_commands.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/camera_keys.h"
#include "app/engine_menu.h"
#include "app/game_commands.h"
#include "app/game_flow.h"
#include "app/game_menu.h"
#include "app/view_commands.h"
#include "app/game_sounds.h"
#include "app/help_text.h"
#include "app/input_state.h"
#include "app/main_window.h"
#include "app/shell_state.h"
#include "app/text_windows.h"
#include "app/window_views.h"
#include "common/messages.h"
#include "common/recent_list.h"
#include "common/text_format.h"
#include "common/system_memory.h"
#include "platform/about_dialog.h"
#include "platform/desktop.h"
#include "platform/gl_surface.h"
#include "platform/virtual_keys.h"
#include "render/view_state.h"
#include "search/think_options.h"

namespace {

constexpr const char* HelpFileName = "help.txt";
constexpr const char* TechniqueFileName = "VezEvIzUvoDezez.htm";

// A file of the data folder in the desktop's application for it, or a box saying it is missing.
void OpenDataFile(const char* name) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(name, error);
  if (error || !std::filesystem::is_regular_file(path, error) || !OpenPath(path.string()))
    ShowMessage(Format("无法打开%s", name), "", MessageIcon::Warning);
}

// The keys' own commands read the modifiers: the menu's choice of variant is held around it.
void WithHeld(int key, void (*command)()) {
  const uint8_t was = KeyDown[key];
  KeyDown[key] = 1;
  command();
  KeyDown[key] = was;
}

}  // namespace

const char* const RecentGamesMenuText = "最近的文件";

std::vector<MenuItemSpec> ShellMenu() {
  return {
      {CommandNewGame, "&File", "新游戏", "F2"},
      {CommandOpen, "&File", "打开...", "F3"},
      {CommandSave, "&File", "保存", ""},
      {CommandSaveAs, "&File", "另存为...", "Shift+F3"},
      // The recent files submenu goes in here, before the last item.
      {CommandExit, "&File", "E&xit", "Esc"},
      {CommandTakeBack, "游戏", "悔棋", "Left"},
      {CommandReplay, "游戏", "重走", "Right"},
      {CommandMoveNow, "游戏", "立即走棋", "K"},
      {CommandHint, "游戏", "提示", ""},
      {CommandOfferDraw, "游戏", "求和", "Shift+K"},
      {CommandResign, "游戏", "认输", ""},
      {CommandGameExchangeSides, "游戏", "交换双方", "Ctrl+K"},
      {CommandTurnBoard, "游戏", "翻转棋盘", "Shift+F4"},
      {CommandExchangeSides, "Option", "人机双方换边", "Ctrl+K"},
      {CommandTest, "Option", "Test", "S"},
      {CommandPvLanguage, "View", "PV中英文切换", ""},
      {CommandMemory, "View", "察看物理内存和置换表大小", ""},
      {CommandStartView, "View", "回到初始视角", "Home"},
      {CommandThinkDetails, "View", "思考细节", ""},
      {CommandSwitchView, "View", "玩家视图/研究视图", "F7"},
      {CommandSidePanel, "View", "棋局面板", "Shift+F7"},
      {CommandChooseEngine, "引擎", "选择引擎...", ""},
      {CommandAddEngine, "引擎", "添加引擎...", ""},
      {CommandRemoveEngine, "引擎", "删除引擎...", ""},
      {CommandSearchThreads, "引擎", "搜索线程数...", ""},
      {CommandHelp, "&Help", "帮助", "F1"},
      {CommandTechnique, "&Help", "技术", ""},
      {CommandAbout, "&Help", "&About ...", "Alt+?"},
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
      char text[64];
      std::snprintf(text, sizeof text, "物理内存%dM\nhash置换表%d位", PhysicalMemoryMB, int(HashBitsShown));
      ShowMessage(text, "");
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
      OpenDataFile(HelpFileName);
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
