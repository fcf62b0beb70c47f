#pragma once
#include <chrono>
#include <string>

namespace zelvaro {

// "02.08.2026": two-digit day and month, four-digit year.
std::string german_date(std::chrono::year_month_day day);
// "2026-08-02".
std::string iso_date(std::chrono::year_month_day day);

}  // namespace zelvaro
