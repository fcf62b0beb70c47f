#pragma once
// The records every part of the program passes around. Their JSON forms (key order,
// absent versus null) are written in one place: exports/record_json.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/number_text.h"

namespace zelvaro {

// The four texts the start-up enrichment adds, in this key order, and the brightness read
// from its text once, here; every reader applies its own fallback to `magnitude`.
struct CatalogDetails {
    CatalogDetails() = default;
    CatalogDetails(std::string size_text, std::string brightness_text, std::string discoverer, std::string discovery_year)
        : size_text(std::move(size_text)), brightness_text(std::move(brightness_text)), discoverer(std::move(discoverer)),
          discovery_year(std::move(discovery_year)), magnitude(read_brightness(this->brightness_text)) {}

    std::string size_text;        // "8.00 × 4.00′", "110′ × 110′" or "—"
    std::string brightness_text;  // magnitude text as the file writes it, or "—"; shown and written as it is
    std::string discoverer;       // or "Unbekannt"
    std::string discovery_year;   // "1764", "130", "1745/1746", or "—"
    // `brightness_text` as a number, a decimal comma read as a point; none for "—" and any other
    // text that is no number. Set with the text by the constructor.
    std::optional<double> magnitude;
    // Of the long axis, degrees east of north, where the catalogue file gives one; no file form
    // writes it.
    std::optional<double> position_angle;
};

struct CatalogEntry {
    std::string id;           // "M1" … "M110"
    double ra = 0;            // right ascension, degrees, J2000
    double dec = 0;           // declination, degrees, J2000
    std::optional<double> listed_magnitude;  // as the embedded table lists it; exported as "mag", planned with magnitude()
    std::string type;         // object-type code such as "GlC"
    std::optional<CatalogDetails> details;  // absent until enriched
};

// One Sun and Moon sample of the night; altitudes in degrees.
struct ScaleSample {
    int minute = 0;  // minute index 0, 20, …, 1420
    double sun_altitude = 0;
    double moon_altitude = 0;
};
using ScaleSamples = std::shared_ptr<const std::vector<ScaleSample>>;  // one list per night

// Minute indices [start, end): a block, or the stretch in which an object may be imaged.
struct MinuteSpan {
    int start = 0;
    int end = 0;
    int minutes() const { return end - start; }
    bool operator==(const MinuteSpan&) const = default;
};

// What the night plan found for one object.
struct Visibility {
    double best_altitude = 0;     // highest altitude among the visible samples, degrees
    double moon_distance = 0;     // Moon distance at the best sample, degrees
    int best_minute = 0;          // minute index of the best sample
    int window_start_minute = 0;  // minute index of the first visible sample
    int window_end_minute = 0;    // minute index of the last visible sample + 20 (up to 1440)
    ScaleSamples scale_samples;
    // Where blocks may lie: from the first sample of the unbroken run of visible samples that
    // holds the best one to the first whole minute after that run at which some rule says no
    // (the run's last sample + 20 when none does, never past 1440). Inside the window.
    MinuteSpan usable{};
    // Bit k: visible at sample k (minute 20 k); the window's other samples are hidden ones.
    std::array<std::uint64_t, 2> visible_samples{};
};

// The frames of one filter within a block.
struct FilterFrames {
    std::string name;       // as the capture program names the filter
    int frames = 0;
    int frame_seconds = 0;
    std::string sky = "";   // its sky as the command line names it: "dunkel", "schmalband", "mondunter"
};

// A scheduled imaging block: minute indices [start, end) with `frames` frames of `frame_seconds`.
// With several filters the block's minutes are shared out as `filters` says; `frames` and
// `frame_seconds` are then those the schedule was made of.
struct Block {
    int start_minute = 0;
    int end_minute = 0;
    int frames = 0;
    int frame_seconds = 0;
    int sky = 0;                         // its sky: position among the exposure plan's skies
    std::vector<FilterFrames> filters{};  // in plan order; empty for a plan of one filter
};

// Written by the scheduler into every row; `block` is absent when nothing fitted.
struct ScheduleFields {
    std::optional<Block> block;
    // With several skies, every block of the row, one per sky at most, by start; `block` is the
    // first of them. Empty with one sky.
    std::vector<Block> sky_blocks{};
};

// How the object fits the chosen camera's frame (framing/frame_fit.h).
struct FrameFit {
    std::optional<double> fill_percent;  // long axis over the frame's long side; none without a size
    int columns = 0;                     // mosaic panels along the frame's long side (1: no mosaic)
    int rows = 0;                        // and along its short side
};

// A table row for one object: catalogue form (no visibility), planned form (visibility),
// scheduled form (visibility and schedule).
struct ObjectRow {
    CatalogEntry entry;
    std::optional<Visibility> visibility;
    std::optional<ScheduleFields> schedule;
    std::optional<double> utc_offset_hours = std::nullopt;  // the offset of the plan's local times (planned rows)
    std::optional<FrameFit> framing = std::nullopt;         // only while equipment is chosen
    // A mosaic panel's camera angle for the sequences, degrees east of north; none: 0.
    std::optional<double> camera_angle = std::nullopt;
};

// One night of the best-nights result.
struct NightRow {
    std::chrono::year_month_day night;  // the evening's date
    int visible_count = 0;              // objects visible that night
    int coverage = 0;                   // distinct objects over all ten nights
    std::optional<double> utc_offset_hours = std::nullopt;  // the offset of the night's local times
    // In the order the nights were picked: the objects no earlier pick shows, and the distinct
    // objects of the picks up to this one.
    int new_objects = 0;
    int coverage_so_far = 0;
    // The night's Sun and Moon every 20 minutes, for its bar in the window; none: no bar.
    ScaleSamples scale_samples = nullptr;
};

using Row = std::variant<ObjectRow, NightRow>;

// Readers with the documented fallbacks for absent fields.
inline int block_start_minute(const ObjectRow& row) {
    return row.schedule && row.schedule->block ? row.schedule->block->start_minute : -1;
}
inline int block_end_minute(const ObjectRow& row) {
    return row.schedule && row.schedule->block ? row.schedule->block->end_minute : -1;
}
inline bool is_scheduled(const ObjectRow& row) { return block_start_minute(row) >= 0; }
// The blocks of a scheduled row: those of every sky by start, or its one block; none unscheduled.
inline std::vector<Block> blocks_of(const ObjectRow& row) {
    if (!row.schedule || !row.schedule->block) return {};
    if (!row.schedule->sky_blocks.empty()) return row.schedule->sky_blocks;
    return {*row.schedule->block};
}
// Whether a block of the row shares its frames among filters (several filters or skies).
inline bool has_filters(const ObjectRow& row) {
    if (!row.schedule || !row.schedule->block) return false;
    if (row.schedule->sky_blocks.empty()) return !row.schedule->block->filters.empty();
    for (const Block& block : row.schedule->sky_blocks)
        if (!block.filters.empty()) return true;
    return false;
}

// The brightness in magnitudes; none when the entry was never enriched or its text is no number.
inline std::optional<double> magnitude(const CatalogEntry& entry) {
    return entry.details ? entry.details->magnitude : std::nullopt;
}

}  // namespace zelvaro
