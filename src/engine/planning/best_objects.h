#pragma once
// Cutting one night's plan down to its strongest candidates by altitude and brightness.
#include <vector>

#include "catalogue/records.h"

namespace zelvaro {

inline constexpr int BEST_OBJECT_LIMIT = 15;
// Magnitude of an object without a readable brightness.
inline constexpr double UNKNOWN_MAGNITUDE = 12.0;

// höhe − 4 × magnitude of a planned row: one magnitude weighs as much as 4 degrees of
// altitude. The magnitude is the entry's (its `brightness_text` read with a decimal comma or
// point); an absent or unreadable text counts as 12. Throws std::bad_optional_access for a row
// that was never planned.
double score(const ObjectRow& record);

// Positions in `records` from the highest score to the lowest; stable, so at equal scores the
// earlier row comes first. A NaN score ranks last.
std::vector<size_t> score_ranking(const std::vector<ObjectRow>& records);

// "Auswahl": what makes an object one of the best.
enum class BestChoice {
    height_and_brightness,  // "Höhe und Helligkeit": the score
    longest_visible,        // "Längste Sichtbarkeit": the usable interval's length, then the score
};
// Positions in `records` (planned rows) by the longest usable interval first, equal lengths by
// score_ranking; stable.
std::vector<size_t> duration_ranking(const std::vector<ObjectRow>& records);
// The ranking of `choice`.
std::vector<size_t> best_ranking(const std::vector<ObjectRow>& records, BestChoice choice);

// Copies of the `limit` best-scoring rows (all when there are fewer; none for limit ≤ 0),
// ordered by best time. Both orderings are stable, so at equal scores the earlier row of
// `records` wins the cut, and at equal best times the higher score comes first.
// `records` are planned rows in night-plan order; they are not changed.
std::vector<ObjectRow> choose_best_objects(const std::vector<ObjectRow>& records, int limit = BEST_OBJECT_LIMIT);

}  // namespace zelvaro
