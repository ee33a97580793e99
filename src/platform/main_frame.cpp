#include "platform/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWindow>
#include <utility>

#include "platform/gl_surface.h"
#include "platform/hand_over.h"
#include "platform/window_procedure.h"

namespace {

const QEvent::Type UserMessageType = QEvent::Type(QEvent::registerEventType());

struct UserMessageEvent : QEvent {
  UserMessageEvent(int w, long long l, std::shared_ptr<const void> p = nullptr)
      : QEvent(UserMessageType), wParam(w), lParam(l), payload(std::move(p)) {}
  int wParam;
  long long lParam;
  std::shared_ptr<const void> payload;
};

}  // namespace

MainFrame::MainFrame(WindowProcedure* procedure, const QString& menuName, const std::vector<MenuItemSpec>& menu)
    : procedure_(procedure) {
  surface_ = new GlSurface(procedure);
  container_ = QWidget::createWindowContainer(surface_, this);
  container_->setFocusPolicy(Qt::StrongFocus);
  container_->setMinimumSize(1, 1);
  setCentralWidget(container_);

  menuBar()->setObjectName(menuName);
  QMenu* current = nullptr;
  for (const MenuItemSpec& item : menu) {
    if (!current || current->menuAction()->property(SourceTextProperty) != item.menu) {
      current = menuBar()->addMenu(item.menu);
      current->menuAction()->setProperty(SourceTextProperty, item.menu);
    }
    QAction* action = current->addAction(item.text);
    action->setProperty(SourceTextProperty, item.text);
    // Shown only: the keys themselves reach the window procedure, which runs the command once.
    action->setProperty(KeysProperty, item.keys);
    int id = item.id;
    connect(action, &QAction::triggered, this, [this, id] { procedure_->OnMenuCommand(id); });
  }
  RetranslateMenus();

  // Menus, boxes and dialogs take the keyboard while they are open; when they close, the keys
  // are the board's again, held keys read afresh.
  qApp->installEventFilter(this);
  // The frame has no keys of its own: whenever it gets the focus, the board takes it.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
    if (focus && focus == windowHandle() && !closing_ && !QApplication::activePopupWidget())
      surface_->requestActivate();
  });
}

void MainFrame::TakeKeyboardBack() {
  // Another box or menu still has the keyboard; its own closing brings the keys back.
  if (closing_ || !isVisible() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
  QWindow* focus = QGuiApplication::focusWindow();
  if (focus != surface_) {
    if (focus != windowHandle()) activateWindow();
    surface_->requestActivate();
  }
  // At once, not when the focus event comes: where the surface kept the focus all along none
  // follows, and the keys released meanwhile went to the box all the same.
  surface_->ReadHeldKeysAfresh();
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched != this && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow() && (widget->isModal() || widget->windowType() == Qt::Popup))
      // Once the closing has finished: a menu item's command runs after its menu has gone.
      QMetaObject::invokeMethod(this, &MainFrame::TakeKeyboardBack, Qt::QueuedConnection);
  }
  return QMainWindow::eventFilter(watched, event);
}

namespace {

void RetranslateActions(const QList<QAction*>& actions) {
  for (QAction* action : actions) {
    const QVariant source = action->property(MainFrame::SourceTextProperty);
    if (source.isValid()) {
      QString text = QCoreApplication::translate(MainFrame::MenuContext, source.toString().toUtf8().constData());
      const QString keys = action->property(MainFrame::KeysProperty).toString();
      if (!keys.isEmpty()) text += '\t' + keys;
      action->setText(text);
    }
    if (QMenu* menu = action->menu()) {
      if (source.isValid()) menu->setTitle(action->text());
      RetranslateActions(menu->actions());
    }
  }
}

}  // namespace

void MainFrame::RetranslateMenus() { RetranslateActions(menuBar()->actions()); }

void MainFrame::GiveMenuCommand(int id) { procedure_->OnMenuCommand(id); }

void MainFrame::LoadAccelerators(const std::vector<AcceleratorSpec>& accelerators) {
  for (const AcceleratorSpec& a : accelerators) {
    auto* shortcut = new QShortcut(a.keys, this);
    shortcut->setContext(Qt::ApplicationShortcut);
    int id = a.id;
    connect(shortcut, &QShortcut::activated, this, [this, id] { procedure_->OnMenuCommand(id); });
  }
}

QRect MainFrame::ClientRectOnScreen() const {
  QPoint topLeft = container_->mapToGlobal(QPoint(0, 0));
  return QRect(topLeft, container_->size());
}

void MainFrame::PostUserMessage(int wParam, long long lParam) { PostUserMessage(wParam, lParam, nullptr); }

void MainFrame::PostUserMessage(int wParam, long long lParam, std::shared_ptr<const void> payload) {
  auto* event = new UserMessageEvent(wParam, lParam, std::move(payload));
  HandOver(event);
  QCoreApplication::postEvent(this, event);
}

void MainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  procedure_->OnMove();
}

void MainFrame::closeEvent(QCloseEvent* event) {
  if (closing_) return event->accept();
  // The program closes the window itself, after its shutdown steps.
  event->ignore();
  procedure_->OnClose();
}

bool MainFrame::event(QEvent* event) {
  TakeOver(event);
  if (event->type() == UserMessageType) {
    auto* message = static_cast<UserMessageEvent*>(event);
    if (message->payload)
      procedure_->OnUserPayload(message->wParam, message->lParam, message->payload.get());
    else
      procedure_->OnUserMessage(message->wParam, message->lParam);
    return true;
  }
  return QMainWindow::event(event);
}
