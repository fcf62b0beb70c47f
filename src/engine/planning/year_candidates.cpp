#include "planning/year_candidates.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <thread>

#include "base/result.h"
#include "planning/sky_samples.h"
#include "planning/visible_objects.h"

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
    for (sys_days d = sys_days(year(y) / January / 1), end = sys_days(year(y + 1) / January / 1); d < end; d += days{1})
        result.push_back(year_month_day(d));
    return result;
}

}  // namespace

std::vector<NightCandidate> year_candidates(const Catalog& catalog, int year, const Criteria& criteria,
                                            unsigned threads) {
    std::vector<year_month_day> days = days_of_year(year);
    const std::vector<SkyObject> objects = prepare_objects(catalog, criteria.latitude);
    std::vector<NightCandidate> candidates(days.size());
    std::vector<std::exception_ptr> failures(days.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < days.size();) {
            candidates[i].day = days[i];
            try {
                candidates[i].objects = visible_object_set(objects, days[i], criteria);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    {
        unsigned helpers = std::clamp(threads, 1u, static_cast<unsigned>(days.size())) - 1;
        std::vector<std::jthread> pool;
        pool.reserve(helpers);
        for (unsigned t = 0; t < helpers; ++t) pool.emplace_back(work);
        work();
    }
    // The earliest failing night, whichever thread met it.
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    return candidates;
}

}  // namespace zelvaro
