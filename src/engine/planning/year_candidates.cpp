/*
 * Computes the visible objects of each night in a year by sharing the nights out over a pool. The
 * passes that do not depend on the night are built once beforehand and read by all threads, while
 * each night writes only its own slots in candidates and failures. Errors are collected during the
 * loop and reported after it, so the outcome does not depend on which thread was faster.
 */
#include "planning/year_candidates.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "base/result.h"
#include "planning/sky_samples.h"
#include "planning/visibility_pass.h"
#include "base/worker_pool.h"

namespace zelvaro {
namespace {

using namespace std::chrono;

std::vector<year_month_day> days_of_year(int y) {
    // std::chrono::year holds only −32767 … 32767; outside that a year would wrap silently.
    if (y < 1 || y > 9999)
        throw Failure("Das Jahr " + std::to_string(y) +
                      " liegt außerhalb des berechenbaren Zeitraums (Jahre 1 bis 9999).",
                      ErrorKind::outside_computable_period);
    std::vector<year_month_day> result;
    result.reserve(366);
    // The range ends before 1 January of the next year, so a leap year yields 366 days without a
    // rule of its own. For 9999 the end lies in year 10000, which std::chrono::year still holds.
    for (sys_days d = sys_days(year(y) / January / 1), end = sys_days(year(y + 1) / January / 1); d < end; d += days{1})
        result.push_back(year_month_day(d));
    return result;
}

}  // namespace

std::vector<NightCandidate> year_candidates(const Catalog& catalog, int year, const Site& site, const Limits& limits,
                                            WorkerPool& pool, unsigned threads, std::span<const double> night_offsets) {
    return year_candidates(catalog, year, site, std::vector<Limits>{limits}, pool, threads, night_offsets);
}

std::vector<NightCandidate> year_candidates(const Catalog& catalog, int year, const Site& site,
                                            const std::vector<Limits>& skies, WorkerPool& pool, unsigned threads,
                                            std::span<const double> night_offsets) {
    if (skies.empty()) throw std::invalid_argument("year_candidates: at least one sky");
    std::vector<year_month_day> days = days_of_year(year);
    // An empty span means that every night uses site.utc_offset; otherwise position i belongs to
    // the i-th day of the year.
    if (!night_offsets.empty() && night_offsets.size() != days.size())
        throw std::invalid_argument("year_candidates: one offset per day of the year");
    const std::vector<SkyObject> objects = prepare_objects(catalog, site.latitude);
    // One pass per sky serves every night, unless its Moon distance follows each night's phase.
    std::vector<VisibilityPass> passes;
    passes.reserve(skies.size());
    for (const Limits& limits : skies) {
        Limits fixed = limits;
        // With the phase width removed, the rules need no night. A sky that has a width still gets
        // a pass here, which keeps passes[s] in step with skies[s], but visible builds another for
        // it each night.
        fixed.moon_phase_width.reset();
        passes.emplace_back(objects, visibility_rules(site, fixed), site.longitude);
    }
    std::vector<NightCandidate> candidates(days.size());
    std::vector<std::exception_ptr> failures(days.size());
    const bool complete = pool.for_each_index(days.size(), threads, [&](std::size_t i) {
        candidates[i].day = days[i];
        candidates[i].utc_offset = night_offsets.empty() ? site.utc_offset : night_offsets[i];
        // The task must not throw inside the pool, so an exception is kept under the night's index
        // and rethrown on the calling thread.
        try {
            const Instant start = night_start(days[i], candidates[i].utc_offset);
            // A Moon distance by phase is the night's own: its rules are made for it.
            auto visible = [&](std::size_t s, auto&& night) {
                return skies[s].moon_phase_width
                           ? VisibilityPass(objects, visibility_rules(site, skies[s], start), site.longitude).visible_set(night)
                           : passes[s].visible_set(night);
            };
            // A single sky has nothing to share, so its pass gets the start instant itself instead
            // of a NightSamples object.
            if (skies.size() == 1) {
                candidates[i].objects = visible(0, start);
                return;
            }
            // An object counts when any sky shows it; the skies share the night's samples.
            NightSamples samples(start, site.longitude, sin_cos_degrees(site.latitude));
            for (std::size_t s = 0; s < skies.size(); ++s) candidates[i].objects.insert_all(visible(s, samples));
        } catch (...) {
            failures[i] = std::current_exception();
        }
    });
    // The earliest failing night, whichever thread met it.
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    // Reached only when no night has failed: a recorded failure takes precedence over the message
    // about the abort.
    if (!complete) throw Failure("Die Jahresanalyse wurde abgebrochen.");
    return candidates;
}

}  // namespace zelvaro
