#pragma once
// Where in its night a planned row may be imaged, in minute indices.
#include "catalogue/records.h"
#include "planning/scheduler.h"

namespace zelvaro {

// The row's usable interval [start, end), where the night plan lets blocks lie; empty for a
// row without one.
inline MinuteSpan usable_span(const ObjectRow& row) {
    if (!row.visibility) return {};
    return row.visibility->usable;
}

}  // namespace zelvaro
