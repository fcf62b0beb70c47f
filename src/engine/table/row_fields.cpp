#include "table/row_fields.h"

#include "catalogue/catalog.h"
#include "base/clock_text.h"

namespace zelvaro {
namespace {

std::string block_clock(const ObjectRow& row, int Block::*minute) {
    if (!row.schedule) return "";
    if (!row.schedule->block) return "—";
    return clock_text((*row.schedule->block).*minute);
}

}  // namespace


std::string_view class_name(const ObjectRow& row) { return type_name(row.entry.type); }

std::optional<std::string_view> groesse(const ObjectRow& row) {
    if (!row.entry.details) return std::nullopt;
    return row.entry.details->groesse;
}

std::optional<std::string_view> helligkeit(const ObjectRow& row) {
    if (!row.entry.details) return std::nullopt;
    return row.entry.details->helligkeit;
}

std::string_view entdecker(const ObjectRow& row) {
    return row.entry.details ? std::string_view(row.entry.details->entdecker) : "Unbekannt";
}

std::string_view entdeckungsjahr(const ObjectRow& row) {
    return row.entry.details ? std::string_view(row.entry.details->entdeckungsjahr) : "—";
}

std::string zeit_text(const ObjectRow& row) {
    return row.visibility ? clock_text(row.visibility->zeit_index) : "";
}

std::string start_text(const ObjectRow& row) { return block_clock(row, &Block::beob_start_index); }
std::string ende_text(const ObjectRow& row) { return block_clock(row, &Block::beob_ende_index); }

long long belichtung_gesamt_s(const ObjectRow& row) {
    if (!row.schedule || !row.schedule->block) return 0;
    const Block& block = *row.schedule->block;
    return static_cast<long long>(block.belichtungen) * block.belichtungszeit_s;
}

}  // namespace zelvaro
