#pragma once
// The top-level window: menu bar, accelerators and the GL surface as its client area.
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <vector>

class GlSurface;
class WindowProcedure;

// Texts as written in the program; the menu shows them in the player's language.
struct MenuItemSpec {
  int id;
  QString menu;  // the popup the item belongs to, in order of first appearance
  QString text;
  QString keys;  // the key that gives the same command, shown beside the text; empty when none
};

struct AcceleratorSpec {
  QKeySequence keys;
  int id;  // the menu command it gives
};

class MainFrame : public QMainWindow {
 public:
  MainFrame(WindowProcedure* procedure, const QString& menuName, const std::vector<MenuItemSpec>& menu);

  // A menu action's text as written (a QString property) and its keys; an action that has it is
  // shown translated in context MenuContext, again after each change of language.
  static constexpr const char* SourceTextProperty = "sourceText";
  static constexpr const char* KeysProperty = "keys";
  static constexpr const char* MenuContext = "Menu";
  void RetranslateMenus();

  GlSurface* Surface() const { return surface_; }
  // A menu item built after the window (a submenu filled when it opens) gives its command here.
  void GiveMenuCommand(int id);
  QWidget* SurfaceWidget() const { return container_; }
  // The accelerator table: these keys give their commands wherever the program has the focus.
  void LoadAccelerators(const std::vector<AcceleratorSpec>& accelerators);
  // The client area (the GL surface) in screen coordinates.
  QRect ClientRectOnScreen() const;
  // Thread-safe; the procedure receives the messages in posting order on the window thread.
  void PostUserMessage(int wParam, long long lParam);
  // The same with a payload, handed to OnUserPayload; dropped with the event if the window goes first.
  void PostUserMessage(int wParam, long long lParam, std::shared_ptr<const void> payload);
  // Keeps the window from being closed by its own close event, so destruction runs its steps.
  void AllowClose() { closing_ = true; }
  // The board takes the keyboard after a menu, box or dialog of the program has closed.
  void TakeKeyboardBack();

 protected:
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowProcedure* procedure_;
  GlSurface* surface_;
  QWidget* container_;
  bool closing_ = false;
};
