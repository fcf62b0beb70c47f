#include "exports/ekos_schedule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "base/enumeration.h"
#include "exports/block_rows.h"
#include "exports/nina_sequence.h"
#include "planning/ephemeris.h"
#include "planning/night_plan.h"
#include "planning/visibility_rules.h"
#include "table/utf8.h"

namespace zelvaro {
namespace {

using namespace std::chrono;

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string two_digits(int value) { return std::string{char('0' + value / 10), char('0' + value % 10)}; }

// The lowest altitude and Moon separation the target has over its block, minute by minute,
// by the plan's own formulas (the Moon also where KStars puts it), and, if it is setting at
// the start, its altitude at the latest start KStars still makes.
struct BlockLows {
    double altitude = 90;
    double moon_separation = 180;
    double setting_start_altitude = 90;
};

BlockLows block_lows(const ObjectRow& row, const Block& block, const EkosOptions& options) {
    const Site& site = options.site;
    const Instant start = night_start(options.day, site.utc_offset);
    const Equatorial target{row.entry.ra, row.entry.dec};
    BlockLows lows;
    for (int m = block.start_minute; m <= block.end_minute; ++m) {
        const double jd = julian_day(start + minutes(m));
        lows.altitude = std::min(lows.altitude, altitude(target, site, jd));
        // KStars 3.6.2 places the Moon for its separation constraint at the local clock's
        // reading taken as UTC, hours away from where it stands (six degrees in Sydney).
        const double kstars_jd = jd + offset_at(options.clock, m) / 24.0;
        lows.moon_separation = std::min({lows.moon_separation, angular_distance(target, moon_position(jd)),
                                         angular_distance(target, moon_position(kstars_jd))});
    }
    const double first = altitude(target, site, julian_day(start + minutes(block.start_minute)));
    if (altitude(target, site, julian_day(start + minutes(block.start_minute + 1))) < first) {
        const int late = std::min(block.start_minute + EKOS_LATE_START_MINUTES, block.end_minute);
        lows.setting_start_altitude = altitude(target, site, julian_day(start + minutes(late)));
    }
    return lows;
}

// The rules the plan made of the block's sky that night.
VisibilityRules block_rules(const Block& block, const EkosOptions& options) {
    const bool own = block.sky >= 0 && size_t(block.sky) < options.skies.size();
    return visibility_rules(options.site, own ? options.skies[size_t(block.sky)] : options.limits,
                            night_start(options.day, options.site.utc_offset));
}

// Tenths of a degree, rounded down, so the margin is never less than asked.
double tenths_below(double value) { return std::floor(value * 10.0) / 10.0; }

// "stem_12x60s.esq"; with several filters their frames in plan order, "stem_6x60s_3x60s.esq".
std::string own_sequence_name(const std::string& stem, const std::vector<FilterFrames>& filters) {
    std::string name = stem;
    for (const FilterFrames& filter : filters)
        name += "_" + std::to_string(std::max(filter.frames, 1)) + "x" + std::to_string(filter.frame_seconds) + "s";
    return name + ".esq";
}

// The frames a block's sequence captures, filter by filter; a filter without frames is left out.
std::vector<FilterFrames> captured_filters(const Block& block, const EkosOptions& options) {
    std::vector<FilterFrames> filters = block_filters(block, nina_filter_name(options.filter_name));
    if (filters.size() > 1) std::erase_if(filters, [](const FilterFrames& f) { return f.frames <= 0; });
    return filters;
}

std::string sequence_name(const EkosOptions& options, const Block& block) {
    std::string own = own_sequence_name(options.stem, captured_filters(block, options));
    auto other = options.sequence_names.find(own);
    return other == options.sequence_names.end() ? own : other->second;
}

std::string unescaped(std::string_view text) {
    static constexpr std::pair<std::string_view, char> ENTITIES[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (auto [entity, c] : ENTITIES)
            if (text.substr(i, entity.size()) == entity) {
                out += c;
                i += entity.size();
                replaced = true;
                break;
            }
        if (!replaced) out += text[i++];
    }
    return out;
}

std::string capture_job(const FilterFrames& captured, const EkosOptions& options);

// One capture job of light frames per filter. KStars 3.6.2 crashes on a count of 0; a
// scheduled row always has at least one frame.
std::string sequence_bytes(const Block& block, const EkosOptions& options) {
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<SequenceQueue version='2.1'>\n";
    s += "<GuideDeviation enabled='false'>2</GuideDeviation>\n";
    s += "<GuideStartDeviation enabled='false'>2</GuideStartDeviation>\n";
    s += "<Autofocus enabled='false'>0</Autofocus>\n";
    s += "<RefocusOnTemperatureDelta enabled='false'>1</RefocusOnTemperatureDelta>\n";
    s += "<RefocusEveryN enabled='false'>60</RefocusEveryN>\n";
    for (const FilterFrames& captured : captured_filters(block, options)) s += capture_job(captured, options);
    s += "</SequenceQueue>\n";
    return s;
}

std::string capture_job(const FilterFrames& captured, const EkosOptions& options) {
    const std::string filter = escaped(nina_filter_name(captured.name));
    std::string s;
    s += "<Job>\n";
    s += "<Exposure>" + std::to_string(captured.frame_seconds) + "</Exposure>\n";
    s += "<Binning>\n<X>1</X>\n<Y>1</Y>\n</Binning>\n";
    s += "<Frame>\n<X>0</X>\n<Y>0</Y>\n<W>0</W>\n<H>0</H>\n</Frame>\n";
    s += "<Temperature force='false'>0</Temperature>\n";
    s += "<Filter>" + filter + "</Filter>\n";
    s += "<Type>Light</Type>\n";
    s += "<Prefix>\n<RawPrefix></RawPrefix>\n<FilterEnabled>1</FilterEnabled>\n<ExpEnabled>1</ExpEnabled>\n"
         "<TimeStampEnabled>1</TimeStampEnabled>\n</Prefix>\n";
    s += "<Count>" + std::to_string(std::max(captured.frames, 1)) + "</Count>\n";
    s += "<Delay>0</Delay>\n";
    s += "<FITSDirectory>" + escaped(options.folder) + "</FITSDirectory>\n";
    s += "<UploadMode>0</UploadMode>\n";
    s += "<Properties>\n</Properties>\n";
    s += "<Calibration>\n<FlatSource>\n<Type>Manual</Type>\n</FlatSource>\n<FlatDuration>\n<Type>Manual</Type>\n"
         "</FlatDuration>\n<PreMountPark>False</PreMountPark>\n<PreDomePark>False</PreDomePark>\n</Calibration>\n";
    s += "</Job>\n";
    return s;
}

// KStars fills a job's fields from the one before where the file leaves them out: every job
// carries every element.
std::string job_bytes(const ObjectRow& row, const Block& block, const EkosOptions& options) {
    const RuleLimits rules = block_rules(block, options).limits();
    const BlockLows lows = block_lows(row, block, options);
    const double lowest =
        std::min({rules.min_altitude, lows.altitude, lows.setting_start_altitude - EKOS_SETTING_CUTOFF});
    const double min_altitude =
        std::clamp(tenths_below(lowest - EKOS_CONSTRAINT_MARGIN), EKOS_LOWEST_ALTITUDE, EKOS_HIGHEST_ALTITUDE);
    const double moon = std::clamp(
        tenths_below(std::min(rules.min_moon_distance, lows.moon_separation) - EKOS_CONSTRAINT_MARGIN), 0.0, 180.0);
    std::string s;
    s += "<Job>\n";
    s += "<Name>" + escaped(row.entry.id) + "</Name>\n";
    s += "<Priority>10</Priority>\n";
    s += "<Coordinates>\n";
    // KStars keeps what it reads to the hundredth of an arcsecond; six digits are 2.5″ off.
    s += "<J2000RA>" + ekos_exact_number(row.entry.ra / 15.0) + "</J2000RA>\n";
    s += "<J2000DE>" + ekos_exact_number(row.entry.dec) + "</J2000DE>\n";
    s += "</Coordinates>\n";
    s += "<PositionAngle>" + (row.camera_angle ? ekos_number(*row.camera_angle) : std::string("0")) + "</PositionAngle>\n";
    s += "<Sequence>" + escaped(options.folder + "/" + sequence_name(options, block)) + "</Sequence>\n";
    s += "<StartupCondition>\n";
    // KStars 3.6.2 dates a start of exactly midnight a day early, past before the night begins;
    // half a minute later it keeps its date.
    std::string start = ekos_local_time(options.day, options.clock, block.start_minute);
    if (start.ends_with("T00:00:00")) start.replace(start.size() - 2, 2, "30");
    s += "<Condition value='" + start + "'>At</Condition>\n";
    s += "</StartupCondition>\n";
    s += "<Constraints>\n";
    s += "<Constraint value='" + ekos_number(min_altitude) + "'>MinimumAltitude</Constraint>\n";
    s += "<Constraint value='" + ekos_number(moon) + "'>MoonSeparation</Constraint>\n";
    // No twilight constraint: the plan has chosen the dark time by the form's Sun limit already,
    // and KStars' own ends the night half an hour before dawn (its "Pre-dawn" option), which
    // would drop the night's last blocks.
    s += "</Constraints>\n";
    // A job ends after its frames. KStars 3.6.2 takes a job with a fixed start and a fixed end
    // for finished before it runs (its scheduler plans nothing then); a running job gives way to
    // the next job's fixed start anyway.
    s += "<CompletionCondition>\n<Condition>Sequence</Condition>\n</CompletionCondition>\n";
    s += "<Steps>\n<Step>Track</Step>\n";
    if (options.autofocus) s += "<Step>Focus</Step>\n";
    if (options.verify_position) s += "<Step>Align</Step>\n";
    s += "</Steps>\n";
    s += "</Job>\n";
    return s;
}

}  // namespace

std::string ekos_sequence_name(const std::string& stem, int frames, int frame_seconds) {
    return stem + "_" + std::to_string(std::max(frames, 1)) + "x" + std::to_string(frame_seconds) + "s.esq";
}

bool is_ekos_sequence_name(const std::string& stem, const std::string& name) {
    if (!name.starts_with(stem + "_") || !name.ends_with(".esq")) return false;
    std::string_view rest(name);
    rest = rest.substr(stem.size() + 1, rest.size() - stem.size() - 5);
    auto digits = [&rest] {
        size_t n = 0;
        while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') ++n;
        rest.remove_prefix(n);
        return n > 0;
    };
    // One "NxSs" per filter, joined by "_".
    for (;;) {
        if (!digits() || !rest.starts_with('x')) return false;
        rest.remove_prefix(1);
        if (!digits() || !rest.starts_with('s')) return false;
        rest.remove_prefix(1);
        if (!rest.starts_with('_')) break;
        rest.remove_prefix(1);
    }
    return rest.empty() || (rest.size() == 2 && rest[0] == '-' && rest[1] >= '2' && rest[1] <= '9');
}

std::vector<std::string> ekos_list_sequences(std::string_view list_bytes) {
    std::vector<std::string> paths;
    if (list_bytes.find("<SchedulerList") == std::string_view::npos) return paths;
    constexpr std::string_view OPEN = "<Sequence>", CLOSE = "</Sequence>";
    for (size_t at = list_bytes.find(OPEN); at != std::string_view::npos; at = list_bytes.find(OPEN, at)) {
        at += OPEN.size();
        const size_t end = list_bytes.find(CLOSE, at);
        if (end == std::string_view::npos) break;
        paths.push_back(unescaped(list_bytes.substr(at, end - at)));
        at = end;
    }
    return paths;
}

std::optional<std::string> ekos_unwritable_character(std::string_view text) {
    for (const CodePoint& point : code_points(text)) {
        const char32_t c = point.value;
        const bool malformed = c == 0xfffd && std::string_view(text.substr(point.offset, point.size)) != "\xef\xbf\xbd";
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xfffe || c == 0xffff || malformed) {
            char code[16];
            if (malformed) std::snprintf(code, sizeof code, "Byte 0x%02X", unsigned(static_cast<unsigned char>(text[point.offset])));
            else std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
            return std::string(code);
        }
    }
    return std::nullopt;
}

std::vector<std::string> ekos_clock_risks(const std::vector<const ObjectRow*>& targets, const WallClock& clock) {
    std::vector<const ObjectRow*> in_order = targets;
    std::stable_sort(in_order.begin(), in_order.end(), [](const ObjectRow* a, const ObjectRow* b) {
        return block_start_minute(*a) < block_start_minute(*b);
    });
    // KStars compares a start with its clock's reading alone, so a start in the second pass of a
    // repeated hour is due already in the first.
    auto in_repeated_hour = [&clock](int minute) {
        for (const ClockChange& change : clock.changes) {
            const double before = offset_at(clock, change.minute_index - 1);
            if (change.offset < before && minute >= change.minute_index &&
                minute < change.minute_index + int(std::lround((before - change.offset) * 60)))
                return true;
        }
        return false;
    };
    std::vector<std::string> risks, repeated;
    for (size_t i = 0; i < in_order.size(); ++i) {
        const Block& block = in_order[i]->schedule.value().block.value();
        const int waits_from = i == 0 ? block.start_minute - 1 : in_order[i - 1]->schedule.value().block.value().end_minute;
        if (change_between(clock, waits_from, block.start_minute))
            risks.push_back("KStars wartet auf " + in_order[i]->entry.id +
                            " über die Umstellung hinweg; der Auftrag kann eine Stunde versetzt oder gar nicht starten.");
        else if (in_repeated_hour(block.start_minute))
            repeated.push_back(in_order[i]->entry.id);
    }
    if (repeated.size() == 1)
        risks.push_back("KStars liest die Startzeit von " + repeated[0] +
                        " aus der wiederholten Stunde schon in der ersten; der Auftrag kann eine Stunde zu früh oder gar "
                        "nicht starten.");
    else if (!repeated.empty())
        risks.push_back("KStars liest die Startzeiten von " + enumeration(repeated) +
                        " aus der wiederholten Stunde schon in der ersten; die Aufträge können eine Stunde zu früh oder "
                        "gar nicht starten.");
    return risks;
}

std::string ekos_exact_number(double value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return error == std::errc{} ? std::string(text, end) : "0";
}

std::string ekos_number(double value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return error == std::errc{} ? std::string(text, end) : "0";
}

std::string ekos_local_time(year_month_day day, const WallClock& clock, int minute_index) {
    const int wall = wall_minutes(clock, minute_index);
    const year_month_day date{sys_days(day) + days{int(std::floor(wall / 1440.0))}};
    const int time = int(floor_mod(wall + 0LL, 1440LL));
    return std::to_string(int(date.year())) + "-" + two_digits(int(unsigned(date.month()))) + "-" +
           two_digits(int(unsigned(date.day()))) + "T" + two_digits(time / 60) + ":" + two_digits(time % 60) + ":00";
}

EkosSchedule ekos_schedule(const std::vector<const ObjectRow*>& targets, const EkosOptions& options) {
    EkosSchedule schedule;
    std::string list;
    list += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    list += "<SchedulerList version='1.5'>\n";
    list += "<Profile>Default</Profile>\n";
    list += "<SchedulerAlgorithm value='1'/>\n";
    std::map<std::pair<int, std::string>, EkosFile> sequences;  // by frame count, then own name
    // Latest block first, whatever order the table shows. KStars 3.6.2's greedy scheduler,
    // looking for the next job, takes every fixed-start job in list order that starts less than
    // ten minutes after the one it holds, so in running order a night of blocks that start within
    // ten minutes of each other collapses to its last block. Latest first, the last job it takes
    // is the earliest block still to come.
    // One job per block: a target with blocks in several skies has a job for each.
    const std::vector<ObjectRow> blocks = rows_per_block(targets);
    std::vector<const ObjectRow*> latest_first;
    for (const ObjectRow& row : blocks) latest_first.push_back(&row);
    std::stable_sort(latest_first.begin(), latest_first.end(), [](const ObjectRow* a, const ObjectRow* b) {
        return block_start_minute(*a) > block_start_minute(*b);
    });
    for (const ObjectRow* row : latest_first) {
        const Block& block = row->schedule.value().block.value();
        list += job_bytes(*row, block, options);
        int frames = 0;
        for (const FilterFrames& captured : captured_filters(block, options)) frames += std::max(captured.frames, 1);
        sequences.try_emplace({frames, own_sequence_name(options.stem, captured_filters(block, options))},
                              EkosFile{sequence_name(options, block), sequence_bytes(block, options)});
    }
    list += "<ErrorHandlingStrategy value='1'>\n<delay>0</delay>\n</ErrorHandlingStrategy>\n";
    list += "<StartupProcedure>\n<Procedure>UnparkMount</Procedure>\n</StartupProcedure>\n";
    list += "<ShutdownProcedure>\n<Procedure>ParkMount</Procedure>\n</ShutdownProcedure>\n";
    list += "</SchedulerList>\n";
    schedule.list = {options.stem + ".esl", std::move(list)};
    for (auto& [count, file] : sequences) schedule.sequences.push_back(std::move(file));
    return schedule;
}

}  // namespace zelvaro
