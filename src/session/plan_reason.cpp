#include "session/plan_reason.h"

#include <cmath>

#include "base/number_text.h"

namespace zelvaro {
namespace {

// Degrees as the form shows limits: "−18", "−12.5", "25"; the minus is U+2212.
std::string degrees(double value) {
    std::string text = value == std::trunc(value) && std::fabs(value) < 1e15 ? std::to_string((long long)value)
                                                                              : shortest_text(value);
    if (!text.empty() && text[0] == '-') text.replace(0, 1, "−");
    return text;
}

// The Sun's altitude with one decimal, or as many more as it takes for the shown value to
// round up to the same whole limit as the value itself (−13.97 is not shown as −14.0 when
// −13 is the limit proposed).
std::string sun_degrees(double value) {
    std::string text = fixed_text(value, 1);
    for (int decimals = 2; decimals <= 6 && std::ceil(read_decimal(text).value_or(value)) != std::ceil(value); ++decimals)
        text = fixed_text(value, decimals);
    if (!text.empty() && text[0] == '-') text.replace(0, 1, "−");
    return text;
}

std::string frames(long long count) {
    return std::to_string(count) + (count == 1 ? " Einzelbelichtung" : " Einzelbelichtungen");
}

std::string no_dark_time(const PlanFigures& f) {
    if (f.lowest_sun > 0)
        return "Die Sonne geht in dieser Nacht nicht unter (tiefster Stand " + sun_degrees(f.lowest_sun) +
               "°); es gibt keine Planungszeit.";
    // A sample is dark when the Sun is not above the limit, so the lowest Sun rounded up works.
    long long enough = (long long)std::ceil(f.lowest_sun);
    return "Die Sonne sinkt in dieser Nacht nur bis " + sun_degrees(f.lowest_sun) + "°; mit „Sonne unter“ " +
           degrees(f.sun_limit) + "° gibt es keine Planungszeit. " + degrees(double(enough)) +
           " oder höher ergibt eine.";
}

std::string nothing_visible(const PlanFigures& f) {
    return "Kein Objekt erreicht in der dunklen Zeit " + degrees(f.min_altitude) + "° Höhe mit " +
           degrees(f.min_moon_distance) + "° Mondabstand.";
}

std::string hidden_by_horizon(const PlanFigures& f) {
    const int n = f.hidden_by_horizon;
    return "Der Horizont verdeckt in der dunklen Zeit jedes Objekt; ohne ihn " +
           (n == 1 ? std::string("wäre 1 Objekt") : "wären " + std::to_string(n) + " Objekte") + " mit " +
           degrees(f.min_altitude) + "° Höhe und " + degrees(f.min_moon_distance) + "° Mondabstand sichtbar.";
}

long long block_minutes(const PlanFigures& f, long long frames) {
    return f.timing ? f.timing->minutes(frames) : frames * f.frame_minutes;
}

std::string block(const PlanFigures& f) {
    return "je " + frames(f.least_frames) + " (" + std::to_string(block_minutes(f, f.least_frames)) + " min)";
}

// Every target's block is longer than its usable interval: the longest one says what fits.
std::string nothing_fits(const PlanFigures& f) {
    const UsableStretch& longest = f.longest_usable.value();
    const long long minutes = longest.span.minutes();
    std::string text = "Kein Objekt ist lange genug am Stück sichtbar für " + block(f) + ": am längsten " +
                       longest.id + " mit " + std::to_string(minutes) + " min.";
    long long fitting = f.timing ? minutes * 60 / std::max(1LL, f.timing->frame_length) : minutes / f.frame_minutes;
    while (fitting > 0 && block_minutes(f, fitting) > minutes) --fitting;
    if (fitting >= 1)
        return text + " Höchstens " + frames(fitting) + " (" + std::to_string(block_minutes(f, fitting)) +
               " min) je Ziel " + (fitting == 1 ? "passt." : "passen.");
    return text + " Einzelbelichtungen bis " + std::to_string(minutes * 60) + " s passen.";
}

// At most this many ids are named; the rest are counted.
constexpr std::size_t NAMED_LEFT_OUT = 6;

std::string left_out(const PlanFigures& f) {
    const std::vector<LeftOut>& rows = f.left_out;
    if (rows.size() == 1) {
        const long long lacking = rows.front().lacking_minutes;
        return rows.front().id + " passte nicht mehr in die Nacht (es " + (lacking == 1 ? "fehlte " : "fehlten ") +
               std::to_string(lacking) + " min).";
    }
    const std::size_t named = rows.size() > NAMED_LEFT_OUT ? NAMED_LEFT_OUT : rows.size() - 1;
    std::string text;
    for (std::size_t i = 0; i < named; ++i) text += (i == 0 ? "" : ", ") + rows[i].id;
    text += " und ";
    text += rows.size() > NAMED_LEFT_OUT ? std::to_string(rows.size() - named) + " weitere" : rows.back().id;
    return text + " passten nicht mehr in die Nacht.";
}

}  // namespace

std::optional<std::string> plan_reason(const PlanFigures& f) {
    if (f.dark_minutes == 0) return no_dark_time(f);
    if (f.visible == 0) return f.hidden_by_horizon > 0 ? hidden_by_horizon(f) : nothing_visible(f);
    if (f.scheduled == 0 && f.targets > 0 && f.longest_usable) return nothing_fits(f);
    if (!f.left_out.empty()) return left_out(f);
    return std::nullopt;
}

}  // namespace zelvaro
