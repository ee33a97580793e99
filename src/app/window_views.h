#pragma once
// The two views of one game: the player's view (the board and the side panel) and the lab view
// (the board under the engine's figures). The choice, the panel's visibility, whether the
// welcome has been shown and the chosen language are kept in the data folder's "Window.ini".
#include <cstdint>

class SidePanel;

extern uint8_t LabView;  // 1: the engine's figures over the board; 0: the player's view

// At the end of start-up, before the first frame: reads the settings, docks the panel beside
// the board (the window grows so that the board keeps its size) and picks the view.
void SetUpWindowViews();
// The first start in a data folder explains the window once.
void ShowWelcomeOnce();
extern const char* const WelcomeText;
extern const char* const WelcomeTitle;

// F7 and its menu item: the player's view or the lab view.
void SwitchView();
// SHIFT+F7 and its menu item: the side panel shown or hidden.
void ToggleSidePanel();
// The Engines menu's item: how many threads the built-in engine searches with, from the next
// think on (the settings keep it; until it is chosen, all cores but one).
void ChooseSearchThreads();
extern const char* const SearchThreadsTitle;

// The panel shows the game as the frame's overlays read it; null while there is none.
SidePanel* PlayerPanel();
void RefreshPanel();
// The language chosen in the View menu ("zh_CN" or "en"), kept with the other settings.
void RememberLanguage(const char* code);
// The panel's texts again, in the current language.
void RetranslateWindowViews();
// A click on the panel's move list: the position after that many plies, reached by the
// take-back and replay rounds (so the player keeps the move), then the game goes on.
void ShowPositionAfter(int plies);
