// Sky thumbnails: requested for the first rows of a fill, on hover and on selection; stored
// once they arrive and drawn into the rows that show the object.
#include <QItemSelectionModel>
#include <QTreeView>

#include "window/plan_table_model.h"
#include "window/row_picture.h"
#include "window/thumbnail_frame.h"
#include "window/zelvaro.h"

namespace zelvaro {

// Cheap to call repeatedly: an id that is stored or under way is skipped, so hovering over a row
// does not pile up downloads.
void Zelvaro::fetch_thumbnail(const ObjectRow& row) {
    const std::string& id = row.entry.id;
    if (!setup_.fetch_sky_thumbnail || thumbnail_images_.count(id) || thumbnail_pending_.count(id)) return;
    // Marked before the request starts, so that a callback arriving at once finds the entry to
    // erase.
    thumbnail_pending_.insert(id);
    QPointer<Zelvaro> self(this);
    // The lambda holds its own copy of the id, as the row may be replaced before the image
    // arrives.
    setup_.fetch_sky_thumbnail(id, row.entry.ra, row.entry.dec, [self, id](QImage sky) {
        if (!self) return;
        if (sky.isNull()) {
            self->thumbnail_pending_.erase(id);  // silent; the next request tries again
            return;
        }
        self->apply_thumbnail(id, sky);
    });
}

void Zelvaro::apply_thumbnail(const std::string& id, const QImage& sky) {
    thumbnail_pending_.erase(id);
    // Must be stored before render_row_image runs, because that looks the thumbnail up here.
    thumbnail_images_[id] = framed_thumbnail(sky);
    auto row = std::find_if(session_.rows().begin(), session_.rows().end(), [&](const Row& r) {
        const auto* object = std::get_if<ObjectRow>(&r);
        return object && object->entry.id == id;
    });
    // The table may show other rows by now; the image stays stored for the next fill.
    if (row == session_.rows().end()) return;
    // Rendered once from the first matching row, then set in every item that shows this id.
    QPixmap picture = render_row_image(*row);
    if (auto items = tree_items_.find(id); items != tree_items_.end())
        for (int item : items->second) model_->set_picture(item, picture);
}

void Zelvaro::load_selected_thumbnail() {
    QModelIndexList selected = tree_->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    // The selection need not come in table order, so the topmost row is searched for.
    int top = std::min_element(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) {
                  return a.row() < b.row();
              })->row();
    // The id in the first cell leads back to the record; a row that matches no object requests
    // nothing.
    const std::string& first_cell = model_->items()[size_t(top)].cells[0];
    for (const Row& row : session_.rows())
        if (const auto* object = std::get_if<ObjectRow>(&row); object && object->entry.id == first_cell)
            return fetch_thumbnail(*object);
}

}  // namespace zelvaro
