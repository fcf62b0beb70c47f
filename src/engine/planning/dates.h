#pragma once
#include <chrono>
#include <string>

namespace zelvaro {

// "02.08.2026": two-digit day and month, four-digit year.
std::string german_date(std::chrono::year_month_day day);
// "2026-08-02".
std::string iso_date(std::chrono::year_month_day day);

// The evening whose night is under way at the local clock time `now`: before 12:00 the day
// before (at 01:25 the night began yesterday evening), from 12:00 on the day itself.
std::chrono::year_month_day evening_of(std::chrono::local_seconds now);

}  // namespace zelvaro
