/*
 * Scales a sky image and centres it on a frame-coloured square, (90 − 80) / 2 = 5 pixels in from
 * each edge.
 */
#include "window/thumbnail_frame.h"

#include <QColor>
#include <QPainter>

#include "window/bicubic.h"

namespace zelvaro {

QImage framed_thumbnail(const QImage& sky) {
    const QImage inner = bicubic_resized(sky, THUMBNAIL_SKY_SIZE, THUMBNAIL_SKY_SIZE);
    // Nothing to frame without a sky.
    if (inner.isNull()) return {};
    QImage framed(THUMBNAIL_SIZE, THUMBNAIL_SIZE, QImage::Format_RGB32);
    framed.fill(QColor(0x54, 0x83, 0xa8));
    QPainter painter(&framed);
    painter.drawImage(QPoint(5, 5), inner);
    painter.end();
    return framed;
}

}  // namespace zelvaro
