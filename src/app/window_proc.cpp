#include "app/window_proc.h"

#include "app/commands.h"
#include "app/game_commands.h"
#include "app/game_flow.h"
#include "app/main_window.h"
#include "app/menu_commands.h"
#include "app/shell_state.h"
#include "app/startup_text.h"

namespace {

class ShellProcedure : public WindowProcedure {
 public:
  // Input waits until start-up has drawn the first frame, as messages wait for the loop.
  // Whatever a command halted, the game goes on after it.
  void OnKeyDown(int key) override {
    if (Ready()) KeepGameGoing([key] { HandleKeyDown(key); });
  }
  void OnKeyUp(int key) override {
    if (Ready()) HandleKeyUp(key);
  }
  void OnHeldModifiers(bool shift, bool control) override {
    if (Ready()) NoteModifiers(shift, control);
  }
  void OnKeyboardBack(bool shift, bool control) override {
    if (Ready()) ReadHeldKeysAfresh(shift, control);
  }
  void OnMouseMove(int x, int y) override {
    PointerX = x;
    PointerY = y;
    if (Ready()) HandleMouseMove(x, y);
  }
  void OnLeftButtonDown(int, int) override {
    if (Ready()) KeepGameGoing(HandleLeftButtonDown);
  }
  void OnRightButtonDown(int, int) override {
    if (Ready()) HandleRightButtonDown();
  }
  void OnMouseWheel(int delta) override {
    if (Ready()) HandleMouseWheel(delta);
  }
  void OnMenuCommand(int id) override {
    if (Ready()) KeepGameGoing([id] { RunMenuCommand(id); });
  }
  void OnSize(int width, int height) override { OnSizeMessage(width, height); }
  void OnMove() override { OnMoveMessage(); }
  void OnPaint() override { OnPaintMessage(); }
  void OnClose() override {
    if (Ready())
      KeepGameGoing(QuitGame);
    else
      DestroyMainWindow();
  }
  void OnUserMessage(int, long long) override {}
  // The think thread's notifications, with the report copied on its thread.
  void OnUserPayload(int wParam, long long lParam, const void* payload) override {
    if (Ready()) OnThinkMessage(wParam, int(lParam), *static_cast<const ThinkEvent*>(payload));
  }

 private:
  static bool Ready() { return MainWindow && StartUpFinished(); }
};

}  // namespace

WindowProcedure* ShellWindowProcedure() {
  static ShellProcedure procedure;
  return &procedure;
}
