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
  CommandSwitchView = 32791,    // the player's view or the lab view (F7)
  CommandSidePanel = 32792,     // the side panel shown or hidden (SHIFT+F7)
  CommandLanguage = 32793,      // the window's texts in Chinese or in English
  // The File and Game menus: the game-flow keys' commands, and what no key gives.
  CommandNewGame = 32800,
  CommandOpen = 32801,
  CommandSave = 32802,
  CommandSaveAs = 32803,
  CommandTakeBack = 32810,
  CommandReplay = 32811,
  CommandMoveNow = 32812,
  CommandHint = 32813,
  CommandOfferDraw = 32814,
  CommandResign = 32815,
  CommandGameExchangeSides = 32816,
  CommandTurnBoard = 32817,
  CommandRecentGame = 32850,  // + index in the recent files list
  // The Engines menu: outside engines for the computer's side.
  CommandAddEngine = 32870,
  CommandRemoveEngine = 32871,
  CommandChooseEngine = 32872,
  CommandAnalysis = 32873,       // analysis mode on or off (N)
  CommandAnalysisLines = 32874,  // how many lines the analysis shows
  CommandRedEngine = 32875,      // Red's own engine, for a game of two engines
  CommandBlackEngine = 32876,
  CommandSearchThreads = 32877,  // the built-in engine's search threads, kept in "Window.ini"
};

extern const char* const RecentGamesMenuText;  // the File menu's submenu of recent game files

std::vector<MenuItemSpec> ShellMenu();
// Table 109: ALT+'?' and ALT+'/' give About.
std::vector<AcceleratorSpec> ShellAccelerators();
void RunMenuCommand(int id);
