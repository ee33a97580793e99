#include "platform/screen_text.h"

#include <QFont>
#include <QPainter>

QImage RenderScreenText(const std::vector<ScreenTextLine>& lines, int width, int height) {
  QImage image(qMax(width, 1), qMax(height, 1), QImage::Format_RGBA8888);
  image.fill(Qt::black);
  QPainter painter(&image);
  QFont font;
  font.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("Noto Sans")});
  font.setPixelSize(14);
  painter.setFont(font);
  painter.setPen(QColor(200, 200, 0));
  for (const ScreenTextLine& line : lines)
    painter.drawText(QRect(line.x, line.y, width, 18), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(line.text));
  return image;
}
