#pragma once
// Dialog templates are laid out in dialog units: a quarter of the font's average character
// width across, an eighth of its height down.
#include <QFontMetrics>
#include <QRect>

inline QRect DialogUnitsRect(const QFontMetrics& metrics, int x, int y, int width, int height) {
  const int cx = metrics.averageCharWidth();
  const int cy = metrics.height();
  return QRect(x * cx / 4, y * cy / 8, width * cx / 4, height * cy / 8);
}
