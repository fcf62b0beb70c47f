#include "catalogue/openngc.h"

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/catalog.h"
#include "catalogue/csv_records.h"
#include "catalogue/integer_text.h"
#include "base/number_text.h"

namespace zelvaro {
namespace {

const std::string NONE = "—";

// The six columns the file is read for, by position once the header has named them; with a
// repeated name the last one counts.
enum Field : std::size_t { M, MAJ_AX, MIN_AX, V_MAG, B_MAG, POS_ANG, FIELD_COUNT };
constexpr std::array<std::string_view, FIELD_COUNT> COLUMN_NAMES = {"M", "MajAx", "MinAx", "V-Mag", "B-Mag", "PosAng"};

class Columns {
public:
    void name(std::size_t position, std::string_view text) {
        for (std::size_t f = 0; f < FIELD_COUNT; ++f)
            if (text == COLUMN_NAMES[f]) position_[f] = position;
    }
    bool present(Field f) const { return position_[f] != ABSENT; }

    // The values of one record: only the six are kept, whatever else the record holds; a
    // short record has empty values at its end.
    class Values {
    public:
        explicit Values(const Columns& columns) : columns_(columns) {}
        void clear() {
            for (std::string& value : values_) value.clear();
        }
        void take(std::size_t position, std::string_view text) {
            for (std::size_t f = 0; f < FIELD_COUNT; ++f)
                if (columns_.position_[f] == position) values_[f] = text;
        }
        std::string_view operator[](Field f) const { return values_[f]; }

    private:
        const Columns& columns_;
        std::array<std::string, FIELD_COUNT> values_;
    };

private:
    static constexpr std::size_t ABSENT = static_cast<std::size_t>(-1);
    std::array<std::size_t, FIELD_COUNT> position_ = {ABSENT, ABSENT, ABSENT, ABSENT, ABSENT, ABSENT};
};

std::string or_none(std::string_view text) { return text.empty() ? NONE : std::string(text); }

// The pair of one Messier record, or nullopt when a column it needs is missing.
std::optional<SizeAndBrightness> record_details(const Columns& columns, const Columns::Values& record) {
    if (!columns.present(MAJ_AX) || !columns.present(MIN_AX) || !columns.present(V_MAG)) return std::nullopt;
    SizeAndBrightness pair;
    pair.size_text = or_none(record[MAJ_AX]) + " × " + or_none(record[MIN_AX]) + "′";
    // Optional: a file without the column, or a record without an angle, draws no angle.
    if (std::optional<double> angle = read_decimal(record[POS_ANG]); angle && *angle >= 0 && *angle <= 360)
        pair.position_angle = *angle;
    if (!record[V_MAG].empty()) {
        pair.brightness_text = std::string(record[V_MAG]);
    } else {
        if (!columns.present(B_MAG)) return std::nullopt;
        pair.brightness_text = or_none(record[B_MAG]);
    }
    return pair;
}

// The id of a catalogue object ("M31"), or nullopt for an integer that names none (M0,
// M-3, M111): those are read, but kept out of the map, which holds one pair per object at most.
std::optional<std::string> catalogue_id(const std::string& number) {
    std::string id = "M" + number;
    const int n = messier_number(id);
    if (n < 1 || n > static_cast<int>(raw_catalog().size())) return std::nullopt;
    return id;
}

void put_fixed_values(DetailsMap& details) {
    details.insert_or_assign("M40", SizeAndBrightness{NONE, "9.7"});
    details.insert_or_assign("M45", SizeAndBrightness{"110′ × 110′", "1.6"});
}

}  // namespace

std::optional<DetailsMap> parse_openngc(std::string_view bytes) {
    CsvRecords records(bytes);
    DetailsMap details;
    Columns columns;
    CsvRecords::Step step = records.next([&](std::size_t position, std::string_view name) { columns.name(position, name); });
    if (step == CsvRecords::Step::record) {
        Columns::Values record(columns);
        const auto take = [&](std::size_t position, std::string_view text) { record.take(position, text); };
        for (;;) {
            record.clear();
            if ((step = records.next(take)) != CsvRecords::Step::record) break;
            if (!columns.present(M)) return std::nullopt;
            if (record[M].empty()) continue;
            std::optional<std::string> number = integer_text(record[M]);
            if (!number) return std::nullopt;
            std::optional<SizeAndBrightness> pair = record_details(columns, record);
            if (!pair) return std::nullopt;
            if (std::optional<std::string> id = catalogue_id(*number)) details.insert_or_assign(*id, std::move(*pair));
        }
    }
    if (step == CsvRecords::Step::fault) return std::nullopt;
    put_fixed_values(details);
    return details;
}

bool holds_file_details(const DetailsMap& details) {
    return std::any_of(details.begin(), details.end(),
                       [](const auto& entry) { return entry.first != "M40" && entry.first != "M45"; });
}

}  // namespace zelvaro
