#pragma once
// The menu "ZIDEZAZIDOV", its accelerators and the commands of its items.
#include <vector>

#include "platform/main_frame.h"

enum MenuCommand : int {
  CommandAbout = 104,
  CommandExit = 105,
  CommandPvLanguage = 32771,
  CommandTest = 32772,
  CommandMemory = 32773,
  CommandHelp = 32774,
  CommandTechnique = 32775,
  CommandExchangeSides = 32776,
  CommandStartView = 32779,  // the camera back to where the game started it (HOME)
  CommandThinkDetails = 32790,  // shows the think-details dialog again after it was closed
  // The Engines menu: outside engines for the computer's side.
  CommandAddEngine = 32850,
  CommandRemoveEngine = 32851,
  CommandChooseEngine = 32852,
};

std::vector<MenuItemSpec> ShellMenu();
// Table 109: ALT+'?' and ALT+'/' give About.
std::vector<AcceleratorSpec> ShellAccelerators();
void RunMenuCommand(int id);
