/*
 * Formats calendar days as text and finds the evening a local clock time belongs to.
 */
#include "planning/dates.h"

#include <cstdio>

namespace zelvaro {

std::string german_date(std::chrono::year_month_day day) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", unsigned(day.day()), unsigned(day.month()), int(day.year()));
    return text;
}

std::string iso_date(std::chrono::year_month_day day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(day.year()), unsigned(day.month()), unsigned(day.day()));
    return text;
}

std::chrono::year_month_day evening_of(std::chrono::local_seconds now) {
    using namespace std::chrono;
    // 01:25 on the 3rd becomes 13:25 on the 2nd, and 12:00 becomes 00:00 of the same day.
    return year_month_day(floor<days>(now - hours(12)));
}

}  // namespace zelvaro
