#pragma once
// The pop-ups of the table's hover help, each opened at once beside the pointer, inside the
// free area of its screen, and closed (and deleted) by whoever holds it.
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace zelvaro {

// A header or scale tip: at pointer + (12, 14), margins 8 × 5, wrapped at 330, solid border.
QLabel* open_header_tip(QWidget* owner, const QString& text, QPoint pointer);

// "<id>: 500 × 500 Pixel werden geladen …" at pointer + (12, 12), margins 8 × 6, no border; a
// framed preview names its own size.
QLabel* open_loading_popup(QWidget* owner, const QString& id, QPoint pointer, QSize size = {500, 500});

// The loading pop-up after its download failed: "<id>: Vorschau nicht verfügbar.", placed anew.
void mark_preview_unavailable(QLabel* loading, const QString& id, QPoint pointer);

// A label that shows a sky preview with its object's id as text below it.
class ImagePreview : public QLabel {
    Q_OBJECT
public:
    ImagePreview(QWidget* owner, const QImage& image, QString caption);
    const QString& caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

// The preview beside the row whose picture lies at `row_picture` (screen coordinates), as
// preview_position places it: never over the pointer, the thumbnail or the night bar where
// the screen has room elsewhere.
ImagePreview* open_image_preview(QWidget* owner, const QImage& image, const QString& id, QPoint pointer,
                                 const QRect& row_picture);

}  // namespace zelvaro
