/*
 * Keeps one framed thumbnail per object id and lets only one download per id run at a time. An id
 * is pending until its answer comes: an image moves it to the stored ones, a null image just frees
 * it.
 */
#include "window/thumbnail_store.h"

#include <QPointer>

#include "window/row_picture.h"
#include "window/thumbnail_frame.h"

namespace zelvaro {

ThumbnailStore::ThumbnailStore(QObject* parent, SkyImageFetch fetch, std::function<void(const std::string& id)> arrived)
    : QObject(parent), fetch_(std::move(fetch)), arrived_(std::move(arrived)), placeholder_(placeholder_picture()) {}

void ThumbnailStore::request(const ObjectRow& row) {
    const std::string& id = row.entry.id;
    if (!fetch_ || images_.count(id) || pending_.count(id)) return;
    // Marked before the fetch starts, so that another request for the id returns early.
    pending_.insert(id);
    // The answer may come after the store is gone; the guarded pointer is null then.
    QPointer<ThumbnailStore> self(this);
    fetch_(id, row.entry.ra, row.entry.dec, [self, id](QImage sky) {
        if (!self) return;
        if (sky.isNull()) {
            self->pending_.erase(id);  // silent; the next request tries again
            return;
        }
        self->store(id, sky);
    });
}

void ThumbnailStore::store(const std::string& id, const QImage& sky) {
    pending_.erase(id);
    // Stored before the callback runs, so that a row redrawn from there finds it.
    images_[id] = framed_thumbnail(sky);
    if (arrived_) arrived_(id);
}

QPixmap ThumbnailStore::row_picture(const Row& row, double device_pixel_ratio) const {
    const ObjectRow* object = std::get_if<ObjectRow>(&row);
    // A row without an id never has a thumbnail of its own.
    auto stored = object && !object->entry.id.empty() ? images_.find(object->entry.id) : images_.end();
    const QImage* thumbnail = stored == images_.end() ? &placeholder_ : &stored->second;
    return QPixmap::fromImage(render_row_picture(row, thumbnail, device_pixel_ratio));
}

}  // namespace zelvaro
