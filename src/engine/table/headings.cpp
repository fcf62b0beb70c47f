/*
 * Builds heading texts in three layers: heading_title picks the words for the table kind,
 * heading_text adds the sort arrow, and wrapped_heading_text breaks certain long object headings
 * in two.
 */
#include "table/headings.h"

namespace zelvaro {

std::string heading_title(Column column, TableKind kind) {
    if (kind == TableKind::objects) return std::string(column_info(column).title);
    if (column == Column::picture) return "Dunkelheit und Mond";
    if (column == NIGHT_DATE_COLUMN) return "Nacht";
    if (column == VISIBLE_COUNT_COLUMN) return "Sichtbare Objekte";
    if (column == NEW_OBJECTS_VIEW_COLUMN) return "Neue Objekte";
    if (column == COVERAGE_VIEW_COLUMN) return "Abdeckung";
    // A night has nothing to show in the remaining columns, so their headings stay empty.
    return {};
}

std::string heading_text(Column column, SortArrow arrow, TableKind kind) {
    std::string text = heading_title(column, kind);
    if (arrow == SortArrow::ascending) text += " \u25B2";
    if (arrow == SortArrow::descending) text += " \u25BC";
    return text;
}

std::string wrapped_heading_text(Column column, SortArrow arrow, TableKind kind) {
    std::string text = heading_text(column, arrow, kind);
    if (kind != TableKind::objects) return text;
    for (auto [whole, wrapped] : {std::pair{"Beste Zeit", "Beste\nZeit"}, {"Mondabstand", "Mond-\nabstand"},
                                  {"Helligkeit", "Hellig-\nkeit"}, {"Belichtung", "Belich-\ntung"}})
        if (text.starts_with(whole)) return wrapped + text.substr(std::string_view(whole).size());
    return text;
}

}  // namespace zelvaro
