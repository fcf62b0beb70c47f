#pragma once
// Every limit a user sets, one row each: the form's field, the window's spin box, the command
// line's option and its help, the reason sentences and the manual page all come from here. A
// new limit is one rule type (planning/visibility_rules.h) and one row.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zelvaro {

struct PlanForm;

enum class LimitKey {
    min_altitude,
    min_moon_distance,
    sun_limit,
    moon_phase_days,
    setup_minutes,
    frame_seconds,
    extra_seconds,
    target_count,
    least_minutes,
    narrowband_moon_distance,
    narrowband_phase_days,
    narrowband_sun_limit,
};

// Where the spin box's arrows step; a typed value may lie outside.
struct ArrowRange {
    double minimum = 0;
    double maximum = 0;
    double step = 1;
};

// What the plan commands accept; none: no bound on that side.
struct CheckedRange {
    std::optional<double> least = std::nullopt;
    std::optional<double> most = std::nullopt;
    bool least_excluded = false;  // the value must lie above `least`
};

struct LimitRow {
    LimitKey key;
    std::string_view caption;     // the form's label and the field a message names: "Mindesthöhe °"
    std::string_view option;      // the command line's option without "--": "mindesthoehe"
    std::string_view value_name;  // the option's value in its help: "GRAD"
    double default_value;
    bool whole_text;              // the form shows the default as "15" rather than "15.0"
    ArrowRange arrows;
    int field_chars;              // the spin box's width in characters
    CheckedRange range;
    std::string_view unit;        // written after a value: "°", " min"
    std::string_view label_tip;   // the label's tooltip
    std::string_view field_tip;   // the spin box's tooltip
    std::string_view help;        // the option's help, before its range and default
    bool help_names_default;      // "(Standard: …)" after the help
    std::string_view reason;      // how a reason sentence names the limit: "Höhe"; empty: never
    bool night_rule;              // a visibility rule of the night: the plan and the year analysis read it
    bool sky_rule;                // part of a filter's sky rather than of the whole plan
    std::string PlanForm::*field;  // the form's text of the value
};

// The rows in the order the help lists the options.
std::span<const LimitRow> limit_rows();
const LimitRow& limit_row(LimitKey key);

// The default as the form holds it: "25.0", "-18.0", "1", "15".
std::string form_default(LimitKey key);
// A number as the help names it: "52.52", "25", "-18".
std::string help_number(double value);
// The option's help: its text, "a bis b" when the range has both ends, then the default.
std::string option_help(const LimitRow& row);

}  // namespace zelvaro
