#pragma once
// Clock texts of the program's minute counts.
#include <string>

namespace zelvaro {

// HH:MM of whole minutes after midnight, floored modulo 1440 (-20 gives "23:40").
std::string minute_to_time(long long minutes_after_midnight);

// HH:MM of a minute index, which counts minutes from 12:00 local time (0 → "12:00",
// 720 → "00:00").
std::string clock_text(long long minute_index);

// "UTC+10.0", "UTC+5.5", "UTC−3.0".
std::string utc_offset_label(double hours);

}  // namespace zelvaro
