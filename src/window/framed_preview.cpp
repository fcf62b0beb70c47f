/*
 * Draws the camera's frame or a mosaic's panels, and the object's ellipse if there is one, over
 * the scaled cut-out. Each shape is drawn around the origin of a painter moved to its centre and
 * turned to its sky angle. Positions come from frame_point(), and sizes are arcminutes times
 * pixels_per_arcmin.
 */
#include "window/framed_preview.h"

#include <QPainter>
#include <QPen>

#include "window/bicubic.h"
#include "window/qt_text.h"

namespace zelvaro {
namespace {

// The painter turned so that its x axis runs along a sky direction at `position_angle`, its
// origin at `centre`.
void turn_to(QPainter& painter, PreviewPoint centre, double position_angle) {
    painter.translate(centre.x, centre.y);
    painter.rotate(screen_angle(position_angle));
}

}  // namespace

QImage framed_preview(const QImage& sky, const PreviewFrame& frame) {
    // QPainter cannot draw on indexed images, so the format is fixed here whatever the resizing
    // returns.
    QImage picture = bicubic_resized(sky, frame.width, frame.height).convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double k = frame.pixels_per_arcmin;
    // The longer side lies along the turned x axis whichever of width and height it is: a field of
    // 60 by 90 at 2 pixels per arcminute is drawn 180 by 120.
    const double long_side = std::max(frame.field.width, frame.field.height) * k;
    const double short_side = std::min(frame.field.width, frame.field.height) * k;
    const bool mosaic = frame.panels.size() > 1;
    QFont numbers = painter.font();
    numbers.setPixelSize(12);
    painter.setFont(numbers);
    for (size_t i = 0; i < frame.panels.size(); ++i) {
        const PanelOffset& panel = frame.panels[i];
        const PreviewPoint centre = frame_point(frame, panel.along_long, panel.along_short);
        // Restored after each panel, so that shifts and turns do not add up and the number below
        // is drawn unturned.
        painter.save();
        turn_to(painter, centre, frame.frame_angle);
        painter.setPen(QPen(FRAME_COLOUR, mosaic ? 1.5 : 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(-long_side / 2, -short_side / 2, long_side, short_side));
        painter.restore();
        // The panel's number as the sequences name it ("Feld 2/4"), upright.
        if (mosaic) {
            // Needed again because restore() also dropped the pen.
            painter.setPen(FRAME_COLOUR);
            painter.drawText(QRectF(centre.x - 20, centre.y - short_side / 4 - 10, 40, 20), Qt::AlignCenter,
                             QString::number(i + 1));
        }
    }
    if (frame.object) {
        painter.save();
        // An object without a position angle of its own is turned like the frame.
        turn_to(painter, frame_point(frame, 0, 0), frame.object->position_angle.value_or(frame.frame_angle));
        painter.setPen(QPen(OBJECT_COLOUR, 1.5));
        // A speck of an object stays visible as a small ring.
        const double a = std::max(2.0, frame.object->major * k / 2), b = std::max(2.0, frame.object->minor * k / 2);
        // drawEllipse() takes half axes, hence the halving: at 2 pixels per arcminute, 10 by 1
        // arcminutes gives 10 and 1, and the 1 is raised to 2.
        painter.drawEllipse(QPointF(0, 0), a, b);
        painter.restore();
    }
    return picture;
}

QString framed_caption(const std::string& id, const FrameFit& fit) {
    return qt_text(id) + " – " + qt_text(frame_fit_text(fit));
}

}  // namespace zelvaro
