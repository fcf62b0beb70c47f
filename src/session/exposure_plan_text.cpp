/*
 * Translates between filter texts and the exposure plan. A form field first passes through
 * filter_texts, which expands a preset or splits the list at commas; read_exposure_plan then reads
 * the texts one by one with read_filter_exposure and stops at the first fault. The form's frame
 * length goes along because a missing seconds part stands for it. sequence_filter_name reads the
 * field again after planning and compares it with the plan made, and filter_text goes the other
 * way, from a filter to its text.
 */
#include "session/exposure_plan_text.h"

#include <algorithm>

#include "base/number_text.h"
#include "exports/nina_sequence.h"
#include "session/form_input.h"
#include "table/utf8.h"

namespace zelvaro {
namespace {

// Empty parts are kept, as their position carries the meaning: "L::2" gives "L", "" and "2". An
// empty text gives one empty part, so callers may use parts[0] unchecked. The parts are views into
// `text` and must not outlive it.
std::vector<std::string_view> parts_of(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, begin)) {
        parts.push_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    // After a separator at the very end `begin` equals the length, which substr allows; the last
    // part is then empty.
    parts.push_back(text.substr(begin));
    return parts;
}

Result<FilterExposure> fault(std::string_view text, const std::string& what) {
    return Result<FilterExposure>::failure(ErrorKind::invalid_exposure_plan, "Filter „" + std::string(text) + "“: " + what);
}

// "2", "1.5": the share without a point where it is whole.
std::string share_text(double share) {
    std::string text = shortest_text(share);
    return text.ends_with(".0") ? text.substr(0, text.size() - 2) : text;
}

}  // namespace

Result<FilterExposure> read_filter_exposure(std::string_view text, int frame_seconds) {
    const std::vector<std::string_view> parts = parts_of(text, ':');
    if (parts.size() > 4)
        return fault(text, std::string("Zu viele Teile; die Form ist ") + FILTER_SYNTAX + ".");
    // Starts with the defaults, and each later part replaces its own only when it is not blank.
    // "Ha:::schmalband" thus keeps the frame length and share 1 and changes just the sky.
    FilterExposure filter{nina_filter_name(parts[0]), frame_seconds, 1, FilterSky::dark};
    // A blank name stands for "L" only on its own; ":60" is refused instead of quietly becoming an
    // L filter.
    if (parts.size() > 1 && trim_white_space(parts[0]).empty()) return fault(text, "Der Name fehlt.");
    if (parts.size() > 1 && !trim_ascii_space(parts[1]).empty()) {
        Result<int> seconds = read_truncated_int(parts[1]);
        if (!seconds) return fault(text, seconds.message());
        // Tested after the cut toward zero, so "0.9" has become 0 and is refused, while "1.9"
        // passes as 1.
        if (*seconds < 1) return fault(text, "Ein Einzelbild dauert mindestens 1 Sekunde.");
        filter.frame_seconds = *seconds;
    }
    if (parts.size() > 2 && !trim_ascii_space(parts[2]).empty()) {
        Result<double> share = read_number(parts[2]);
        if (!share) return fault(text, share.message());
        // Written as a negation so that a NaN, which compares false with everything, is refused
        // too.
        if (!(*share > 0)) return fault(text, "Der Anteil muss größer als 0 sein.");
        filter.share = *share;
    }
    if (parts.size() > 3 && !trim_ascii_space(parts[3]).empty()) {
        std::optional<FilterSky> sky = sky_of_word(trim_ascii_space(parts[3]));
        if (!sky)
            return fault(text, "„" + std::string(parts[3]) + "“ ist kein Himmel; erlaubt sind dunkel, schmalband und mondunter.");
        filter.sky = *sky;
    }
    return filter;
}

Result<ExposurePlan> read_exposure_plan(const std::vector<std::string>& texts, int frame_seconds) {
    // Reached only without a single text. An empty form field does not come here: it splits into
    // one blank text, which is read as a filter.
    if (texts.empty()) return single_filter_plan("L", frame_seconds);
    ExposurePlan plan;
    for (const std::string& text : texts) {
        Result<FilterExposure> filter = read_filter_exposure(text, frame_seconds);
        if (!filter) return Result<ExposurePlan>::failure(filter.error());
        // Compares the names as read, so "L, L:60" is refused although the lengths may differ.
        const bool twice = std::any_of(plan.filters.begin(), plan.filters.end(),
                                       [&](const FilterExposure& f) { return f.name == filter->name; });
        if (twice)
            return Result<ExposurePlan>::failure(ErrorKind::invalid_exposure_plan,
                                                 "Der Filter „" + filter->name + "“ steht zweimal im Belichtungsplan.");
        plan.filters.push_back(*filter);
    }
    return plan;
}

// Blanks around a part and blank parts are kept; the reader of each text deals with them.
std::vector<std::string> split_filter_list(std::string_view text) {
    std::vector<std::string> texts;
    for (std::string_view part : parts_of(text, ',')) texts.emplace_back(part);
    return texts;
}

// The names must match EXPOSURE_PRESETS: a preset offered without a branch here would be taken by
// filter_texts for a typed list and read as a filter of that name.
std::optional<std::vector<std::string>> preset_filters(std::string_view name) {
    if (name == "L") return std::vector<std::string>{"L"};
    // The empty part between the colons leaves the seconds to the form; 2 is the share of L
    // against 1 each for R, G and B.
    if (name == "LRGB") return std::vector<std::string>{"L::2", "R", "G", "B"};
    if (name == "HaOIIISII") return std::vector<std::string>{"Ha:::schmalband", "OIII:::schmalband", "SII:::schmalband"};
    if (name == "LRGB + Hα") return std::vector<std::string>{"L::2", "R", "G", "B", "Ha:::schmalband"};
    return std::nullopt;
}

std::vector<std::string> filter_texts(std::string_view field) {
    // Presets go first, so a typed "LRGB" means the four filters and not one of that name.
    if (std::optional<std::vector<std::string>> preset = preset_filters(field)) return *preset;
    return split_filter_list(field);
}

bool needs_narrowband_sky(std::string_view field) {
    for (const std::string& text : filter_texts(field)) {
        // The frame length of 1 is just a valid filler, as only the sky is looked at.
        Result<FilterExposure> filter = read_filter_exposure(text, 1);
        if (filter && filter->sky == FilterSky::narrowband) return true;
    }
    return false;
}

std::string filter_list_text(std::string_view field) {
    std::string text;
    for (const std::string& filter : filter_texts(field)) {
        std::string_view trimmed = trim_white_space(filter);
        // Blank parts are dropped here: "L, ,R" becomes "L, R".
        if (!trimmed.empty()) text += (text.empty() ? "" : ", ") + std::string(trimmed);
    }
    return text;
}

Result<std::string> sequence_filter_name(const ExposurePlan& planned, std::string_view field, int frame_seconds) {
    Result<ExposurePlan> now = read_exposure_plan(filter_texts(field), frame_seconds);
    if (!now) return Result<std::string>::failure(now.error());
    // Takes copies, so evening out the names leaves both plans as they are; the comparison then
    // covers the other fields.
    auto same_but_name = [](FilterExposure a, FilterExposure b) {
        a.name = b.name;
        return a == b;
    };
    // With a plan made for "L" and a field now reading "Ha", equal in the rest, the result is
    // "Ha". Among several filters a changed name counts as a changed plan.
    const bool one_renamed = planned.filters.size() == 1 && now->filters.size() == 1 &&
                             same_but_name(planned.filters[0], now->filters[0]);
    if (*now != planned && !one_renamed)
        return Result<std::string>::failure(ErrorKind::invalid_exposure_plan,
                                            "Die Filter wurden nach dem Nachtplan geändert; bitte den Nachtplan neu erstellen.");
    // There is a first filter, since a plan read without a fault holds at least one.
    return now->filters.front().name;
}

std::string filter_text(const FilterExposure& filter, int frame_seconds) {
    // A default becomes an empty part, so the later ones keep their places. With a frame length of
    // 60, Ha at 300 s, share 1 and narrowband gives "Ha", "300", "", "schmalband"; L at 60 s,
    // share 2 and dark gives "L", "", "2", "", whose last part is then dropped. Reading the text
    // back needs the same frame_seconds.
    std::vector<std::string> parts = {filter.name, filter.frame_seconds == frame_seconds ? "" : std::to_string(filter.frame_seconds),
                                      filter.share == 1 ? "" : share_text(filter.share),
                                      filter.sky == FilterSky::dark ? "" : std::string(sky_word(filter.sky))};
    while (parts.size() > 1 && parts.back().empty()) parts.pop_back();
    std::string text = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) text += ":" + parts[i];
    return text;
}

}  // namespace zelvaro
