#pragma once
// The player's side panel: whose turn it is, both clocks, the moves of the game and, while the
// engine thinks, its evaluation, depth and best line. A view only: it shows a PanelModel and
// hands a click on a move to its owner.
#include <QDockWidget>
#include <functional>
#include <vector>

#include "ui/panel_model.h"

class QLabel;
class QTableWidget;
class EvalBar;

class SidePanel : public QDockWidget {
 public:
  explicit SidePanel(QWidget* parent = nullptr);

  void Show(const PanelModel& model);
  // The panel's own texts in the current language; the game's come with the next Show.
  void Retranslate();
  // A click on a move: the number of plies whose position is to be shown.
  std::function<void(int plies)> onShowPosition;
  // The panel's own close button; when set, the owner hides the panel.
  std::function<void()> onClosed;

  // The table cell of a ply (row, column), for the owner's tests and keys.
  static void CellOfPly(int ply, int firstSide, int& row, int& column);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* turn_;
  QLabel* roles_;
  QLabel* clocks_[2];
  EvalBar* bar_;
  QLabel* evalTitle_;
  QLabel* eval_;
  QLabel* line_;
  QLabel* bookTitle_;
  QLabel* book_;
  QTableWidget* moves_;
  std::vector<std::string> shownMoves_;
  int shownPly_ = -1;
  int shownFirstSide_ = -1;
};
