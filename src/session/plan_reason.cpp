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

std::string block(const PlanFigures& f) {
    return "je " + frames(f.least_frames) + " (" + std::to_string(f.least_frames * f.frame_minutes) + " min)";
}

std::string nothing_fits(const PlanFigures& f) {
    long long needed = needed_minutes(f);
    std::string who = f.targets == 1 ? "braucht das Objekt " : "brauchen die " + std::to_string(f.targets) + " Objekte ";
    std::string text = "Mit " + block(f) + " und " + std::to_string(f.setup_minutes) + " min Einstellzeit " + who +
                       std::to_string(needed) + " min; dunkel sind " + std::to_string(f.dark_minutes) + " min";
    // Enough time in all, but the windows of the objects do not allow that order.
    if (needed <= f.dark_minutes) text += ", doch nicht jeder Block passt in das Sichtfenster seines Objekts";
    return text + (f.best_only ? ". „Passende einplanen“ oder eine kleinere „Anzahl“ plant eine Auswahl."
                               : ". „Passende einplanen“ oder „Nur beste Objekte“ plant eine Auswahl.");
}

std::string left_out(const PlanFigures& f) {
    if (f.scheduled == 0) return "Kein Objekt passt mit " + block(f) + " in sein Sichtfenster.";
    return f.left_out == 1 ? "1 schwächeres Objekt passte nicht in die Nacht."
                           : std::to_string(f.left_out) + " schwächere Objekte passten nicht in die Nacht.";
}

}  // namespace

long long needed_minutes(const PlanFigures& f) {
    if (f.targets <= 0) return 0;
    return f.targets * f.least_frames * f.frame_minutes + (f.targets - 1LL) * f.setup_minutes;
}

std::optional<std::string> plan_reason(const PlanFigures& f) {
    if (f.dark_minutes == 0) return no_dark_time(f);
    if (f.visible == 0) return nothing_visible(f);
    if (f.fit_to_night && f.left_out > 0) return left_out(f);
    if (f.scheduled == 0 && f.targets > 0) return nothing_fits(f);
    return std::nullopt;
}

}  // namespace zelvaro
