#pragma once
// The OpenGL surface of the main window: a native window with its own context, so that a frame
// is drawn and shown at once when the program asks, never on a timer.
#include <QString>
#include <QWindow>
#include <memory>

class QOpenGLContext;
class WindowProcedure;

// Compatibility profile (fixed-function GL), double buffered, 16-bit depth, no alpha or stencil.
QSurfaceFormat MainSurfaceFormat();

class GlSurface : public QWindow {
 public:
  explicit GlSurface(WindowProcedure* procedure);
  ~GlSurface() override;

  // Creates the context and makes it current; on failure error holds the reason.
  bool CreateContext(QString& error);
  bool MakeCurrent();
  // Shows the frame drawn since the last swap; skipped while the window is not on screen.
  void SwapBuffers();
  void ReleaseContext();
  bool HasContext() const { return context_ != nullptr; }

  // Size in device pixels, the unit of GL and of the positions reported to the procedure.
  int PixelWidth() const;
  int PixelHeight() const;
  // Client pixel to screen coordinates (logical), for the cursor and the dialog placement.
  QPoint PixelToScreen(int x, int y) const;
  // The keyboard is the board's again: the procedure learns which keys are held now.
  void ReadHeldKeysAfresh();

 protected:
  void exposeEvent(QExposeEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QPoint ToPixels(QPointF position) const;
  // The virtual key of a key event, and SHIFT and CTRL as it carried them.
  int KeyOf(const QKeyEvent* event);

  WindowProcedure* procedure_;
  std::unique_ptr<QOpenGLContext> context_;
  // The keyboard went elsewhere and the held keys have not been read again since.
  bool keyboardAway_ = false;
};
