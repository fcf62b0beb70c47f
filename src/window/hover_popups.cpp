/*
 * Builds the hover pop-ups: text labels for tips and the loading notice, and a picture label for
 * the finished preview. Each opener creates the widget, positions it and then shows it; that order
 * matters because the position depends on the widget's size, and a move after showing could be
 * seen as a jump.
 */
#include "window/hover_popups.h"

#include <QPainter>
#include <QPixmap>

#include "window/screen_fit.h"
#include "window/tooltip.h"

namespace zelvaro {
namespace {

constexpr QPoint HEADER_TIP_OFFSET{12, 14};
constexpr QPoint PREVIEW_OFFSET{12, 12};
// Space above and below the caption: a font 15 pixels high gives a strip of 15 + 2 × 4 = 23
// pixels.
constexpr int CAPTION_GAP = 4;

// Beside the pointer where the screen has room, else moved so that all of it shows.
template <typename Popup>
Popup* opened(Popup* popup, QPoint pointer, QPoint offset) {
    place_popup(popup, pointer, offset);
    popup->show();
    return popup;
}

}  // namespace

QLabel* open_header_tip(QWidget* owner, const QString& text, QPoint pointer) {
    return opened(make_popup_label(owner, text, 8, 5, PopupBorder::solid), pointer, HEADER_TIP_OFFSET);
}

QLabel* open_loading_popup(QWidget* owner, const QString& id, QPoint pointer, QSize size) {
    // The id is joined on after arg has run, so a percent sign in it is never taken for a
    // placeholder.
    const QString text = id + QStringLiteral(": %1 × %2 Pixel werden geladen …").arg(size.width()).arg(size.height());
    return opened(make_popup_label(owner, text, 8, 6, PopupBorder::none), pointer, PREVIEW_OFFSET);
}

// Reuses the open label. The new text needs another size, so the label is resized before it is
// placed again.
void mark_preview_unavailable(QLabel* loading, const QString& id, QPoint pointer) {
    loading->setText(id + QStringLiteral(": Vorschau nicht verfügbar."));
    loading->adjustSize();
    place_popup(loading, pointer, PREVIEW_OFFSET);
}

ImagePreview::ImagePreview(QWidget* owner, const QImage& image, QString caption)
    : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint), caption_(std::move(caption)) {
    // Closing also frees the widget, so a pointer kept to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setPixmap(QPixmap::fromImage(image));
    // The caption lives in the bottom margin, so the label's size takes it in.
    setContentsMargins(0, 0, 0, fontMetrics().height() + 2 * CAPTION_GAP);
    adjustSize();
}

void ImagePreview::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Read back from the margin the constructor set, so the strip matches the space reserved below
    // the picture.
    const int caption_height = contentsMargins().bottom();
    painter.drawText(QRect(0, height() - caption_height, width(), caption_height), Qt::AlignCenter, caption_);
}

ImagePreview* open_image_preview(QWidget* owner, const QImage& image, const QString& id, QPoint pointer,
                                 const QRect& row_picture) {
    auto* preview = new ImagePreview(owner, image, id);
    preview->move(preview_position(preview->size(), pointer, row_picture, free_area_at(pointer)));
    preview->show();
    return preview;
}

}  // namespace zelvaro
