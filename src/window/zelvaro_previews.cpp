// The 500 × 500 sky preview over a row's thumbnail: shown at once when stored, else loaded
// behind a small pop-up. Previews have no pending set; each hover into an unstored one
// downloads it, and every arrival is stored.
#include <QTreeView>

#include "window/bicubic.h"
#include "window/hover_popups.h"
#include "window/zelvaro.h"

namespace zelvaro {
namespace {
constexpr int PREVIEW_SIZE = 500;
}  // namespace

void Zelvaro::show_image_preview(const ObjectRow& row, QPoint screen_pos) {
    const std::string& id = row.entry.id;
    if (large_images_.count(id)) return render_image_preview(id, screen_pos);
    header_tip_ = open_loading_popup(tree_, qt_text(id), screen_pos);
    if (!setup_.fetch_sky_preview) return;
    QPointer<Zelvaro> self(this);
    setup_.fetch_sky_preview(id, row.entry.ra, row.entry.dec, [self, id, screen_pos](QImage sky) {
        // A failure is silent: the loading pop-up stays until the pointer moves on.
        if (!self || sky.isNull()) return;
        self->large_images_[id] = bicubic_resized(sky, PREVIEW_SIZE, PREVIEW_SIZE);
        self->render_image_preview(id, screen_pos);
    });
}

void Zelvaro::render_image_preview(const std::string& id, QPoint screen_pos) {
    // Only the column decides: a late preview still shows over any picture cell or the
    // picture heading, at the place of the hover that asked for it.
    if (!header_column_ || header_column_->column != Column::bild) return;
    auto image = large_images_.find(id);
    if (image == large_images_.end()) return;
    if (header_tip_) header_tip_->close();
    header_tip_ = open_image_preview(tree_, image->second, qt_text(id), screen_pos);
}

}  // namespace zelvaro
