#pragma once
// The exposure plan as the command line and the form write it: one filter per text,
// NAME[:SEKUNDEN[:ANTEIL[:dunkel|schmalband|mondunter]]], and the form's presets.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "planning/exposure_plan.h"

namespace zelvaro {

inline constexpr const char* FILTER_SYNTAX = "NAME[:SEKUNDEN[:ANTEIL[:dunkel|schmalband|mondunter]]]";

// One filter. The name loses the white space around it; a text of nothing but white space is
// "L", as a blank filter field always was. An empty or missing part takes its default: frames
// of `frame_seconds`, share 1, the dark sky. Seconds are cut toward zero and at least 1, the
// share a number above 0.
Result<FilterExposure> read_filter_exposure(std::string_view text, int frame_seconds);

// The filters in order; none given is one "L". A name given twice is refused.
Result<ExposurePlan> read_exposure_plan(const std::vector<std::string>& texts, int frame_seconds);

// The texts of a filter list typed into one field: split at commas ("L::2, R, G, B").
std::vector<std::string> split_filter_list(std::string_view text);

// The form's presets, in the order it offers them, and its entry for a list of one's own.
inline constexpr std::string_view EXPOSURE_PRESETS[] = {"L", "LRGB", "HaOIIISII", "LRGB + Hα"};
inline constexpr std::string_view OWN_EXPOSURE_PLAN = "Eigene …";
// The filter texts of a preset, every frame of the form's length; none for any other name.
std::optional<std::vector<std::string>> preset_filters(std::string_view name);

// The filters of the form's one field: a preset's, or the list typed into it.
std::vector<std::string> filter_texts(std::string_view field);
// Whether a filter of the field asks for the narrowband sky (faulty filters aside).
bool needs_narrowband_sky(std::string_view field);
// Those filters written out in one line to be edited ("L::2, R, G, B").
std::string filter_list_text(std::string_view field);

// The filter name a sequence of a plan made with `planned` writes for a plan of one filter, as
// the field now reads (a name typed after planning is taken); refused when the field asks for
// other filters, lengths, shares or skies than the plan was made with.
Result<std::string> sequence_filter_name(const ExposurePlan& planned, std::string_view field, int frame_seconds);

// A filter as read_filter_exposure reads it back, parts left out from the end while they hold
// their defaults ("L::2", "Ha:300::schmalband").
std::string filter_text(const FilterExposure& filter, int frame_seconds);

}  // namespace zelvaro
