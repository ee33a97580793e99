#pragma once
// The start-up sequence: the window, every table in its fixed order, a new game, the first frame.

// True when the program is ready for its message loop. False when it must end at once;
// exitCode then holds its exit code.
bool RunStartUp(int& exitCode);

// Client width and height the window starts with; the height global is 480, 50 more are asked for.
constexpr int StartWidth = 740;
constexpr int StartHeight = 480;
