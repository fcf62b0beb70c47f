#include "catalogue/openngc.h"

#include <span>
#include <string>

#include "catalogue/csv_records.h"
#include "catalogue/integer_text.h"

namespace zelvaro {
namespace {

const std::string NONE = "—";

// Position of a column by its header name; with a repeated name the last one counts.
class Column {
public:
    Column(std::span<const std::string> header, std::string_view name) {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == name) index_ = i;
    }
    bool present() const { return index_ != ABSENT; }
    // The value in `record`; a short record has empty values at its end.
    std::string_view in(std::span<const std::string> record) const {
        return index_ < record.size() ? std::string_view(record[index_]) : std::string_view();
    }

private:
    static constexpr std::size_t ABSENT = static_cast<std::size_t>(-1);
    std::size_t index_ = ABSENT;
};

struct Columns {
    Column m, maj_ax, min_ax, v_mag, b_mag;
    explicit Columns(std::span<const std::string> header)
        : m(header, "M"), maj_ax(header, "MajAx"), min_ax(header, "MinAx"),
          v_mag(header, "V-Mag"), b_mag(header, "B-Mag") {}
};

std::string or_none(std::string_view text) { return text.empty() ? NONE : std::string(text); }

// The pair of one Messier record, or nullopt when a column it needs is missing.
std::optional<SizeAndBrightness> record_details(const Columns& columns,
                                                std::span<const std::string> record) {
    if (!columns.maj_ax.present() || !columns.min_ax.present() || !columns.v_mag.present())
        return std::nullopt;
    SizeAndBrightness pair;
    pair.groesse = or_none(columns.maj_ax.in(record)) + " × " + or_none(columns.min_ax.in(record)) + "′";
    std::string_view v_mag = columns.v_mag.in(record);
    if (!v_mag.empty()) {
        pair.helligkeit = std::string(v_mag);
    } else {
        if (!columns.b_mag.present()) return std::nullopt;
        pair.helligkeit = or_none(columns.b_mag.in(record));
    }
    return pair;
}

void put_fixed_values(DetailsMap& details) {
    details.insert_or_assign("M40", SizeAndBrightness{NONE, "9.7"});
    details.insert_or_assign("M45", SizeAndBrightness{"110′ × 110′", "1.6"});
}

}  // namespace

std::optional<DetailsMap> parse_openngc(std::string_view bytes) {
    CsvRecords records(bytes);
    DetailsMap details;
    CsvRecords::Step step = records.next();
    if (step == CsvRecords::Step::record) {
        const Columns columns(records.fields());
        while ((step = records.next()) == CsvRecords::Step::record) {
            if (!columns.m.present()) return std::nullopt;
            std::string_view m = columns.m.in(records.fields());
            if (m.empty()) continue;
            std::optional<std::string> number = integer_text(m);
            if (!number) return std::nullopt;
            std::optional<SizeAndBrightness> pair = record_details(columns, records.fields());
            if (!pair) return std::nullopt;
            details.insert_or_assign("M" + *number, std::move(*pair));
        }
    }
    if (step == CsvRecords::Step::fault) return std::nullopt;
    put_fixed_values(details);
    return details;
}

}  // namespace zelvaro
