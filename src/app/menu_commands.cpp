#include "app/menu_commands.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/camera_keys.h"
#include "app/engine_menu.h"
#include "app/game_commands.h"
#include "app/game_sounds.h"
#include "app/help_text.h"
#include "app/input_state.h"
#include "app/main_window.h"
#include "app/shell_state.h"
#include "app/text_windows.h"
#include "common/messages.h"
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

}  // namespace

std::vector<MenuItemSpec> ShellMenu() {
  return {
      {CommandExit, "&File", "E&xit", "Esc"},
      {CommandExchangeSides, "Option", "人机双方换边", "Ctrl+K"},
      {CommandTest, "Option", "Test", "S"},
      {CommandPvLanguage, "View", "PV中英文切换", ""},
      {CommandMemory, "View", "察看物理内存和置换表大小", ""},
      {CommandStartView, "View", "回到初始视角", "Home"},
      {CommandThinkDetails, "View", "思考细节", ""},
      {CommandChooseEngine, "引擎", "选择引擎...", ""},
      {CommandAddEngine, "引擎", "添加引擎...", ""},
      {CommandRemoveEngine, "引擎", "删除引擎...", ""},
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
  switch (id) {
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
