#include "ui/side_panel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "rules/types.h"

// The evaluation as a bar read at a glance: red from the left as Red stands better, black from
// the right as Black does; even at the middle.
class EvalBar : public QWidget {
 public:
  explicit EvalBar(QWidget* parent) : QWidget(parent) {
    setObjectName("EvalBar");
    setMinimumHeight(14);
    setMaximumHeight(14);
  }
  void SetScore(bool known, int redScore) {
    if (known == known_ && redScore == score_) return;
    known_ = known;
    score_ = redScore;
    update();
  }
  // Red's share of the bar, 0..1.
  double RedShare() const { return known_ ? 1.0 / (1.0 + std::exp(-score_ / 150.0)) : 0.5; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int split = int(std::lround(width() * RedShare()));
    p.fillRect(0, 0, split, height(), known_ ? QColor(200, 30, 30) : QColor(170, 150, 150));
    p.fillRect(split, 0, width() - split, height(), known_ ? QColor(30, 30, 30) : QColor(120, 120, 120));
    p.setPen(QColor(240, 220, 120));
    p.drawLine(width() / 2, 0, width() / 2, height());
  }

 private:
  bool known_ = false;
  int score_ = 0;
};

namespace {

// A line wraps between its moves, never inside one: Chinese text may otherwise break between
// any two characters. The word joiner (U+2060) draws nothing.
QString KeepMovesWhole(const std::string& line) {
  const QString text = QString::fromStdString(line);
  auto wide = [](QChar c) { return c.unicode() >= 0x2E80; };
  QString kept;
  for (int i = 0; i < text.size(); ++i) {
    if (i > 0 && text[i] != ' ' && text[i - 1] != ' ' && !text[i].isLowSurrogate() &&
        (wide(text[i]) || wide(text[i - 1])))
      kept += QChar(0x2060);
    kept += text[i];
  }
  return kept;
}

// The book's moves in rows of three (two when they carry counters), each move kept whole on
// its line: a wrapped label would break a move's text in two.
QString BookTable(const std::vector<std::string>& moves, bool counted) {
  const size_t perRow = counted ? 2 : 3;
  QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
  for (size_t i = 0; i < moves.size(); ++i) {
    if (i % perRow == 0) html += QStringLiteral("<tr>");
    html += QStringLiteral("<td nowrap style=\"padding-right: 10px\">") +
            QString::fromStdString(moves[i]).toHtmlEscaped() + QStringLiteral("</td>");
    if (i % perRow == perRow - 1 || i + 1 == moves.size()) html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table>");
}

}  // namespace

SidePanel::SidePanel(QWidget* parent) : QDockWidget(parent) {
  setObjectName("SidePanel");
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  // The board keeps the keyboard: nothing here takes it.
  setFocusPolicy(Qt::NoFocus);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  QFont big = body->font();
  big.setPointSizeF(big.pointSizeF() * 1.3);
  big.setBold(true);

  turn_ = new QLabel(body);
  turn_->setObjectName("Turn");
  turn_->setFont(big);
  roles_ = new QLabel(body);
  roles_->setObjectName("Roles");
  layout->addWidget(turn_);
  layout->addWidget(roles_);
  for (int side : {Red, Black}) {
    auto* clock = new QLabel(body);
    clock->setObjectName(side == Red ? "RedClock" : "BlackClock");
    clock->setFont(big);
    clock->setMargin(3);
    clocks_[side] = clock;
    layout->addWidget(clock);
  }

  evalTitle_ = new QLabel(body);
  layout->addWidget(evalTitle_);
  bar_ = new EvalBar(body);
  layout->addWidget(bar_);
  eval_ = new QLabel(body);
  eval_->setObjectName("Eval");
  line_ = new QLabel(body);
  line_->setObjectName("BestLine");
  layout->addWidget(eval_);
  layout->addWidget(line_);

  bookTitle_ = new QLabel(body);
  layout->addWidget(bookTitle_);
  book_ = new QLabel(body);
  book_->setObjectName("BookMoves");
  layout->addWidget(book_);

  moves_ = new QTableWidget(0, 2, body);
  moves_->setObjectName("MoveList");
  moves_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  moves_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  moves_->setSelectionMode(QAbstractItemView::NoSelection);
  moves_->setFocusPolicy(Qt::NoFocus);
  moves_->verticalHeader()->setDefaultSectionSize(moves_->fontMetrics().height() + 6);
  layout->addWidget(moves_, 1);
  connect(moves_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    const int ply = row * 2 + column - (shownFirstSide_ == Black ? 1 : 0);
    if (ply < 0 || ply >= int(shownMoves_.size()) || !onShowPosition) return;
    onShowPosition(ply + 1);
  });
  // The texts that change while the engine thinks wrap inside the width the panel has: were they
  // to widen it, the board beside would shrink and shift under the player's pointer.
  for (QLabel* text : {eval_, line_, book_}) {
    text->setWordWrap(true);
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  body->setMinimumWidth(220);
  setWidget(body);
  Retranslate();
}

void SidePanel::Retranslate() {
  setWindowTitle(QCoreApplication::translate("Panel", "棋局"));
  evalTitle_->setText(QCoreApplication::translate("Panel", "计算机的评估 (红方视角)"));
  bookTitle_->setText(QCoreApplication::translate("Panel", "开局库着法"));
  moves_->setHorizontalHeaderLabels(
      {QCoreApplication::translate("Panel", "红方"), QCoreApplication::translate("Panel", "黑方")});
  // The texts made from the game come again with the next Show.
  for (QLabel* clock : clocks_) clock->clear();
  shownMoves_.clear();
  shownPly_ = -1;
}

void SidePanel::CellOfPly(int ply, int firstSide, int& row, int& column) {
  const int slot = ply + (firstSide == Black ? 1 : 0);
  row = slot / 2;
  column = slot % 2;
}

void SidePanel::Show(const PanelModel& m) {
  turn_->setText(QString::fromStdString(m.turnText));
  turn_->setStyleSheet(m.sideToMove == Red && !m.gameOver ? "color: #c01818;" : "color: #202020;");
  roles_->setText(QString::fromStdString(m.rolesText));
  for (int side : {Red, Black}) {
    QLabel* clock = clocks_[side];
    const QString name =
        side == Red ? QCoreApplication::translate("Panel", "红方") : QCoreApplication::translate("Panel", "黑方");
    const QString text = name + QStringLiteral("  ") + QString::fromStdString(ClockText(m.clockMs[side]));
    if (clock->text() != text) clock->setText(text);
    clock->setProperty("running", m.clockRunning[side]);
    clock->setStyleSheet(m.clockRunning[side] ? "background: #f4d35e; color: black; border: 1px solid #a08010;"
                                              : "color: gray;");
  }
  bar_->SetScore(m.hasEval, m.redScore);
  if (!m.analysisHeading.empty()) {
    eval_->setText(QString::fromStdString(m.analysisHeading));
    QStringList lines;
    for (const std::string& line : m.analysisLines) lines << KeepMovesWhole(line);
    line_->setText(lines.isEmpty() ? QCoreApplication::translate("Panel", "思考中…") : lines.join('\n'));
  } else if (m.hasEval) {
    eval_->setText(QString::fromStdString(m.evalText) + QCoreApplication::translate("Panel", "   深度 %1").arg(m.depth));
    line_->setText(KeepMovesWhole(m.bestLine));
  } else {
    eval_->setText(m.thinking ? QCoreApplication::translate("Panel", "思考中…")
                              : QCoreApplication::translate("Panel", "计算机没有在思考"));
    line_->clear();
  }

  const QString bookText = m.bookMoves.empty() ? QString::fromStdString(m.bookNote) : BookTable(m.bookMoves, m.bookCounted);
  if (book_->text() != bookText) {
    book_->setText(bookText);
    book_->setStyleSheet(m.bookMoves.empty() ? "color: gray;" : "");
  }

  if (m.moves == shownMoves_ && m.currentPly == shownPly_ && m.firstSide == shownFirstSide_) return;
  shownMoves_ = m.moves;
  shownPly_ = m.currentPly;
  shownFirstSide_ = m.firstSide;
  int rows = 0, column = 0;
  if (!m.moves.empty()) {
    CellOfPly(int(m.moves.size()) - 1, m.firstSide, rows, column);
    ++rows;
  }
  moves_->clearContents();
  moves_->setRowCount(rows);
  QFont bold = moves_->font();
  bold.setBold(true);
  for (int ply = 0; ply < int(m.moves.size()); ++ply) {
    int row = 0;
    CellOfPly(ply, m.firstSide, row, column);
    auto* item = new QTableWidgetItem(QString::fromStdString(m.moves[size_t(ply)]));
    if (ply == m.currentPly - 1) {
      // The move that led to the position on the board.
      item->setFont(bold);
      item->setBackground(QColor(244, 211, 94));
      item->setData(Qt::UserRole, true);
    } else if (ply >= m.currentPly) {
      item->setForeground(QColor(140, 140, 140));  // taken back, can be replayed
    }
    moves_->setItem(row, column, item);
  }
  if (m.currentPly > 0) {
    int row = 0;
    CellOfPly(m.currentPly - 1, m.firstSide, row, column);
    // The newest move at the bottom, an earlier one in the middle.
    moves_->scrollToItem(moves_->item(row, column), m.currentPly == int(m.moves.size())
                                                        ? QAbstractItemView::PositionAtBottom
                                                        : QAbstractItemView::PositionAtCenter);
  }
}

void SidePanel::closeEvent(QCloseEvent* event) {
  // The owner hides the panel itself, so that the window can give its room back to the board.
  if (!onClosed) return QDockWidget::closeEvent(event);
  event->ignore();
  onClosed();
}
