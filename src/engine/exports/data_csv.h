#pragma once
// The table as data for spreadsheets ("CSV (Daten)"): plain column names and plain values
// where the table shows display texts. Numbers carry a decimal comma and no unit, times are
// HH:MM, dates ISO, a missing value is an empty field; the type without its link marks, the
// short text on one line. UTF-8 with byte-order mark, ";" between fields, CR LF. A row of
// several filters or skies has a record per block and filter, with its name and sky at the end.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records.h"

namespace zelvaro {

// `value` with `decimals` decimals and a comma ("-5,39", "0,00" also for a negative zero);
// empty for none.
std::string decimal_comma(std::optional<double> value, int decimals);

// Header and records; the header follows the first row's kind (object or night rows).
std::string data_csv(const std::vector<Row>& rows);

// A data file's start: the byte-order mark and the header record.
std::string data_csv_start(const std::vector<std::string>& header);

}  // namespace zelvaro
