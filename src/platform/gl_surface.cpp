#include "platform/gl_surface.h"

#include <QExposeEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QWheelEvent>
#include <cmath>

#include "platform/virtual_keys.h"
#include "platform/window_procedure.h"

QSurfaceFormat MainSurfaceFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setDepthBufferSize(16);
  format.setAlphaBufferSize(0);
  format.setStencilBufferSize(0);
  return format;
}

GlSurface::GlSurface(WindowProcedure* procedure) : procedure_(procedure) {
  setSurfaceType(QSurface::OpenGLSurface);
  setFormat(MainSurfaceFormat());
}

GlSurface::~GlSurface() { ReleaseContext(); }

bool GlSurface::CreateContext(QString& error) {
  create();
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(requestedFormat());
  if (!context->create()) {
    error = QStringLiteral("Can't Create A GL Rendering Context.");
    return false;
  }
  if (!context->makeCurrent(this)) {
    error = QStringLiteral("Can't Activate The GL Rendering Context.");
    return false;
  }
  // The fixed-function pipeline needs a compatibility (or pre-3.2) context.
  QSurfaceFormat got = context->format();
  if (got.profile() == QSurfaceFormat::CoreProfile) {
    context->doneCurrent();
    error = QStringLiteral("Can't Find A Suitable PixelFormat.");
    return false;
  }
  context_ = std::move(context);
  return true;
}

bool GlSurface::MakeCurrent() {
  if (!context_) return false;
  if (QOpenGLContext::currentContext() == context_.get() && context_->surface() == this) return true;
  return context_->makeCurrent(this);
}

void GlSurface::SwapBuffers() {
  if (context_ && isExposed()) context_->swapBuffers(this);
}

void GlSurface::ReleaseContext() {
  if (!context_) return;
  if (QOpenGLContext::currentContext() == context_.get()) context_->doneCurrent();
  context_.reset();
}

int GlSurface::PixelWidth() const { return int(std::lround(width() * devicePixelRatio())); }
int GlSurface::PixelHeight() const { return int(std::lround(height() * devicePixelRatio())); }

QPoint GlSurface::PixelToScreen(int x, int y) const {
  qreal ratio = devicePixelRatio();
  return mapToGlobal(QPoint(int(x / ratio), int(y / ratio)));
}

QPoint GlSurface::ToPixels(QPointF position) const {
  qreal ratio = devicePixelRatio();
  return QPoint(int(std::floor(position.x() * ratio)), int(std::floor(position.y() * ratio)));
}

void GlSurface::exposeEvent(QExposeEvent*) {
  if (isExposed()) procedure_->OnPaint();
}

void GlSurface::resizeEvent(QResizeEvent*) { procedure_->OnSize(PixelWidth(), PixelHeight()); }

namespace {

// X11 and Wayland report xkb key codes as the native scan code; elsewhere its meaning differs.
bool ScanCodesAreXkb() {
  static const bool xkb = [] {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
  }();
  return xkb;
}

}  // namespace

int GlSurface::KeyOf(const QKeyEvent* event) {
  const int key = VirtualKeyFromQt(event->key(), ScanCodesAreXkb() ? event->nativeScanCode() : 0);
  // Every key event carries the real SHIFT and CTRL, also after their own release went to a box.
  if (key && key != KeyShift && key != KeyControl)
    procedure_->OnHeldModifiers(event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier);
  return key;
}

void GlSurface::keyPressEvent(QKeyEvent* event) {
  // ALT combinations are system keys: menus and accelerators, never commands.
  if (event->modifiers() & Qt::AltModifier) return QWindow::keyPressEvent(event);
  int key = KeyOf(event);
  if (key) procedure_->OnKeyDown(key);
}

void GlSurface::keyReleaseEvent(QKeyEvent* event) {
  // A held key repeats as release/press pairs; only the real release lets it go.
  if (event->isAutoRepeat()) return;
  int key = KeyOf(event);
  if (key) procedure_->OnKeyUp(key);
}

void GlSurface::ReadHeldKeysAfresh() {
  keyboardAway_ = false;
  const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  procedure_->OnKeyboardBack(held & Qt::ShiftModifier, held & Qt::ControlModifier);
}

void GlSurface::focusInEvent(QFocusEvent* event) {
  QWindow::focusInEvent(event);
  // Only a return counts: keys pressed since the window first got the focus are really held.
  if (keyboardAway_) ReadHeldKeysAfresh();
}

void GlSurface::focusOutEvent(QFocusEvent* event) {
  QWindow::focusOutEvent(event);
  // Keys released from now on go to another window.
  keyboardAway_ = true;
}

void GlSurface::mouseMoveEvent(QMouseEvent* event) {
  QPoint p = ToPixels(event->position());
  procedure_->OnMouseMove(p.x(), p.y());
}

void GlSurface::mousePressEvent(QMouseEvent* event) {
  QPoint p = ToPixels(event->position());
  if (event->button() == Qt::LeftButton)
    procedure_->OnLeftButtonDown(p.x(), p.y());
  else if (event->button() == Qt::RightButton)
    procedure_->OnRightButtonDown(p.x(), p.y());
}

void GlSurface::wheelEvent(QWheelEvent* event) {
  int delta = event->angleDelta().y();
  if (delta) procedure_->OnMouseWheel(delta);
}
