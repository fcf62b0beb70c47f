#pragma once
// The scheduled plan as a scheduler list (.esl) for the Ekos scheduler of KStars 3.6, with
// one capture sequence (.esq) per distinct frame count, in the XML KStars writes itself.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records.h"
#include "planning/site_and_limits.h"
#include "planning/wall_clock.h"

namespace zelvaro {

// KStars holds these limits without a message: a minimum altitude outside −15 … 89.9 and a
// Moon separation outside 0 … 180 become the nearest end.
inline constexpr double EKOS_LOWEST_ALTITUDE = -15.0;
inline constexpr double EKOS_HIGHEST_ALTITUDE = 89.9;
// KStars' ephemeris is finer than the plan's (it precesses to the date, 0.37° in 2026), and
// the plan looks at the sky every 20 minutes: a constraint at the plan's own limit would stop
// jobs the plan holds possible. Each job's limits are the lower of the form's and of what the
// block itself reaches, less this margin.
inline constexpr double EKOS_CONSTRAINT_MARGIN = 1.0;  // degrees
// KStars 3.6.2 starts a job on a target past the meridian only while the target stands this
// far above the job's minimum altitude (its option "SettingAltitudeCutoff", 3° unless changed),
// so a setting target's minimum altitude stays this far below where its block begins.
inline constexpr double EKOS_SETTING_CUTOFF = 3.0;  // degrees
// KStars still starts a job with a fixed start up to 500 s after it, when the job before ran
// long; the setting cutoff is kept for a start this late.
inline constexpr int EKOS_LATE_START_MINUTES = 8;

struct EkosOptions {
    std::chrono::year_month_day day;  // the plan's date (the evening)
    Site site;                        // the place and the plan's offset
    Limits limits;                    // the plan's limits
    // The limits of each sky, by Block::sky; empty: `limits` for every block. A job's
    // constraints come from the rules the plan makes of its block's sky (visibility_rules).
    std::vector<Limits> skies = {};
    WallClock clock;                  // the zone's clock, which KStars reads the times on
    std::string filter_name = "L";    // as typed; blanks around it are dropped
    bool autofocus = false;           // a focus step in every job
    bool verify_position = false;     // a plate-solving (align) step in every job
    std::string folder;               // absolute, '/'-separated: where the .esq files and images go
    std::string stem;                 // the list's file name without ".esl"
    // A sequence's own name (ekos_sequence_name) → the name written instead, where a file of an
    // earlier list still holds the own name.
    std::map<std::string, std::string> sequence_names;
};

struct EkosFile {
    std::string name;   // file name inside the folder
    std::string bytes;  // UTF-8, "\n" line ends
};

struct EkosSchedule {
    EkosFile list;                    // the .esl
    std::vector<EkosFile> sequences;  // the .esq files, by rising frame count
};

// The scheduler list of `targets` (scheduled rows, in any order), its jobs latest block first.
// Reads no file.
EkosSchedule ekos_schedule(const std::vector<const ObjectRow*>& targets, const EkosOptions& options);

// "2026-08-02T21:40:00": the date and time the zone's clock shows at `minute_index` of the
// plan of `day`; a time after midnight carries the next day's date.
std::string ekos_local_time(std::chrono::year_month_day day, const WallClock& clock, int minute_index);

// "nacht_12x60s.esq": the sequence of `frames` frames of `frame_seconds` for the list `stem`.
std::string ekos_sequence_name(const std::string& stem, int frames, int frame_seconds);
// Whether `name` is one the export gives a sequence of the list `stem`: its own name, or that
// name with "-2" … "-9" before ".esq".
bool is_ekos_sequence_name(const std::string& stem, const std::string& name);
// The sequence paths a scheduler list names, in list order, unescaped; empty for bytes that are
// no scheduler list.
std::vector<std::string> ekos_list_sequences(std::string_view list_bytes);

// The first character of `text` that an Ekos file cannot hold (a control character, U+FFFE,
// U+FFFF, or a byte that is no UTF-8), as "U+0001"; none when every one can be written.
std::optional<std::string> ekos_unwritable_character(std::string_view text);

// The jobs KStars cannot be given a right start on this night: those whose wait begins before a
// clock change and ends after it (KStars computes a wait over five minutes once, before the
// change, and reads the start again after it), one German sentence each, then in one sentence
// the others that start in the second pass of a repeated hour (KStars reads their start as
// due in the first); `targets` in any order.
std::vector<std::string> ekos_clock_risks(const std::vector<const ObjectRow*>& targets, const WallClock& clock);

// A number with every digit its double holds, in fixed notation ("5.5880555555555556").
std::string ekos_exact_number(double value);

// A number as KStars' C locale writes it: at most six significant digits, a point, no
// exponent for the values here ("0.712314", "41.2688", "-15").
std::string ekos_number(double value);

}  // namespace zelvaro
