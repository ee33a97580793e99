#pragma once
// What the main window reports to the program: the messages its window procedure handles.
// All are called on the window thread.

class WindowProcedure {
 public:
  virtual ~WindowProcedure() = default;
  virtual void OnKeyDown(int virtualKey) = 0;
  virtual void OnKeyUp(int virtualKey) = 0;
  // SHIFT and CTRL as the event of another key carried them, reported before its OnKeyDown or
  // OnKeyUp.
  virtual void OnHeldModifiers(bool shift, bool control) {
    (void)shift;
    (void)control;
  }
  // The board has the keyboard (again): SHIFT and CTRL as the keyboard holds them now; any other
  // key released meanwhile went elsewhere.
  virtual void OnKeyboardBack(bool shift, bool control) {
    (void)shift;
    (void)control;
  }
  // Positions in client pixels of the GL surface, y down.
  virtual void OnMouseMove(int x, int y) = 0;
  virtual void OnLeftButtonDown(int x, int y) = 0;
  virtual void OnRightButtonDown(int x, int y) = 0;
  virtual void OnMouseWheel(int delta) = 0;  // 120 per notch, positive away from the user
  virtual void OnMenuCommand(int id) = 0;
  virtual void OnSize(int width, int height) = 0;  // client pixels
  virtual void OnMove() = 0;
  virtual void OnPaint() = 0;
  // The user or the system asks to close the window.
  virtual void OnClose() = 0;
  // A message posted with PostUserMessage, in posting order.
  virtual void OnUserMessage(int wParam, long long lParam) = 0;
  // A message posted with a payload the poster handed over (the think's report, copied on its
  // own thread); the payload lives until the call returns.
  virtual void OnUserPayload(int wParam, long long lParam, const void* payload) {
    (void)payload;
    OnUserMessage(wParam, lParam);
  }
};
