/*
 * Plans and schedules one night from a form's request, runs the year analysis, and words the
 * German sentences that go with both. In plan_night the request passes through planning per filter
 * sky, framing, the fill range, scheduling and the final record. Which scheduler runs depends on
 * the number of skies and on the scope. PlanFigures is filled along that path, partly before rows
 * are moved on, so the order of those steps matters; plan_summary later hands the figures to
 * plan_reason. A Failure thrown while plan_night plans the skies or analyse_year picks nights is
 * returned as a failed Result.
 */
#include "session/plan_night.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "base/clock_text.h"
#include "base/number_text.h"
#include "planning/altitude_curves.h"
#include "planning/best_objects.h"
#include "planning/dates.h"
#include "planning/best_objects_schedule.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"
#include "planning/sky_schedule.h"

namespace zelvaro {
namespace {

// How many objects the night would show without the horizon, when nothing clears it.
int visible_without_horizon(const Catalog& catalog, const PlanRequest& request) {
    // Only the horizon is dropped from the copy. The other limits stay as the form set them, so
    // the count tells what the horizon alone hides.
    Limits flat = request.limits;
    flat.horizon = nullptr;
    return int(night_plan(catalog, request.day, request.site, flat).size());
}

// Each row must carry a visibility, since it is read unchecked. The comparison is strict, so the
// first of equal stretches wins: with 90, 120 and 120 minutes the second row is returned. No rows
// give no stretch.
std::optional<UsableStretch> longest_usable(const std::vector<ObjectRow>& rows) {
    std::optional<UsableStretch> longest;
    for (const ObjectRow& row : rows) {
        const MinuteSpan usable = row.visibility->usable;
        if (!longest || usable.minutes() > longest->span.minutes()) longest = UsableStretch{row.entry.id, usable};
    }
    return longest;
}

// The rows of every sky, each planned with its sky's limits, from one set of Sun and Moon samples.
std::vector<SkyRows> plan_skies(const Catalog& catalog, const PlanRequest& request, const ExposurePlan& exposure,
                                const std::vector<Limits>& limits, NightDarkness* darkness) {
    // `limits` must follow the order of distinct_skies for the same exposure, because rows[s],
    // all[s] and limits[s] are taken as one sky. sky_limit_list builds its list in that order.
    const std::vector<FilterSky> all = distinct_skies(exposure);
    std::vector<std::vector<ObjectRow>> rows = NightPlanner(catalog, request.site).plan_skies(request.day, limits, darkness);
    std::vector<SkyRows> skies;
    for (size_t s = 0; s < all.size(); ++s) {
        SkyRows sky;
        // The filters of a sky need not stand next to each other in the plan; they are gathered
        // here in plan order.
        for (const FilterExposure& filter : exposure.filters)
            if (filter.sky == all[s]) sky.filters.push_back(filter);
        sky.rows = std::move(rows[s]);
        skies.push_back(std::move(sky));
    }
    return skies;
}

// "Nur beste Objekte" over several skies: the `count` strongest targets of all skies (each as
// the first sky that shows it sees it) are scheduled in every sky; a target no sky has room for
// gives its place to the next of the ranking and stays out, until every chosen target has a
// block or the ranking is used up. The targets left out follow unscheduled.
std::vector<ObjectRow> schedule_best_skies(const std::vector<SkyRows>& skies, int count, BestChoice choice,
                                           const ScheduleOptions& options, std::vector<LeftOut>& left_out) {
    // A target's index here is its rank, the strongest first, and rank_of leads from an id back to
    // that index.
    std::vector<ObjectRow> targets;
    std::map<std::string, size_t> rank_of;
    {
        std::set<std::string> seen;
        std::vector<ObjectRow> first_views;
        // An object seen in several skies is ranked once, with the row of the earliest sky, since
        // insert succeeds only for a new id.
        for (const SkyRows& sky : skies)
            for (const ObjectRow& row : sky.rows)
                if (seen.insert(row.entry.id).second) first_views.push_back(row);
        // best_ranking gives positions in first_views, not ids. It has to return every position,
        // because rank_of.at throws for an id without a rank.
        for (size_t position : best_ranking(first_views, choice)) {
            rank_of[first_views[position].entry.id] = targets.size();
            targets.push_back(first_views[position]);
        }
    }
    // A negative count becomes 0 and a count above the number of targets is cut to it, so the
    // subtraction of `chosen` further down cannot wrap around.
    size_t chosen = std::min(targets.size(), size_t(std::max(count, 0)));
    std::vector<bool> out(targets.size(), false);
    std::vector<ObjectRow> scheduled;
    // Each pass schedules from scratch. With count 3 and five ranked targets, suppose rank 1 finds
    // no room: `chosen` grows to 4 and the next pass tries ranks 0, 2 and 3. If rank 3 then fails,
    // `chosen` is 5 and ranks 0, 2 and 4 are tried. If rank 4 fails too, nothing is left to add
    // and the loop ends. Every further pass needs `chosen` to have grown, so the loop is bounded
    // by the ranking.
    while (true) {
        // A fresh copy, because schedule_skies takes the rows over and a later pass needs the rows
        // removed here as not yet chosen.
        std::vector<SkyRows> kept = skies;
        for (SkyRows& sky : kept)
            std::erase_if(sky.rows, [&](const ObjectRow& row) {
                const size_t rank = rank_of.at(row.entry.id);
                return rank >= chosen || out[rank];
            });
        std::vector<LeftOut> left;
        scheduled = schedule_skies(std::move(kept), options, left);
        if (left.empty()) break;
        // A target marked out is never tried again, even if a later pass would have room for it.
        for (const LeftOut& l : left) out[rank_of.at(l.id)] = true;
        left_out.insert(left_out.end(), left.begin(), left.end());
        const size_t more = std::min(left.size(), targets.size() - chosen);
        chosen += more;
        if (more == 0) break;
    }
    // The last pass's own left-out targets are among its rows already.
    std::set<std::string> in_pass;
    for (const ObjectRow& row : scheduled) in_pass.insert(row.entry.id);
    // Targets dropped in earlier passes were erased before the last one, so they are missing from
    // its rows and are added back here. The empty schedule keeps them rows of the plan, only
    // without a block.
    for (size_t rank = 0; rank < chosen; ++rank)
        if (out[rank] && !in_pass.contains(targets[rank].entry.id)) {
            scheduled.push_back(targets[rank]);
            scheduled.back().schedule = ScheduleFields{};
        }
    // The rows just appended stand at the end by rank, so the whole list needs sorting again.
    sort_in_planned_order(scheduled);
    return scheduled;
}

// The filters of the plan's first sky.
std::vector<FilterExposure> first_sky_filters(const ExposurePlan& exposure) {
    // With no filters the loop body never runs, so front() is not reached and the list stays
    // empty.
    std::vector<FilterExposure> filters;
    for (const FilterExposure& filter : exposure.filters)
        if (filter.sky == exposure.filters.front().sky) filters.push_back(filter);
    return filters;
}

}  // namespace

// The position in this list is the sky's number: plan_skies pairs it with the filters, and
// PlannedNight::skies is read by Block::sky. Reordering it would give blocks the limits of another
// sky.
std::vector<Limits> sky_limit_list(const PlanRequest& request) {
    std::vector<Limits> limits;
    for (FilterSky sky : distinct_skies(exposure_of(request)))
        limits.push_back(sky_limits(request.limits, request.narrowband, sky));
    return limits;
}

Result<PlannedNight> plan_night(const Catalog& all_objects, const PlanRequest& request, TargetChoice choice) {
    // The chosen object types: the plan sees no other.
    const Catalog chosen = choice.kinds.all() ? Catalog{} : of_kinds(all_objects, choice.kinds);
    // A reference spares copying the whole catalogue when all types are taken. `chosen` is a named
    // local so that it outlives the reference.
    const Catalog& catalog = choice.kinds.all() ? all_objects : chosen;
    std::vector<ObjectRow> planned;
    NightDarkness darkness;
    std::optional<PhaseDistance> phase;
    const ExposurePlan exposure = exposure_of(request);
    // The first sky's rows are the plan's own; a plan of one sky is planned as it always was.
    std::vector<Limits> sky_list = sky_limit_list(request);
    // Copied now because sky_list is moved into the night before the figures read these limits.
    const Limits first_limits = sky_list.front();
    std::vector<SkyRows> more_skies;
    try {
        more_skies = plan_skies(catalog, request, exposure, sky_list, &darkness);
        // From here `planned` holds the first sky and more_skies only the others; an empty
        // more_skies means the plan has a single sky.
        planned = std::move(more_skies.front().rows);
        more_skies.erase(more_skies.begin());
        phase = phase_distance_of(request);
    } catch (const Failure& failure) {
        return Result<PlannedNight>::failure(failure.error());
    }
    PlanFigures figures;
    // Counted before the fill range removes rows, so that plan_reason does not report an invisible
    // sky when only the selection is empty.
    figures.visible = int(planned.size());
    // The second planning run is done only when a horizon is set and nothing was visible.
    if (planned.empty() && request.limits.horizon) figures.hidden_by_horizon = visible_without_horizon(catalog, request);
    frame_rows(planned, choice.equipment);
    // The fill range needs equipment, since fits_range reads the framing that frame_rows has just
    // set from it. Without best_only the range is ignored.
    const bool by_fill = choice.scope == ObjectScope::best_only && choice.equipment && choice.fill_range;
    const size_t outside_fill = by_fill ? std::erase_if(planned, [&](const ObjectRow& row) {
        return !fits_range(*row.framing, *choice.fill_range);
    }) : 0;
    for (SkyRows& sky : more_skies) {
        frame_rows(sky.rows, choice.equipment);
        if (by_fill) std::erase_if(sky.rows, [&](const ObjectRow& row) { return !fits_range(*row.framing, *choice.fill_range); });
    }
    // The schedule is made of the plan's longest frame; a block's minutes go to its sky's filters.
    const int frame_seconds = schedule_frame_seconds(exposure);
    const int length = frame_length(frame_seconds);
    ScheduleOptions options{request.setup_minutes, frame_seconds, least_frames(request.least_minutes, length)};
    options.extra_seconds = request.extra_seconds;
    // Has to come after the fill range, so that only remaining candidates count, and before the
    // rows are moved into `skies`.
    figures.longest_usable = longest_usable(planned);
    const bool several_skies = !more_skies.empty();
    if (several_skies) {
        std::vector<SkyRows> skies;
        // The first sky goes in front again, which keeps the sky numbers equal to those of
        // sky_list.
        skies.push_back({first_sky_filters(exposure), std::move(planned)});
        for (SkyRows& sky : more_skies) skies.push_back(std::move(sky));
        if (choice.scope == ObjectScope::best_only)
            planned = schedule_best_skies(skies, request.target_count, choice.best, options, figures.left_out);
        else
            planned = schedule_skies(std::move(skies), options, figures.left_out);
    } else if (choice.scope == ObjectScope::best_only) {
        // The ranking consists of positions in `planned`, so the rows must not be reordered or
        // erased between ranking and scheduling.
        BestSchedule best =
            schedule_best_objects(planned, best_ranking(planned, choice.best), request.target_count, options);
        planned = std::move(best.rows);
        figures.left_out = std::move(best.left_out);
    } else {
        figures.left_out = schedule_observations(planned, options);
    }
    // With several skies the filters went to the scheduler inside each SkyRows. The single-sky
    // schedulers are not given any, so the blocks get their filters here.
    if (!several_skies) share_out_blocks(planned, first_sky_filters(exposure), options.extra_seconds);
    // The clock texts are local times of this offset; the records say which.
    for (ObjectRow& row : planned) row.utc_offset_hours = request.site.utc_offset;
    PlannedNight night;
    night.day = request.day;
    night.site = request.site;
    night.limits = request.limits;
    night.exposure = exposure;
    night.skies = std::move(sky_list);
    night.clock = wall_clock(request);
    night.clock_notice = clock_change_notice(request);
    night.ekos_clock_notice = clock_change_notice(request, SequenceProgram::ekos);
    night.offset_notice = offset_notice(request.site);
    night.moon_by_phase = phase;
    if (by_fill) {
        night.fill_range = choice.fill_range;
        night.outside_fill_range = int(outside_fill);
    }
    // Both counts are taken before the rows are moved out of `planned` below.
    night.scheduled = int(std::count_if(planned.begin(), planned.end(), is_scheduled));
    night.others = int(planned.size()) - night.scheduled;
    night.rows.assign(std::make_move_iterator(planned.begin()), std::make_move_iterator(planned.end()));

    figures.lowest_sun = darkness.lowest_sun;
    figures.dark_minutes = darkness.dark_minutes;
    figures.sun_limit = first_limits.sun_limit;
    figures.min_altitude = first_limits.min_altitude;
    // Under the phase rule the distance in force replaces the fixed one, so plan_reason names the
    // degrees the night really required.
    figures.min_moon_distance = phase ? phase->distance : first_limits.min_moon_distance;
    // May be less than figures.visible, as rows outside the fill range are gone by now.
    figures.targets = int(night.rows.size());
    figures.scheduled = night.scheduled;
    figures.least_frames = options.least_frames;
    figures.frame_minutes = frame_minutes(length);
    figures.timing = options.block_timing();
    figures.setup_minutes = request.setup_minutes;
    figures.best_only = choice.scope == ObjectScope::best_only;
    night.figures = figures;
    return night;
}

std::optional<std::string> clock_change_notice(const PlanRequest& request, SequenceProgram program) {
    std::optional<ClockTurn> turn = first_turn(wall_clock(request));
    if (!turn) return std::nullopt;
    const Site& site = request.site;
    // minute_index counts from the night's start: an index of 600 is ten hours after it.
    Instant when = night_start(request.day, site.utc_offset) + std::chrono::minutes(turn->minute_index);
    double jd = julian_day(when);
    // A change with the Sun at or above 0° gets no notice.
    if (altitude(sun_position(jd), site, jd) >= 0) return std::nullopt;
    return "In dieser Nacht wird um " + minute_to_time(turn->before_minutes) + " auf " +
           minute_to_time(turn->after_minutes) + (turn->back ? " zurückgestellt" : " vorgestellt") +
           "; die Zeiten des Plans gelten in " + utc_offset_label(site.utc_offset) +
           (program == SequenceProgram::ekos ? ", die Startzeiten des Ekos-Zeitplans in Ortszeit."
                                             : ", die Startzeiten der N.I.N.A.-Sequenz in Ortszeit.");
}

std::optional<std::string> offset_notice(const Site& site) {
    // The difference in −12 … 12 hours, whichever way round the clock is shorter.
    const double difference = floor_mod(site.utc_offset - site.longitude / 15.0 + 12.0, 24.0) - 12.0;
    // Exactly 6 hours still passes, and the negated comparison also returns nothing for a NaN.
    if (!(std::fabs(difference) > 6.0)) return std::nullopt;
    const std::string offset = (site.utc_offset < 0 ? "−" : "+") + shortest_text(std::fabs(site.utc_offset));
    return "Der UTC-Versatz " + offset + " passt nicht zur Länge " + shortest_text(site.longitude) +
           "°; bitte Zeitzone prüfen.";
}

std::string plan_summary(const PlannedNight& night) {
    std::string summary = std::to_string(night.scheduled) + " konfliktfrei eingeplante, " +
                          std::to_string(night.others) + " sichtbare weitere Messier-Objekte für " +
                          german_date(night.day) + ".";
    if (std::optional<std::string> reason = plan_reason(night.figures)) summary += " " + *reason;
    if (night.moon_by_phase) summary.append(" ").append(phase_distance_text(*night.moon_by_phase));
    if (night.fill_range) summary.append(" ").append(fill_range_text(night));
    return summary;
}

// night.fill_range must be set; plan_summary checks it before calling.
std::string fill_range_text(const PlannedNight& night) {
    const FillRange& range = *night.fill_range;
    const int outside = night.outside_fill_range;
    return "Passend zum Bildfeld (" + plain_number_text(range.least) + "–" + plain_number_text(range.most) +
           " %): " + std::to_string(outside) + (outside == 1 ? " sichtbares Objekt" : " sichtbare Objekte") +
           " nicht in der Auswahl.";
}

std::optional<PhaseDistance> phase_distance_of(const PlanRequest& request) {
    const Limits& limits = request.limits;
    if (!limits.moon_phase_width) return std::nullopt;
    // The phase is taken once, at the night's start, so one distance holds for the whole night.
    return phase_distance(night_start(request.day, request.site.utc_offset), limits.min_moon_distance,
                          *limits.moon_phase_width);
}

std::string phase_distance_text(const PhaseDistance& phase) {
    return "Mondabstand nach Phase: " + fixed_text(phase.distance, 0) + "° bei " + fixed_text(100 * phase.illumination, 0) +
           " % beleuchtetem Mond.";
}

Result<BestNights> analyse_year(const Catalog& catalog, const YearRequest& request, const BestNightsOptions& options) {
    // Without a list of skies the request's own limits serve as the only sky.
    try {
        // Every object counts unless types were chosen.
        const std::vector<Limits> skies = request.skies.empty() ? std::vector<Limits>{request.limits} : request.skies;
        if (!request.kinds.all())
            return select_best_nights(of_kinds(catalog, request.kinds), request.year, request.site, skies, options,
                                      request.night_offsets);
        return select_best_nights(catalog, request.year, request.site, skies, options, request.night_offsets);
    } catch (const Failure& failure) {
        return Result<BestNights>::failure(failure.error());
    }
}

void add_night_skies(std::vector<NightRow>& nights, const Site& site) {
    for (NightRow& night : nights) {
        // The site is copied for each night, so one night's offset does not carry over to the
        // next; a night without its own offset uses the site's.
        Site at = site;
        if (night.utc_offset_hours) at.utc_offset = *night.utc_offset_hours;
        night.scale_samples = std::make_shared<const std::vector<ScaleSample>>(scale_samples(night.night, at));
    }
}

std::string year_summary(int year, int coverage) {
    return "Top 10 für " + std::to_string(year) + ": " + std::to_string(coverage) +
           " verschiedene Messier-Objekte abgedeckt.";
}

std::optional<std::string> coverage_note(const BestNights& best, const BestNightsOptions& options) {
    const int nights = best.nights_covering_year;
    // The note needs picks left after full coverage: with ten rows, 2 covering nights give a note
    // and 10 give none.
    if (!options.coverage_first || best.year_objects == 0 || nights == 0 || nights >= int(best.rows.size()))
        return std::nullopt;
    return "Schon " + std::to_string(nights) + (nights == 1 ? " Nacht zeigt" : " Nächte zeigen") + " alle " +
           std::to_string(best.year_objects) +
           " Objekte, die in diesem Jahr sichtbar sind; die übrigen Nächte haben die meisten Objekte.";
}

}  // namespace zelvaro
