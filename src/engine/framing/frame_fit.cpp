/*
 * Works out how well an object fills the camera's field and how many panels a mosaic of it needs.
 * The size text of the catalogue becomes an ObjectSize, which frame_fit compares with the field,
 * and frame_rows stores the result in the rows. An object without a usable size yields a FrameFit
 * without a fill, which the functions using it test first.
 */
#include "framing/frame_fit.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"

namespace zelvaro {
namespace {

std::optional<double> size_axis(std::string_view text) {
    constexpr std::string_view PRIME = "′";
    if (text.ends_with(PRIME)) text.remove_suffix(PRIME.size());
    return read_decimal(text);
}

}  // namespace

std::pair<std::optional<double>, std::optional<double>> size_axes(std::optional<std::string_view> text) {
    constexpr std::string_view TIMES = " × ";
    if (!text) return {};
    const size_t at = text->find(TIMES);
    if (at == std::string_view::npos) return {};
    return {size_axis(text->substr(0, at)), size_axis(text->substr(at + TIMES.size()))};
}

std::optional<ObjectSize> object_size(const CatalogEntry& entry) {
    if (!entry.details) return std::nullopt;
    auto [major, minor] = size_axes(entry.details->size_text);
    if (!major || !(*major > 0)) return std::nullopt;
    // A minor axis that is missing or not above 0 is taken as equal to the major one, so the
    // object counts as round.
    ObjectSize size{*major, minor && *minor > 0 ? *minor : *major, entry.details->position_angle};
    if (size.minor > size.major) std::swap(size.major, size.minor);
    return size;
}

int panels_along(double extent, double side) {
    // n panels cover side × (n − (n − 1) × overlap); a hair's tolerance keeps an exact fit at n.
    const double needed = (extent / side - PANEL_OVERLAP) / (1.0 - PANEL_OVERLAP);
    return std::max(1, int(std::ceil(needed - 1e-9)));
}

// Lays the major axis along the field's longer side, whichever that is; the position angle plays
// no part. An object of 178′ in a field of 128.4′ × 85.6′ has a fill of 138.6 %.
FrameFit frame_fit(const std::optional<ObjectSize>& size, const Extent& field) {
    if (!size) return {};
    const double long_side = std::max(field.width, field.height), short_side = std::min(field.width, field.height);
    return {100.0 * size->major / long_side, panels_along(size->major, long_side), panels_along(size->minor, short_side)};
}

std::string frame_fit_text(const FrameFit& fit) {
    if (!fit.fill_percent) return "—";
    if (fit.columns * fit.rows <= 1) return fixed_text(*fit.fill_percent, 0) + " %";
    return std::to_string(fit.columns) + " × " + std::to_string(fit.rows) + " Mosaik";
}

// A mosaic is outside whatever the range, even one reaching beyond 100 %.
bool fits_range(const FrameFit& fit, const FillRange& range) {
    return fit.fill_percent && fit.columns * fit.rows == 1 && *fit.fill_percent >= range.least &&
           *fit.fill_percent <= range.most;
}

std::optional<FillRange> read_fill_range(std::string_view text) {
    for (std::string_view dash : {"–", "-"}) {
        const size_t at = text.find(dash, 1);  // not a sign in front
        if (at == std::string_view::npos) continue;
        std::optional<double> least = read_decimal(text.substr(0, at)), most = read_decimal(text.substr(at + dash.size()));
        // Equal ends are allowed, so "50-50" is a range; "-5-80" splits at the second dash and
        // fails on the negative start.
        if (!least || !most || *least < 0 || *least > *most) return std::nullopt;
        return FillRange{*least, *most};
    }
    return std::nullopt;
}

namespace {

// Without equipment an earlier framing is removed. With it the framing is set even for an object
// without a size, which then shows as a dash.
void frame_row(ObjectRow& row, const std::optional<Equipment>& equipment) {
    if (!equipment) row.framing.reset();
    else row.framing = frame_fit(object_size(row.entry), field_of_view(*equipment));
}

}  // namespace

void frame_rows(std::vector<ObjectRow>& rows, const std::optional<Equipment>& equipment) {
    for (ObjectRow& row : rows) frame_row(row, equipment);
}

void frame_rows(std::vector<Row>& rows, const std::optional<Equipment>& equipment) {
    for (Row& row : rows)
        if (auto* object = std::get_if<ObjectRow>(&row)) frame_row(*object, equipment);
}

}  // namespace zelvaro
