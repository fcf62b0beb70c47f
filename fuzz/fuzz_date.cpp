// The strict date reader: YYYY-MM-DD or DD.MM.YYYY of an existing day, years 1 to 9999, and nothing else.
#include "fuzz_check.h"
#include "planning/dates.h"
#include "session/form_input.h"

using namespace zelvaro;
using zelvaro::fuzzing::require;

namespace {

// Whether `text` names a real day, decided without the calendar library.
bool iso_form(std::string_view text) { return text.size() == 10 && text[4] == '-' && text[7] == '-'; }
bool german_form(std::string_view text) { return text.size() == 10 && text[2] == '.' && text[5] == '.'; }

bool existing_day(std::string_view text) {
    // Past this line the text has exactly ten characters, so the fixed offsets below stay in
    // range.
    if (!iso_form(text) && !german_form(text)) return false;
    int parts[3] = {0, 0, 0};  // year, month, day
    const bool iso = iso_form(text);
    // Offsets of year, month and day: in 02.08.2026 the year starts at 6, the month at 3 and the
    // day at 0.
    const std::size_t starts[3] = {iso ? 0u : 6u, iso ? 5u : 3u, iso ? 8u : 0u}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (std::size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            // Signs and blanks are refused here too, and four digits cannot exceed 9999, so the
            // year needs no upper check later.
            if (text[i] < '0' || text[i] > '9') return false;
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    const int y = parts[0], m = parts[1], d = parts[2];
    // The month is checked before it indexes the table of month lengths; 13 would read past its
    // end.
    if (y < 1 || m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const int days[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return d <= days[m - 1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::as_text(data, size);
    const Result<std::chrono::year_month_day> day = read_date(text);
    // The comparison works both ways: refusing a real day breaks the property just as accepting an
    // invented one does.
    require(bool(day) == existing_day(text), "genau die echten Tage werden gelesen");
    if (day) {
        require(day->ok(), "ein gültiger Tag");
        // The day is written back in the form it came in, so a reader that swapped day and month
        // would turn 02.08.2026 into 08.02.2026 and fail here.
        require((iso_form(text) ? iso_date(*day) : german_date(*day)) == text, "der Tag schreibt sich wie gelesen");
    } else {
        require(!day.message().empty(), "eine Meldung");
    }
    return 0;
}
