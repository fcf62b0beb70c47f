#pragma once
// The sky thumbnails of the table: requested for the first rows of a fill, on hover and on
// selection; stored, framed, once they arrive; drawn into the row pictures.
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "catalogue/records.h"
#include "window/sky_image_fetch.h"

namespace zelvaro {

class ThumbnailStore : public QObject {
    Q_OBJECT
public:
    // `fetch` may be empty: then nothing is requested and every row shows the placeholder.
    // `arrived` is told the id of each thumbnail as it is stored.
    ThumbnailStore(QObject* parent, SkyImageFetch fetch, std::function<void(const std::string& id)> arrived);

    // Starts the download of the row's thumbnail unless it is stored or already on its way.
    // A failed download is silent and frees the id for the next request.
    void request(const ObjectRow& row);

    // The 400 × 90 picture of `row` at the screen's pixel ratio: its thumbnail, or the
    // placeholder while there is none, beside its night bar.
    QPixmap row_picture(const Row& row, double device_pixel_ratio) const;

    // Framed thumbnails by object id.
    const std::map<std::string, QImage>& images() const { return images_; }
    // Ids whose download is under way.
    const std::set<std::string>& pending() const { return pending_; }

private:
    void store(const std::string& id, const QImage& sky);

    SkyImageFetch fetch_;
    std::function<void(const std::string& id)> arrived_;
    std::map<std::string, QImage> images_;
    std::set<std::string> pending_;
    QImage placeholder_;
};

}  // namespace zelvaro
