/*
 * Resolves a form's time zone into plain hour offsets through Qt and hands them to the plan and
 * year readers. A fixed offset bypasses the zone lookup, and an unknown id ends in a failure
 * before a QTimeZone is built from it. The offset at 18:00 local time sets the clock of a night; a
 * plan also lists the shifts that fall inside it, and a year gets one offset per calendar day.
 * Loading the table of zone locations is independent of all this.
 */
#include "zones/zone_offsets.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QTimeZone>
#include <cmath>

#include "base/quoted_excerpt.h"
#include "base/number_text.h"
#include "session/form_input.h"

namespace zelvaro {
namespace {

using namespace std::chrono;

bool is_fixed(const PlanForm& form) { return form.zone == FIXED_OFFSET_ZONE; }

double offset_at_evening(const QTimeZone& tz, year_month_day day) {
    const QDate date(int(day.year()), int(unsigned(day.month())), int(unsigned(day.day())));
    // Dividing by a double keeps part hours: 19800 seconds become 5.5.
    return QDateTime(date, QTime(18, 0), tz).offsetFromUtc() / 3600.0;
}

// The zone's changes of offset from 12:00 of `day` to 12:00 of the next day on the plan's
// clock, as minute indices of the plan.
std::vector<ClockChange> clock_changes(const QTimeZone& tz, year_month_day day, double plan_offset) {
    // Noon on the plan's clock, as UTC seconds. With plan_offset 2 that is 10:00 UTC, so a change
    // at 01:00 UTC the next morning lies 15 hours later and becomes minute 900, which is 03:00 on
    // that clock.
    const qint64 start = duration_cast<seconds>(sys_days(day).time_since_epoch()).count() +
                         std::llround((12.0 - plan_offset) * 3600.0);
    const QDateTime from = QDateTime::fromSecsSinceEpoch(start, QTimeZone::utc());
    // The offset in force at noon is what the first transition is compared with; each kept change
    // then replaces it.
    double offset = tz.offsetFromUtc(from) / 3600.0;
    std::vector<ClockChange> changes;
    for (const QTimeZone::OffsetData& t : tz.transitions(from, from.addSecs(NIGHT_MINUTES * 60LL))) {
        const double next = t.offsetFromUtc / 3600.0;
        const qint64 at = t.atUtc.toSecsSinceEpoch() - start;
        if (next == offset || at <= 0) continue;  // a change of name only, or the evening's own
        changes.push_back({int(at / 60), next});
        offset = next;
    }
    return changes;
}

// The real table is about 20 KB. A larger file, or a pipe or a device in its place
// (/dev/zero), would only cost memory: it is not read at all.
constexpr qint64 ZONE_TABLE_LIMIT = 1000 * 1000;

std::optional<std::string> read_zone_table_file(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > ZONE_TABLE_LIMIT) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // One byte above the limit is requested, so that a file that is too long can be told from one
    // of exactly 1,000,000 bytes.
    const QByteArray bytes = file.read(ZONE_TABLE_LIMIT + 1);  // it may have grown since
    if (bytes.size() > ZONE_TABLE_LIMIT) return std::nullopt;
    return bytes.toStdString();
}

}  // namespace

std::vector<std::string> known_zones() {
    std::vector<std::string> zones;
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) zones.push_back(id.toStdString());
    return zones;
}

bool is_known_zone(const std::string& zone) {
    return !zone.empty() && QTimeZone::isTimeZoneIdAvailable(QByteArray::fromStdString(zone));
}

std::string unknown_zone_message(const std::string& zone) { return "Unbekannte Zeitzone: " + quoted_excerpt(zone) + "."; }

std::optional<double> evening_offset(const std::string& zone, year_month_day day) {
    if (!is_known_zone(zone)) return std::nullopt;
    return offset_at_evening(QTimeZone(QByteArray::fromStdString(zone)), day);
}

Result<PlanForm> with_zone_offset(PlanForm form) {
    if (is_fixed(form)) return form;
    if (!is_known_zone(form.zone)) return Result<PlanForm>::failure(ErrorKind::unknown_zone, unknown_zone_message(form.zone));
    auto day = read_date(form.date);
    if (!day) return form;
    // The dereference holds because the id was checked above, and evening_offset gives none only
    // for an unknown id.
    form.utc_offset = shortest_text(*evening_offset(form.zone, *day));
    return form;
}

Result<PlanRequest> read_zoned_plan_request(const PlanForm& form) {
    if (is_fixed(form)) return read_plan_request(form);
    if (!is_known_zone(form.zone)) return Result<PlanRequest>::failure(ErrorKind::unknown_zone, unknown_zone_message(form.zone));
    const QTimeZone tz(QByteArray::fromStdString(form.zone));
    // The offset depends on the day that is read from the form, so it goes in as a function; tz is
    // captured by reference and outlives the call.
    auto read = read_plan_request(form, [&tz](year_month_day day) { return offset_at_evening(tz, day); });
    if (!read) return read;
    PlanRequest request = std::move(read).value();
    // Needs the day and the offset just read: both fix the noon from which the minute indices
    // count.
    request.clock_changes = clock_changes(tz, request.day, request.site.utc_offset);
    return request;
}

Result<YearRequest> read_zoned_year_request(const PlanForm& form) {
    if (is_fixed(form)) return read_year_request(form);
    if (!is_known_zone(form.zone)) return Result<YearRequest>::failure(ErrorKind::unknown_zone, unknown_zone_message(form.zone));
    const QTimeZone tz(QByteArray::fromStdString(form.zone));
    auto read = read_year_request(form, [&tz](year_month_day day) { return offset_at_evening(tz, day); });
    if (!read) return read;
    YearRequest request = std::move(read).value();
    // The end is exclusive, which gives 365 or 366 entries, with 1 January at index 0.
    for (sys_days d = sys_days(year(request.year) / January / 1), end = sys_days(year(request.year + 1) / January / 1);
         d < end; d += days{1})
        request.night_offsets.push_back(offset_at_evening(tz, year_month_day(d)));
    return request;
}

std::vector<ZoneLocation> load_zone_table(const std::string& assets_folder, const std::string& system_table) {
    for (const QString& path :
         {QString::fromStdString(system_table), QString::fromStdString(assets_folder) + "/zone1970.tab"})
        if (auto text = read_zone_table_file(path)) {
            // A file that reads but yields no entries counts like a missing one, and the next path
            // gets its turn.
            std::vector<ZoneLocation> table = read_zone_table(*text);
            if (!table.empty()) return table;
        }
    return {};
}

}  // namespace zelvaro
