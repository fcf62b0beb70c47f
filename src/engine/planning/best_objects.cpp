/*
 * Ranks planned rows and cuts them to a limit. Everything starts from score_ranking:
 * duration_ranking sorts its result again by length, and choose_best_objects shortens it and sorts
 * by best time. Both count on the stable sort to keep the score order among equals. The rankings
 * are positions, so rows are copied only at the end of choose_best_objects.
 */
#include "planning/best_objects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "base/number_text.h"

namespace zelvaro {
namespace {

double magnitude_or_unknown(const CatalogEntry& entry) { return magnitude(entry).value_or(UNKNOWN_MAGNITUDE); }

// A NaN altitude would break the strict ordering the sorts rely on; it ranks last.
double sort_key(double value) { return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value; }

}  // namespace

// Altitude 60 at magnitude 8 gives 60 − 32 = 28; without a magnitude it gives 60 − 48 = 12.
double score(const ObjectRow& record) { return record.visibility.value().best_altitude - 4.0 * magnitude_or_unknown(record.entry); }

std::vector<size_t> score_ranking(const std::vector<ObjectRow>& records) {
    std::vector<double> scores;
    scores.reserve(records.size());
    // Scored once per row up front, so the sort compares plain numbers.
    for (const ObjectRow& row : records) scores.push_back(sort_key(score(row)));

    std::vector<size_t> order(records.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return scores[a] > scores[b]; });
    return order;
}

std::vector<size_t> duration_ranking(const std::vector<ObjectRow>& records) {
    std::vector<size_t> order = score_ranking(records);
    // score_ranking has already thrown for a row without visibility, so the unchecked access here
    // meets planned rows.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return records[a].visibility->usable.minutes() > records[b].visibility->usable.minutes();
    });
    return order;
}

std::vector<size_t> best_ranking(const std::vector<ObjectRow>& records, BestChoice choice) {
    return choice == BestChoice::longest_visible ? duration_ranking(records) : score_ranking(records);
}

std::vector<ObjectRow> choose_best_objects(const std::vector<ObjectRow>& records, int limit) {
    std::vector<size_t> order = score_ranking(records);
    // A negative limit becomes 0 before the cast, which would otherwise turn it into a huge size.
    order.resize(std::min(order.size(), static_cast<size_t>(std::max(limit, 0))));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return records[a].visibility->best_minute < records[b].visibility->best_minute;
    });

    std::vector<ObjectRow> best;
    best.reserve(order.size());
    for (size_t i : order) best.push_back(records[i]);
    return best;
}

}  // namespace zelvaro
