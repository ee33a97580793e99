#include "platform/main_frame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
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
    if (!current || current->title() != item.menu) current = menuBar()->addMenu(item.menu);
    QAction* action = current->addAction(item.text);
    // Shown only: the keys themselves reach the window procedure, which runs the command once.
    if (!item.keys.isEmpty()) action->setText(item.text + '\t' + item.keys);
    int id = item.id;
    connect(action, &QAction::triggered, this, [this, id] { procedure_->OnMenuCommand(id); });
  }
}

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
