#include "app/window_views.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLayout>
#include <QPointer>
#include <QTimer>

#include "app/analysis_mode.h"
#include "app/game_flow.h"
#include "app/input_state.h"
#include "app/main_window.h"
#include "app/text_windows.h"
#include "common/messages.h"
#include "common/shown_text.h"
#include "platform/main_frame.h"
#include "platform/think_details_dialog.h"
#include "render/overlays.h"
#include "rules/position.h"
#include "search/search.h"
#include "search/search_threads.h"
#include "search/think_options.h"
#include "ui/side_panel.h"
#include "ui/window_settings.h"

uint8_t LabView = 1;

const char* const WelcomeTitle = MarkText("Window", "欢迎");
const char* const SearchThreadsTitle = MarkText("Window", "搜索线程数");
const char* const WelcomeText = MarkText("Window",
    "欢迎使用中国象棋Jadeboard!\n\n"
    "走棋: 用鼠标左键点自己的棋子拿起, 再点目标点走子; 右键放下. 你执红先走, 计算机执黑.\n"
    "菜单在窗口上方. 右边的棋局面板显示轮到谁走、双方的时间和全部着法; "
    "点一步着法就回到那时的局面, LEFT/RIGHT 键悔棋/重走.\n"
    "F7 在玩家视图和研究视图 (棋盘上显示引擎的数据) 之间切换, SHIFT+F7 打开或关上棋局面板.\n"
    "按 F1 查看全部按键.");

namespace {

constexpr int PanelRefreshMs = 200;

WindowSettings Settings;
QPointer<SidePanel> Panel;

void SaveSettings() { SaveWindowSettings(WindowSettingsFile, Settings); }

// Shows or hides the dock; a window in its normal state grows or shrinks by the dock's width,
// so the board keeps its size.
void SetPanelVisible(bool shown) {
  if (!Panel || !MainWindow) return;
  QWidget* view = MainWindow->SurfaceWidget();
  const QSize before = view->size();
  Panel->setVisible(shown);
  if (MainWindow->isFullScreen() || MainWindow->isMaximized() || Panel->isFloating()) return;
  MainWindow->layout()->activate();
  const QSize change = before - view->size();
  if (change.width() == 0) return;
  MainWindow->resize(MainWindow->size() + QSize(change.width(), 0));
  MainWindow->layout()->activate();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ShowThinkDetailsForView() {
  if (!ThinkDetails) return;
  if (LabView) ShowThinkDetails();
  else ThinkDetails->hide();
}

}  // namespace

SidePanel* PlayerPanel() { return Panel; }

void RememberLanguage(const char* code) {
  Settings.language = code;
  SaveSettings();
}

void RetranslateWindowViews() {
  if (!Panel) return;
  Panel->Retranslate();
  RefreshPanel();
}

void SetUpWindowViews() {
  Settings = LoadWindowSettings(WindowSettingsFile);
  LabView = Settings.labView ? 1 : 0;
  SetSearchThreadCount(WindowSearchThreads(Settings));
  if (!MainWindow) return;
  // A window made again (a second start-up) gets a panel of its own; the old one goes with its window.
  if (!Panel || Panel->parentWidget() != MainWindow) {
    Panel = new SidePanel(MainWindow);
    Panel->hide();
    MainWindow->addDockWidget(Qt::RightDockWidgetArea, Panel);
    Panel->onShowPosition = [](int plies) { ShowPositionAfter(plies); };
    Panel->onClosed = [] {
      if (Panel && Panel->isVisible()) ToggleSidePanel();
    };
    auto* timer = new QTimer(Panel);
    QObject::connect(timer, &QTimer::timeout, [] { RefreshPanel(); });
    timer->start(PanelRefreshMs);
  }
  SetPanelVisible(Settings.panelShown);
  RefreshPanel();
}

void ShowWelcomeOnce() {
  if (Settings.welcomeShown) return;
  // Remembered first: a program ended from the box has still shown it.
  Settings.welcomeShown = true;
  SaveSettings();
  ShowMessage(ShownText("Window", WelcomeText), ShownText("Window", WelcomeTitle));
  if (MainWindow) MainWindow->TakeKeyboardBack();
}

void SwitchView() {
  LabView ^= 1;
  Settings.labView = LabView != 0;
  SaveSettings();
  ShowThinkDetailsForView();
  DrawFrame();
}

void ChooseSearchThreads() {
  bool ok = false;
  const int threads = QInputDialog::getInt(nullptr, QCoreApplication::translate("Window", SearchThreadsTitle),
                                           QCoreApplication::translate("Window", "内置引擎用几个线程搜索? (从下一次思考起)"),
                                           SearchThreadCount(), 1, MaxWindowSearchThreads, 1, &ok);
  BackToBoard();
  if (!ok) return;
  Settings.searchThreads = threads;
  SaveSettings();
  SetSearchThreadCount(threads);
}

void ToggleSidePanel() {
  if (!Panel) return;
  Settings.panelShown = !Panel->isVisible();
  SaveSettings();
  SetPanelVisible(Settings.panelShown);
  RefreshPanel();
  if (MainWindow) MainWindow->TakeKeyboardBack();
}

void RefreshPanel() {
  if (!Panel || !Panel->isVisible()) return;
  OverlayInputs in = CoreOverlayInputs();
  if (GameOverlayInputs) GameOverlayInputs(in);
  const uint8_t plays[2] = {ThinkOpt.ComputerPlays[0], ThinkOpt.ComputerPlays[1]};
  PanelModel model = BuildPanelModel(in, plays);
  model.analysisHeading = AnalysisHeading();
  model.analysisLines = AnalysisLineTexts();
  Panel->Show(model);
}

void ShowPositionAfter(int plies) {
  // As with LEFT and RIGHT, the game is not changed while the computer is to move.
  if (!ComputerToMove()) {
    KeepGameGoing([plies] {
      HaltTheEngine();
      int target = plies;
      // The rounds move two plies at a time, so the player stays the side to move: a move of
      // the other side shows the position after the player's next one.
      if ((target - Position.GamePly) % 2 != 0) target += target + 1 <= Position.GameLength ? 1 : -1;
      while (Position.GamePly > target) {
        const int before = Position.GamePly;
        TakeBackCommand();
        if (Position.GamePly == before) break;
      }
      while (Position.GamePly < target) {
        const int before = Position.GamePly;
        ReplayCommand();
        if (Position.GamePly == before) break;
      }
      DrawFrame();
    });
  }
  RefreshPanel();
  if (MainWindow) MainWindow->TakeKeyboardBack();
}
