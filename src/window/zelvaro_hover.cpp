// The table explains itself under the pointer: column help over headings and cells, the sky
// preview over a thumbnail, the scale tip over a night bar; a click on a type opens its article.
#include <QTreeView>
#include <QUrl>

#include "table/type_article.h"
#include "window/header_tips.h"
#include "window/hover_popups.h"
#include "window/night_bar.h"
#include "window/plan_table_model.h"
#include "window/scale_tip.h"
#include "window/zelvaro.h"

namespace zelvaro {

void Zelvaro::watch_table_pointer() {
    new TablePointerWatch(tree_, {
        .moved = [this](QPoint tree_pos, QPoint screen_pos) { tree_header_hover(tree_pos, screen_pos); },
        .left = [this] { hide_header_tip(); },
        .left_pressed = [this](QPoint tree_pos) { open_type_link(tree_pos); },
    });
}

const ObjectRow* Zelvaro::object_of_item(const QModelIndex& item) const {
    // A night row's first cell is a date, which no row has as its id.
    const std::string& first_cell = model_->items()[size_t(item.row())].cells[0];
    for (const Row& row : session_.rows())
        if (const auto* object = std::get_if<ObjectRow>(&row); object && object->entry.id == first_cell) return object;
    return nullptr;
}

void Zelvaro::tree_header_hover(QPoint tree_pos, QPoint screen_pos) {
    std::optional<HoverTarget> target = hover_target_at(*tree_, tree_pos);
    // What a pop-up shows is decided on entering its target, not while moving inside it.
    if (target == header_column_) return;
    hide_header_tip();
    header_column_ = target;
    if (!target) return;
    const ObjectRow* object = target->area == HoverArea::heading ? nullptr : object_of_item(target->item);
    if (target->area == HoverArea::picture_cell) {
        if (!object) return;
        const int local_x = picture_local_x(*tree_, *target, tree_pos);
        if (local_x >= BAR_LEFT) {
            show_scale_tip(*object, local_x, screen_pos);
        } else {
            fetch_thumbnail(*object);
            show_image_preview(*object, screen_pos);
        }
        return;
    }
    std::string text(column_tip(target->column));
    if (target->area == HoverArea::data_cell) {
        if (object) fetch_thumbnail(*object);
        const TableItem& item = model_->items()[size_t(target->item.row())];
        text = cell_tip(target->column, cell(item.cells, target->column));
    }
    header_tip_ = open_header_tip(tree_, qt_text(text), screen_pos);
}

void Zelvaro::show_scale_tip(const ObjectRow& row, int local_x, QPoint screen_pos) {
    // A row without a night (the catalogue) shows nothing until the pointer finds a new target.
    if (std::optional<std::string> text = scale_tip_text(row, local_x))
        header_tip_ = open_header_tip(tree_, qt_text(*text), screen_pos);
}

void Zelvaro::hide_header_tip() {
    if (header_tip_) header_tip_->close();
    header_tip_ = nullptr;
    header_column_.reset();
}

void Zelvaro::open_type_link(QPoint tree_pos) {
    std::optional<HoverTarget> target = hover_target_at(*tree_, tree_pos);
    if (!target || target->area != HoverArea::data_cell || target->column != Column::typ) return;
    const ObjectRow* object = object_of_item(target->item);
    if (!object) return;
    const QString address = setup_.wikipedia_base_url + qt_text(type_article_path(object->entry.type));
    // The browser's answer, or its absence, is not the table's business; selection goes on.
    setup_.desktop->open_url(QUrl(address, QUrl::StrictMode));
}

}  // namespace zelvaro
