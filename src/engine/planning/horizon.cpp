/*
 * Reads a horizon file into points and answers lookups of the horizon's height at any azimuth.
 * read_horizon picks one of two readers by the file name: the plain one tolerates and counts
 * faulty lines, the .hpts one stops at the first fault. Both end in Horizon::from_points, which
 * sorts the points and closes the circle, so the list runs strictly ascending from 0 to 360.
 * build_tables, segment_of and interpolate depend on that order and on both end points. The tables
 * are built once, on demand, and shared by later lookups.
 */
#include "planning/horizon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "base/number_text.h"
#include "planning/ephemeris.h"

namespace zelvaro {
namespace {

// The upper altitude, in degrees, assumed where a point has none: the zenith, so nothing is cut
// off from above.
constexpr double NO_ROOF = 90.0;

std::string quoted(std::string_view file_name) { return "„" + std::string(file_name) + "“"; }

Error horizon_error(std::string text) { return {ErrorKind::invalid_horizon, std::move(text)}; }

Error too_few_points(std::string_view file_name) {
    return horizon_error("Die Horizontdatei " + quoted(file_name) + " enthält weniger als zwei Punkte.");
}

bool ends_with_hpts(std::string_view name) {
    constexpr std::string_view suffix = ".hpts";
    // Keeps the subtraction in the next line from wrapping around for a short name.
    if (name.size() < suffix.size()) return false;
    std::string_view tail = name.substr(name.size() - suffix.size());
    // Lowers the letters of the name alone, so the suffix has to be written in lower case.
    return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
    });
}

// A mark left in place would stick to the first field or bracket and make the first line
// unreadable.
std::string_view without_bom(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    return text.substr(0, bom.size()) == bom ? text.substr(bom.size()) : text;
}

// The comma separates fields, so a decimal comma would silently split a number in two;
// has_decimal_comma looks for that beforehand. A line feed is absent because lines are cut at it
// earlier.
bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r' || c == '\f' || c == '\v'; }

// What one plain line holds.
struct PlainLine {
    // The default lets plain_line return an empty PlainLine for a line that does not hold two or
    // three numbers.
    enum Kind { point, no_two_numbers, out_of_range, decimal_comma } kind = no_two_numbers;
    HorizonPoint p;
};

// A field that is written as a number but lies beyond a double's range, "1e400".
bool too_large_number(std::string_view field) { return is_decimal(trim_ascii_space(field)) && !read_decimal(field); }

// False for NaN too, as both comparisons fail.
bool in_range(double value, double lo, double hi) { return value >= lo && value <= hi; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "90,5 25": a comma with a digit on each side in a line that also has a blank or a tab.
bool has_decimal_comma(std::string_view line) {
    // Without a blank or tab the comma can be the column separator: "90,25" is azimuth 90 and
    // altitude 25.
    if (line.find_first_of(" \t") == std::string_view::npos) return false;
    // The bounds leave out the first and last character, which lack a neighbour on one side. In
    // "90, 25" a blank follows the comma, so it is not a decimal comma.
    for (std::size_t i = 1; i + 1 < line.size(); ++i)
        if (line[i] == ',' && is_digit(line[i - 1]) && is_digit(line[i + 1])) return true;
    return false;
}

PlainLine plain_line(std::string_view line) {
    // Tested before the split, since "90,5 25" would otherwise come out as three valid numbers:
    // azimuth 90, altitude 5, upper 25.
    if (has_decimal_comma(line)) return {PlainLine::decimal_comma, {}};
    std::vector<double> n;
    bool too_large = false;
    std::size_t i = 0;
    while (i < line.size()) {
        if (is_separator(line[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !is_separator(line[end])) ++end;
        const std::string_view field = line.substr(i, end - i);
        // A number beyond a double's range goes in as 0 to keep the count right, so "1e400 25" is
        // reported as out of range and not as a line without two numbers. Any other field rejects
        // the whole line.
        if (std::optional<double> value = read_decimal(field)) n.push_back(*value);
        else if (too_large_number(field)) too_large = true, n.push_back(0);
        else return {};
        i = end;
    }
    // Two numbers are azimuth and altitude; a third is the upper limit.
    if (n.size() < 2 || n.size() > 3) return {};
    PlainLine read{PlainLine::point, {n[0], n[1], std::nullopt}};
    if (n.size() == 3) read.p.upper = n[2];
    // too_large has to be asked as well, because the 0 put in its place lies within every range.
    if (too_large || !in_range(read.p.azimuth, 0, 360) || !in_range(read.p.altitude, -90, 90) ||
        (read.p.upper && !in_range(*read.p.upper, -90, 90)))
        read.kind = PlainLine::out_of_range;
    return read;
}

// How many line numbers of each kind a file keeps for its message.
constexpr std::size_t NOTED_LINES = 3;

// What a line that gave no point has: "keine zwei Zahlen", …
std::string what_line_has(PlainLine::Kind kind) {
    if (kind == PlainLine::out_of_range) return "eine Zahl außerhalb des Bereichs (Azimut 0° bis 360°, Höhe −90° bis 90°)";
    if (kind == PlainLine::decimal_comma) return "ein Dezimalkomma (Dezimalzahlen bitte mit Punkt)";
    return "keine zwei Zahlen";
}

// Collects the points and, for each kind of faulty line, a count and the first few line numbers.
// Faulty lines do not fail the file as long as enough points remain; they are passed on in the
// HorizonFile.
Result<HorizonFile> read_plain(std::string_view text, std::string_view file_name) {
    std::vector<HorizonPoint> points;
    struct {
        int decimal_comma_lines = 0;
        std::vector<int> skipped_line_numbers, out_of_range_line_numbers, decimal_comma_line_numbers;
        std::string first_decimal_comma_line;
    } noted;
    int skipped = 0, out_of_range = 0, first_fault = 0, line_number = 0;
    PlainLine::Kind first_kind = PlainLine::point;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        // At the last line without a line feed `end` is npos, which takes all the rest.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the numbers match what an editor
        // shows.
        ++line_number;
        std::string_view content = trim_ascii_space(line);
        if (content.empty() || content.front() == '#') continue;
        const PlainLine read = plain_line(content);
        if (read.kind == PlainLine::point) {
            points.push_back(read.p);
            continue;
        }
        // All three counters are still 0 at the first faulty line alone, so this must run before
        // any of them is raised.
        if (skipped + out_of_range + noted.decimal_comma_lines == 0) first_fault = line_number, first_kind = read.kind;
        std::vector<int>& numbers = read.kind == PlainLine::out_of_range    ? noted.out_of_range_line_numbers
                                    : read.kind == PlainLine::decimal_comma ? noted.decimal_comma_line_numbers
                                                                            : noted.skipped_line_numbers;
        if (numbers.size() < NOTED_LINES) numbers.push_back(line_number);
        if (read.kind == PlainLine::decimal_comma) {
            // The old value is compared, so the text is kept for the first such line and the count
            // still rises.
            if (noted.decimal_comma_lines++ == 0) noted.first_decimal_comma_line = std::string(content);
            continue;
        }
        ++(read.kind == PlainLine::out_of_range ? out_of_range : skipped);
    }
    const std::string file = "Die Horizontdatei " + quoted(file_name) + " ";
    const std::string line = "Zeile " + std::to_string(first_fault);
    if (points.empty() && first_fault > 0)
        return Result<HorizonFile>::failure(horizon_error(file + "hat in " + line + " " + what_line_has(first_kind) + "."));
    // Taken before the points are moved away. It can differ from the horizon's own number of
    // points, since from_points merges repeated azimuths and adds end points.
    const int read = int(points.size());
    Result<Horizon> horizon = Horizon::from_points(std::move(points), file_name);
    if (!horizon && first_fault > 0)  // the first line that gave none is what to look at
        return Result<HorizonFile>::failure(horizon_error(file + "enthält weniger als zwei Punkte; " + line + " hat " +
                                                          what_line_has(first_kind) + "."));
    // No line was at fault, as in a file of comments alone, so the error of from_points stands.
    if (!horizon) return Result<HorizonFile>::failure(horizon.error());
    HorizonFile loaded{
        .horizon = *horizon, .points_read = read, .skipped_lines = skipped, .out_of_range_lines = out_of_range};
    loaded.decimal_comma_lines = noted.decimal_comma_lines;
    loaded.skipped_line_numbers = std::move(noted.skipped_line_numbers);
    loaded.out_of_range_line_numbers = std::move(noted.out_of_range_line_numbers);
    loaded.decimal_comma_line_numbers = std::move(noted.decimal_comma_line_numbers);
    loaded.first_decimal_comma_line = std::move(noted.first_decimal_comma_line);
    return loaded;
}

// A JSON array of [altitude, azimuth] pairs, read with the line of every fault.
class HptsReader {
public:
    // Stores views, so the text and the file name must outlive the reader.
    HptsReader(std::string_view text, std::string_view file_name) : text_(text), file_name_(file_name) {}

    // Walks the text once from left to right. The first fault ends it with a message, so no partly
    // read horizon comes back.
    Result<HorizonFile> read() {
        std::vector<HorizonPoint> points;
        if (!take('[')) return malformed();
        // An empty list is well formed; it fails later in from_points for having too few points.
        if (!take(']')) {
            do {
                skip_space();
                // Noted after the white space, so a pair spread over several lines is reported at
                // the line where it begins.
                int line = line_;
                double altitude = 0, azimuth = 0;
                // The chain stops at the first part that does not fit, and line_ then tells where
                // reading stopped. After a trailing comma the loop comes back here and fails at
                // the missing bracket.
                if (!take('[') || !number(altitude) || !take(',') || !number(azimuth) || !take(']')) return malformed();
                if (!in_range(altitude, 0, 90) || !in_range(azimuth, 0, 360)) return out_of_range(line);
                // The file gives altitude first, the point takes azimuth first.
                points.push_back({azimuth, altitude, std::nullopt});
            } while (take(','));
            if (!take(']')) return malformed();
        }
        // Nothing but white space may follow the closing bracket.
        skip_space();
        if (pos_ != text_.size()) return malformed();
        const int read = int(points.size());
        Result<Horizon> horizon = Horizon::from_points(std::move(points), file_name_);
        if (!horizon) return Result<HorizonFile>::failure(horizon.error());
        return HorizonFile{.horizon = *horizon, .points_read = read};
    }

private:
    // The one place that advances line_; every token is read after a call to it, which keeps the
    // line number right.
    void skip_space() {
        for (; pos_ < text_.size(); ++pos_) {
            char c = text_[pos_];
            if (c == '\n') ++line_;
            else if (c != ' ' && c != '\t' && c != '\r') break;
        }
    }
    // Consumes `c` if it comes next after white space. Otherwise it stays in front of the other
    // character, so a caller can try one sign and then another.
    bool take(char c) {
        skip_space();
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    // Gathers the characters a number may consist of and leaves the verdict to read_decimal.
    // `value` and pos_ change only on success.
    bool number(double& value) {
        skip_space();
        std::size_t end = pos_;
        while (end < text_.size() && std::string_view("+-.0123456789eE").find(text_[end]) != std::string_view::npos) ++end;
        std::optional<double> v = read_decimal(text_.substr(pos_, end - pos_));
        // Beyond a double is beyond every range, which the caller says with the line.
        if (!v && too_large_number(text_.substr(pos_, end - pos_))) v = std::numeric_limits<double>::infinity();
        if (!v) return false;
        value = *v;
        pos_ = end;
        return true;
    }
    Result<HorizonFile> malformed() const {
        return Result<HorizonFile>::failure(horizon_error("Die Horizontdatei " + quoted(file_name_) + " ist in Zeile " +
                                                          std::to_string(line_) +
                                                          " keine Liste von [Höhe, Azimut]-Paaren."));
    }
    Result<HorizonFile> out_of_range(int line) const {
        return Result<HorizonFile>::failure(horizon_error(
            "Die Horizontdatei " + quoted(file_name_) + " hat in Zeile " + std::to_string(line) +
            " eine Zahl außerhalb des Bereichs (Höhe 0° bis 90°, Azimut 0° bis 360°)."));
    }

    std::string_view text_;
    std::string_view file_name_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

namespace {

// Sorted by azimuth, the last of a repeated azimuth kept.
std::vector<HorizonPoint> by_azimuth(std::vector<HorizonPoint> points) {
    // A saved horizon comes sorted already: no tree to build for it.
    auto unsorted = [](const HorizonPoint& a, const HorizonPoint& b) { return !(a.azimuth < b.azimuth); };
    // Equal neighbours count as unsorted too, so a list returned here is strictly ascending and
    // free of repeats.
    if (std::adjacent_find(points.begin(), points.end(), unsorted) == points.end()) return points;
    std::map<double, HorizonPoint> sorted;
    for (const HorizonPoint& p : points) sorted[p.azimuth] = p;  // the last of a repeated azimuth wins
    std::vector<HorizonPoint> kept;
    kept.reserve(sorted.size());
    for (auto& [azimuth, p] : sorted) kept.push_back(p);
    return kept;
}

// Adds `p` where it belongs unless a point of its azimuth is there.
void add_if_missing(std::vector<HorizonPoint>& sorted, const HorizonPoint& p) {
    // Finds the first point not below the azimuth of `p`. Inserting in front of it keeps the
    // order, and an equal azimuth leaves the existing point alone.
    auto at = std::lower_bound(sorted.begin(), sorted.end(), p.azimuth,
                               [](const HorizonPoint& q, double azimuth) { return q.azimuth < azimuth; });
    if (at == sorted.end() || p.azimuth < at->azimuth) sorted.insert(at, p);
}

double sine(double degrees) { return std::sin(radians(degrees)); }

}  // namespace

// Expects azimuths in 0 … 360, as both readers ensure. With fewer than two distinct azimuths it
// fails; otherwise the list gets a point at 0 and one at 360, so every direction lies between two
// neighbours.
Result<Horizon> Horizon::from_points(std::vector<HorizonPoint> points, std::string_view file_name) {
    std::vector<HorizonPoint> sorted = by_azimuth(std::move(points));
    if (sorted.size() < 2) return Result<Horizon>::failure(too_few_points(file_name));
    bool has_north = sorted.front().azimuth == 0, has_end = sorted.back().azimuth == 360;
    if (!has_north || !has_end) {
        HorizonPoint seam;
        // North is one direction with two azimuths, so a point given at one end is copied to the
        // other.
        if (has_north) seam = sorted.front();
        else if (has_end) seam = sorted.back();
        else {
            // With neither end given, the point nearer to north supplies both. For points at 90
            // and 350 the distances are 90 and 10, so the one at 350 is copied to 0 and 360.
            const HorizonPoint& first = sorted.front();
            const HorizonPoint& last = sorted.back();
            seam = first.azimuth <= 360 - last.azimuth ? first : last;
        }
        seam.azimuth = 0;
        // Adds nothing at an end that already has its point, so a file giving both 0 and 360 may
        // have different heights there.
        add_if_missing(sorted, seam);
        seam.azimuth = 360;
        add_if_missing(sorted, seam);
    }

    Horizon h;
    h.points_ = std::move(sorted);
    // Between points the horizon runs straight, so the extremes over the points are those of the
    // whole circle.
    h.highest_ = h.lowest_ = h.points_.front().altitude;
    for (const HorizonPoint& p : h.points_) {
        h.highest_ = std::max(h.highest_, p.altitude);
        h.lowest_ = std::min(h.lowest_, p.altitude);
        if (p.upper) h.has_upper_ = true;
        // A point without an upper limit counts as 90, the same value interpolate uses for it.
        h.lowest_upper_ = std::min(h.lowest_upper_, p.upper.value_or(NO_ROOF));
    }
    // Just the empty holder; build_tables fills it.
    h.lazy_ = std::make_shared<LazyTables>();
    return h;
}

// Fills the lazily made tables from a const object. call_once lets one thread build while others
// that arrive meanwhile wait, so all of them get the finished tables.
const Horizon::Tables& Horizon::build_tables() const {
    std::call_once(lazy_->once, [this] {
        Tables& t = lazy_->tables;
        // Each whole degree gets the first segment that ends beyond it.
        t.segment_at_degree.resize(360);
        // For points at 0, 0.5, 90.5 and 360, segment 0 takes degree 0, segment 1 takes degrees 1
        // to 90 and segment 2 takes 91 to 359. The last point at 360 ends the loop before the
        // index leaves the list.
        int degree = 0;
        for (std::size_t segment = 0; degree < 360; ++segment) {
            const int end = int(std::min(360.0, std::ceil(points_[segment + 1].azimuth)));
            // The segment ends inside a degree that is already assigned. It gets no entry of its
            // own; segment_of reaches it by stepping on from an earlier one.
            if (end <= degree) continue;
            std::fill(t.segment_at_degree.begin() + degree, t.segment_at_degree.begin() + end, int(segment));
            degree = end;
        }
        // Each point's sines once; a segment takes those of its lower and higher end, as
        // std::min and std::max choose them.
        static const double no_roof_sine = sine(NO_ROOF);
        auto sines_of = [](const HorizonPoint& p) {
            return std::pair(sine(p.altitude), p.upper ? sine(*p.upper) : no_roof_sine);
        };
        t.segment_sines.reserve(points_.size() - 1);
        // The sines of a segment's end are carried over as those of the next one's start, so no
        // point is computed twice.
        auto [altitude_a, upper_a] = sines_of(points_.front());
        for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
            const HorizonPoint& a = points_[i];
            const HorizonPoint& b = points_[i + 1];
            const auto [altitude_b, upper_b] = sines_of(b);
            // The ends are compared by their angles and the matching sine is then picked. On a tie
            // the start of the segment is taken.
            const double ua = a.upper.value_or(NO_ROOF), ub = b.upper.value_or(NO_ROOF);
            // In order: lower and higher altitude, then lower and higher upper limit.
            t.segment_sines.push_back({b.altitude < a.altitude ? altitude_b : altitude_a,
                                       a.altitude < b.altitude ? altitude_b : altitude_a, ub < ua ? upper_b : upper_a,
                                       ua < ub ? upper_b : upper_a});
            altitude_a = altitude_b;
            upper_a = upper_b;
        }
        // Set after both tables are complete, so a thread that reads true with acquire ordering
        // also sees their contents.
        lazy_->built.store(true, std::memory_order_release);
    });
    return lazy_->tables;
}

namespace {

// The azimuth in 0 … 360 (excluded); NaN and a remainder rounded up to 360 count as 0.
double reduced(double azimuth) {
    if (azimuth >= 0 && azimuth < 360) return azimuth;  // what azimuth_of gives: no division
    double az = floor_mod(azimuth, 360.0);
    return az >= 0 && az < 360 ? az : 0;
}

}  // namespace

// The table gives the first segment that reaches into the whole degree, and the loop steps on to
// the one that holds the azimuth. With points at 0, 0.5 and 90.5, azimuth 0.7 starts at segment 0
// and moves to 1. An azimuth exactly on a point belongs to the segment that begins there. The last
// point at 360 is above every reduced azimuth, so the loop stops within the list.
std::size_t Horizon::segment_of(double azimuth) const {
    const double az = reduced(azimuth);
    std::size_t i = std::size_t(tables().segment_at_degree[std::size_t(az)]);
    while (points_[i + 1].azimuth <= az) ++i;
    return i;
}

// Straight line between the two neighbouring points, for the lower edge or the upper one.
double Horizon::interpolate(double azimuth, bool upper) const {
    const double az = reduced(azimuth);
    const std::size_t i = segment_of(az);
    const HorizonPoint& a = points_[i];
    const HorizonPoint& b = points_[i + 1];
    // Where one neighbour alone has an upper limit, the edge climbs toward 90: from 60 to none,
    // the middle of the segment gives 75.
    double va = upper ? a.upper.value_or(NO_ROOF) : a.altitude;
    double vb = upper ? b.upper.value_or(NO_ROOF) : b.altitude;
    // Altitudes 10 at 90° and 20 at 100° give 10 + 3 × 10 / 10 = 13 at 93°. The divisor is above 0
    // because the azimuths are strictly ascending.
    return va + (az - a.azimuth) * (vb - va) / (b.azimuth - a.azimuth);
}

Result<HorizonFile> read_horizon(std::string_view text, std::string_view file_name) {
    // Done before the choice of reader, so both start at the real first character.
    text = without_bom(text);
    if (ends_with_hpts(file_name)) return HptsReader(text, file_name).read();
    return read_plain(text, file_name);
}

}  // namespace zelvaro
