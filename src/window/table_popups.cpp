#include "window/table_popups.h"

#include <QCursor>
#include <QEvent>
#include <QTreeView>
#include <QUrl>
#include <utility>

#include "table/type_article.h"
#include "window/bicubic.h"
#include "window/framed_preview.h"
#include "framing/frame_fit.h"
#include "base/number_text.h"
#include "window/desktop.h"
#include "window/header_tips.h"
#include "window/hover_popups.h"
#include "window/night_bar.h"
#include "window/plan_table_model.h"
#include "window/qt_text.h"
#include "window/scale_tip.h"
#include "window/thumbnail_store.h"
#include "window/tooltip.h"

namespace zelvaro {
namespace {

constexpr int PREVIEW_SIZE = 500;

}  // namespace

TablePopups::TablePopups(QObject* parent, QTreeView* tree, const PlanTableModel* model, ThumbnailStore* thumbnails,
                         TablePopupSetup setup)
    : QObject(parent), tree_(tree), model_(model), thumbnails_(thumbnails), setup_(std::move(setup)) {
    new TablePointerWatch(tree_, {
        .moved = [this](QPoint tree_pos, QPoint screen_pos) { hover(tree_pos, screen_pos); },
        .left = [this] { left_table(); },
        .left_pressed = [this](QPoint tree_pos) { open_type_link(tree_pos); },
        // A menu over a tip of another row would name the wrong object.
        .context_menu = [this] { hide(); },
    });
}

void TablePopups::hover(QPoint tree_pos, QPoint screen_pos) {
    std::optional<HoverTarget> target = hover_target_at(*tree_, tree_pos);
    // What a pop-up shows is decided on entering its target, not while moving inside it.
    if (target == header_column_) return;
    hide();
    header_column_ = target;
    if (!target) return;
    const ObjectRow* object = target->area == HoverArea::heading ? nullptr : model_->object_at(target->item.row());
    if (target->area == HoverArea::picture_cell) {
        if (!object) return;
        const int local_x = picture_local_x(*tree_, *target, tree_pos);
        if (local_x >= BAR_LEFT) {
            show_scale_tip(*object, local_x, screen_pos);
        } else {
            thumbnails_->request(*object);
            show_image_preview(*object, screen_pos);
        }
        return;
    }
    std::string help(column_tip(target->column, model_->kind()));
    if (target->column == Column::moon_distance && !moon_note_.empty()) help.append("\n").append(moon_note_);
    std::string text = help;
    if (target->area == HoverArea::data_cell) {
        if (object) thumbnails_->request(*object);
        const TableItem& item = model_->items()[size_t(target->item.row())];
        text = cell_tip(help, cell(item.cells, target->column));
    }
    set_tip(open_header_tip(tree_, qt_text(text), screen_pos));
}

void TablePopups::show_scale_tip(const ObjectRow& row, int local_x, QPoint screen_pos) {
    // A row without a night (the catalogue) shows nothing until the pointer finds a new target.
    if (std::optional<std::string> text = scale_tip_text(row, local_x))
        set_tip(open_header_tip(tree_, qt_text(*text), screen_pos));
}

void TablePopups::hide() {
    close_tip();
    header_column_.reset();
}

void TablePopups::set_tip(QWidget* popup) {
    header_tip_ = popup;
    close_other_popups(popup);  // a form control's help that the pointer left by a path without a leave
    popup->installEventFilter(this);
}

void TablePopups::close_tip() {
    // Out of the way first: closing a pop-up under the pointer sends it a leave of its own.
    if (QPointer<QWidget> tip = std::exchange(header_tip_, nullptr)) {
        tip->removeEventFilter(this);
        tip->close();
    }
}

bool TablePopups::pointer_on_tip() const {
    return header_tip_ && header_tip_->isVisible() && header_tip_->frameGeometry().contains(QCursor::pos());
}

void TablePopups::left_table() {
    // The pointer went onto the pop-up, which opens beside it in the direction it moves: that
    // is not leaving the table.
    if (!pointer_on_tip()) hide();
}

bool TablePopups::eventFilter(QObject* watched, QEvent* event) {
    // Off the pop-up, the place the pointer reached decides, as a move there would: back on the
    // cell that opened it keeps it, anywhere else closes it.
    if (watched == header_tip_ && event->type() == QEvent::Leave) {
        const QPoint screen_pos = QCursor::pos();
        if (!pointer_on_tip()) hover(tree_->mapFromGlobal(screen_pos), screen_pos);
    }
    return QObject::eventFilter(watched, event);
}

void TablePopups::open_type_link(QPoint tree_pos) {
    std::optional<HoverTarget> target = hover_target_at(*tree_, tree_pos);
    if (!target || target->area != HoverArea::data_cell || target->column != Column::type) return;
    const ObjectRow* object = model_->object_at(target->item.row());
    if (!object) return;
    const QString address = setup_.wikipedia_base_url + qt_text(type_article_path(object->entry.type));
    if (setup_.desktop->open_url(QUrl(address, QUrl::StrictMode))) return;
    // Said once the press is over, so that the table's own selection handling goes on first.
    QMetaObject::invokeMethod(
        this,
        [this, address] {
            setup_.desktop->message(tree_->window(), MessageKind::Warning,
                                    "Der Webbrowser konnte nicht gestartet werden. Der Artikel steht unter:\n" + address);
        },
        Qt::QueuedConnection);
}

// Shown at once when stored, else loaded behind a small pop-up. Previews have no pending set;
// each hover into an unstored one downloads it, and every arrival is stored.
void TablePopups::show_image_preview(const ObjectRow& row, QPoint screen_pos) {
    if (setup_.equipment)
        if (std::optional<Equipment> equipment = setup_.equipment(); equipment && row.framing)
            return show_framed_preview(row, *equipment, screen_pos);
    const std::string& id = row.entry.id;
    if (large_images_.count(id)) return render_image_preview(id, screen_pos);
    QPointer<QLabel> loading = open_loading_popup(tree_, qt_text(id), screen_pos);
    set_tip(loading);
    if (!setup_.fetch_sky_preview) return;
    QPointer<TablePopups> self(this);
    setup_.fetch_sky_preview(id, row.entry.ra, row.entry.dec, [self, loading, id, screen_pos](QImage sky) {
        if (!self) return;
        // Nothing is stored, so the next hover tries again; the pop-up of this hover, while it
        // is open, says so.
        if (sky.isNull()) {
            if (loading && self->header_tip_ == loading) mark_preview_unavailable(loading, qt_text(id), screen_pos);
            return;
        }
        self->large_images_[id] = bicubic_resized(sky, PREVIEW_SIZE, PREVIEW_SIZE);
        self->render_image_preview(id, screen_pos);
    });
}

void TablePopups::render_image_preview(const std::string& id, QPoint screen_pos) {
    auto image = large_images_.find(id);
    if (image != large_images_.end()) open_preview(image->second, qt_text(id), screen_pos);
}

// The cut-out of the camera's field (or its mosaic) around the object, with the frame drawn;
// stored by id and cut-out, so that another camera asks anew.
void TablePopups::show_framed_preview(const ObjectRow& row, const Equipment& equipment, QPoint screen_pos) {
    const std::string& id = row.entry.id;
    const PreviewFrame frame = preview_frame(equipment, object_size(row.entry), *row.framing);
    const SkyCutout cutout{frame.width, frame.height, frame.fov_degrees};
    const std::string key = id + " " + std::to_string(cutout.width) + "x" + std::to_string(cutout.height) + " " +
                            shortest_text(cutout.fov_degrees) + " " + shortest_text(frame.frame_angle);
    const QString caption = framed_caption(id, *row.framing);
    if (framed_images_.count(key)) return render_framed_preview(key, caption, screen_pos);
    QPointer<QLabel> loading = open_loading_popup(tree_, qt_text(id), screen_pos, QSize(frame.width, frame.height));
    set_tip(loading);
    if (!setup_.fetch_sky_cutout) return;
    QPointer<TablePopups> self(this);
    setup_.fetch_sky_cutout(id, row.entry.ra, row.entry.dec, cutout,
                            [self, loading, id, key, caption, frame, screen_pos](QImage sky) {
                                if (!self) return;
                                if (sky.isNull()) {
                                    if (loading && self->header_tip_ == loading)
                                        mark_preview_unavailable(loading, qt_text(id), screen_pos);
                                    return;
                                }
                                self->framed_images_[key] = framed_preview(sky, frame);
                                self->render_framed_preview(key, caption, screen_pos);
                            });
}

void TablePopups::render_framed_preview(const std::string& key, const QString& caption, QPoint screen_pos) {
    auto image = framed_images_.find(key);
    if (image != framed_images_.end()) open_preview(image->second, caption, screen_pos);
}

void TablePopups::open_preview(const QImage& image, const QString& caption, QPoint screen_pos) {
    // Only the column decides: a late preview still shows over any picture cell or the
    // picture heading, at the place of the hover that asked for it.
    if (!header_column_ || header_column_->column != Column::picture) return;
    close_tip();
    // The picture of the row now under the pointer, or only the pointer over the heading.
    QRect picture = tree_->visualRect(header_column_->item);
    picture = picture.isValid() ? QRect(tree_->viewport()->mapToGlobal(picture.topLeft()), picture.size())
                                : QRect(screen_pos, QSize(1, 1));
    set_tip(open_image_preview(tree_, image, caption, screen_pos, picture));
}

}  // namespace zelvaro
