/*
 * Wraps minute counts into a 24-hour day and prints them digit by digit; offsets become UTC
 * labels.
 */
#include "base/clock_text.h"

#include <cmath>

#include "base/number_text.h"

namespace zelvaro {

std::string minute_to_time(long long minutes_after_midnight) {
    long long v = minutes_after_midnight % 1440;
    // The remainder keeps the dividend's sign: -1500 leaves -60, which becomes 1380, "23:00".
    if (v < 0) v += 1440;
    char text[6] = {char('0' + v / 600), char('0' + v / 60 % 10), ':', char('0' + v % 60 / 10),
                    char('0' + v % 10), 0};
    return text;
}

std::string clock_text(long long minute_index) { return minute_to_time(minute_index + 720); }

std::string utc_offset_label(double hours) {
    return std::string(hours < 0 ? "UTC−" : "UTC+") + shortest_text(std::fabs(hours));
}

}  // namespace zelvaro
