#pragma once
// The table explains itself under the pointer: column help over headings and cells, the sky
// preview over a thumbnail, the scale tip over a night bar; a click on a type opens its
// article. At most one pop-up is open at a time; it stays open while the pointer is on it.
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <map>
#include <optional>
#include <string>

#include "catalogue/records.h"
#include "framing/equipment.h"
#include <functional>
#include "window/header_hover.h"
#include "window/sky_image_fetch.h"

class QTreeView;
class QWidget;

namespace zelvaro {

class Desktop;
class PlanTableModel;
class ThumbnailStore;

struct TablePopupSetup {
    Desktop* desktop = nullptr;  // opens the type articles
    QString wikipedia_base_url;
    // Downloads a preview (none: the loading pop-up stays).
    SkyImageFetch fetch_sky_preview;
    // With a camera chosen: downloads the cut-out of its frame (none: the loading pop-up stays).
    SkyCutoutFetch fetch_sky_cutout;
    // The camera chosen now; none: the plain preview.
    std::function<std::optional<Equipment>()> equipment;
};

class TablePopups : public QObject {
    Q_OBJECT
public:
    // Watches the pointer over `tree`, whose rows `model` holds; hovering a row also asks
    // `thumbnails` for its thumbnail.
    TablePopups(QObject* parent, QTreeView* tree, const PlanTableModel* model, ThumbnailStore* thumbnails,
                TablePopupSetup setup);

    // The pointer at `tree_pos` in the view's own coordinates, `screen_pos` on the screen.
    void hover(QPoint tree_pos, QPoint screen_pos);
    // Closes the open pop-up and forgets its target.
    void hide();
    // A left press: over a type cell it opens the type's article.
    void open_type_link(QPoint tree_pos);
    // A line below the help of "Mondabstand" (the distance the shown night required); empty: none.
    void set_moon_note(std::string note) { moon_note_ = std::move(note); }

    // The one open pop-up: header, scale or loading tip, or preview; null when none.
    QWidget* header_tip() const { return header_tip_; }
    // What the open pop-up belongs to.
    const std::optional<HoverTarget>& header_column() const { return header_column_; }
    // The 500 × 500 previews by id; every arrival is stored.
    const std::map<std::string, QImage>& large_images() const { return large_images_; }
    // The framed previews, drawn, by id and cut-out.
    const std::map<std::string, QImage>& framed_images() const { return framed_images_; }

protected:
    // Watches the open pop-up for the pointer leaving it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void set_tip(QWidget* popup);
    void close_tip();
    bool pointer_on_tip() const;
    // The pointer left the table's viewport or header.
    void left_table();
    void show_scale_tip(const ObjectRow& row, int local_x, QPoint screen_pos);
    void show_image_preview(const ObjectRow& row, QPoint screen_pos);
    void render_image_preview(const std::string& id, QPoint screen_pos);
    void show_framed_preview(const ObjectRow& row, const Equipment& equipment, QPoint screen_pos);
    void render_framed_preview(const std::string& key, const QString& caption, QPoint screen_pos);
    void open_preview(const QImage& image, const QString& caption, QPoint screen_pos);

    QTreeView* tree_;
    const PlanTableModel* model_;
    ThumbnailStore* thumbnails_;
    TablePopupSetup setup_;
    QPointer<QWidget> header_tip_;
    std::optional<HoverTarget> header_column_;
    std::map<std::string, QImage> large_images_;
    std::map<std::string, QImage> framed_images_;
    std::string moon_note_;
};

}  // namespace zelvaro
