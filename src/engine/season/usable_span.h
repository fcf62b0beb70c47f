#pragma once
// Where in its night a planned row may be imaged, in minute indices.
#include "catalogue/records.h"
#include "planning/scheduler.h"

namespace zelvaro {

// The row's visibility window [start, end); empty for a row without one.
inline MinuteSpan usable_span(const ObjectRow& row) {
    if (!row.visibility) return {};
    return {row.visibility->window_start_minute, row.visibility->window_end_minute};
}

}  // namespace zelvaro
