// Nights on which the zone's clock changes: N.I.N.A. waits on the computer's clock, which
// follows the zone, while the plan keeps the evening's offset.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <optional>
#include <string>

#include "catalogue/catalog.h"
#include "exports/json.h"
#include "exports/nina_sequence.h"
#include "session/export_bytes.h"
#include "session/plan_night.h"
#include "support/json_reader.h"
#include "zones/zone_offsets.h"
#include "platform_zones.h"

using namespace zelvaro;
using zelvaro::testing::as_array;
using zelvaro::testing::as_string;
using zelvaro::testing::member;
using zelvaro::testing::read_json;

namespace {

// One night as the form's text fields, so planned() passes it on unchanged, with the sentence
// expected as the plan's notice. The date is ISO text because zone_clock() parses it a second
// time.
struct Night {
    const char* zone;
    const char* date;
    const char* latitude;
    const char* longitude;
    // Empty where no clock change falls into the night. The test also uses this to decide whether
    // start times must differ from the plan's own.
    std::optional<std::string> notice;
};

const Night NIGHTS[] = {
    {"Europe/Berlin", "2026-03-28", "52.52", "13.405",
     "In dieser Nacht wird um 02:00 auf 03:00 vorgestellt; die Zeiten des Plans gelten in UTC+1.0, die "
     "Startzeiten der N.I.N.A.-Sequenz in Ortszeit."},
    {"Europe/Berlin", "2026-10-24", "52.52", "13.405",
     "In dieser Nacht wird um 03:00 auf 02:00 zurückgestellt; die Zeiten des Plans gelten in UTC+2.0, die "
     "Startzeiten der N.I.N.A.-Sequenz in Ortszeit."},
    {"Australia/Sydney", "2026-04-04", "-33.87", "151.21",
     "In dieser Nacht wird um 03:00 auf 02:00 zurückgestellt; die Zeiten des Plans gelten in UTC+11.0, die "
     "Startzeiten der N.I.N.A.-Sequenz in Ortszeit."},
    {"Australia/Sydney", "2026-10-03", "-33.87", "151.21",
     "In dieser Nacht wird um 02:00 auf 03:00 vorgestellt; die Zeiten des Plans gelten in UTC+10.0, die "
     "Startzeiten der N.I.N.A.-Sequenz in Ortszeit."},
    {"Europe/Berlin", "2026-08-02", "52.52", "13.405", std::nullopt},
};

// Goes through the zone-aware reading of the form, which puts the clock changes into the request,
// and then plans the raw catalogue with it.
PlannedNight planned(const Night& night) {
    PlanForm form;
    form.zone = night.zone;
    form.date = night.date;
    form.latitude = night.latitude;
    form.longitude = night.longitude;
    Result<PlanRequest> request = read_zoned_plan_request(form);
    EXPECT_TRUE(request) << request.message();
    Result<PlannedNight> result = plan_night(raw_catalog(), *request, ObjectScope::all_visible);
    EXPECT_TRUE(result) << result.message();
    return std::move(result).value();
}

// What a clock that follows the zone shows at a minute index of the plan: taken by Qt from the
// instant itself, not from the program's list of changes.
QTime zone_clock(const Night& night, double plan_offset, int minute_index) {
    // Minute 0 of a plan is noon of its date at the plan's fixed offset, given to Qt in seconds
    // (2.0 becomes 7200).
    QDateTime noon(QDate::fromString(night.date, Qt::ISODate), QTime(12, 0),
                   QTimeZone(int(plan_offset * 3600)));
    // The conversion keeps the instant and changes only the clock shown. On 2026-10-24 in Berlin,
    // minute 900 is 03:00 at UTC+2, hence 01:00 UTC, and the zone's clock shows 02:00.
    return noon.addSecs(minute_index * 60LL).toTimeZone(QTimeZone(night.zone)).time();
}

QDateTime at_instant(const Night& night, double plan_offset, int minute_index) {
    return QDateTime(QDate::fromString(night.date, Qt::ISODate), QTime(12, 0), QTimeZone(int(plan_offset * 3600)))
        .addSecs(minute_index * 60LL);
}

// A list in the sequence file is an object with its elements under "$values". The result refers
// into the parsed document, which must outlive it.
const JsonArray& values(const JsonValue& object, std::string_view list) {
    return as_array(member(member(object, list), "$values"));
}

// std::get throws unless the JSON number was read as an integer, so an hour or minute written as a
// fraction fails the test.
int number(const JsonValue& value) { return int(std::get<std::int64_t>(value.variant())); }

}  // namespace

TEST(ClockChange, StartsAndEndsOnTheZonesClockAndTheNoticeSaysSoOnce) {
    for (const Night& night : NIGHTS) {
        if (!zelvaro::testing::zone_known_here(night.zone)) continue;
        SCOPED_TRACE(std::string(night.zone) + " " + night.date);
        PlannedNight plan = planned(night);
        EXPECT_EQ(plan.clock_notice, night.notice);
        auto targets = sequence_targets(plan.rows);
        ASSERT_TRUE(targets);
        NinaOptions options;
        options.wait_for_start = true;
        options.end_with_block = true;
        options.clock = plan.clock;
        JsonValue document = read_json(sequence_bytes(*targets, options));
        const JsonArray& containers = values(values(document, "Items")[1], "Items");
        ASSERT_EQ(containers.size(), targets->size());
        int moved = 0;
        const QTimeZone zone(night.zone);
        for (size_t i = 0; i < containers.size(); ++i) {
            const Block& block = *(*targets)[i]->schedule->block;
            // N.I.N.A. computes the wait as the target before ends: the clock it shows then, moved
            // on by the real time until the start, is what ends the wait on time.
            const int read = i == 0 ? block.start_minute - 1 : (*targets)[i - 1]->schedule->block->end_minute;
            const QDateTime read_at = at_instant(night, plan.clock.plan_offset, read);
            const QTime start = read_at.toTimeZone(zone).time().addSecs(
                read_at.secsTo(at_instant(night, plan.clock.plan_offset, block.start_minute)));
            const JsonValue& wait = values(containers[i], "Items").front();
            EXPECT_EQ(number(member(wait, "Hours")), start.hour()) << i;
            EXPECT_EQ(number(member(wait, "Minutes")), start.minute()) << i;
            // A block the change does not cut ends on the zone's clock (the replay holds the rest).
            const JsonValue& until = values(values(containers[i], "Items").back(), "Conditions").at(1);
            const bool cut = zone.offsetFromUtc(at_instant(night, plan.clock.plan_offset, block.start_minute)) !=
                             zone.offsetFromUtc(at_instant(night, plan.clock.plan_offset, block.end_minute));
            QTime end = zone_clock(night, plan.clock.plan_offset, block.end_minute);
            if (!cut) {
                EXPECT_EQ(number(member(until, "Hours")) * 60 + number(member(until, "Minutes")),
                          end.hour() * 60 + end.minute()) << i;
            }
            // The container's name keeps the plan's times.
            QTime planned_start = QTime(12, 0).addSecs(block.start_minute * 60);
            if (planned_start != zone_clock(night, plan.clock.plan_offset, block.start_minute)) ++moved;
        }
        // On a change night the targets after the change wait for another clock time.
        EXPECT_EQ(moved > 0, night.notice.has_value()) << moved;
        if (!night.notice) {
            NinaOptions plain = options;
            plain.clock = {};
            EXPECT_EQ(sequence_bytes(*targets, options), sequence_bytes(*targets, plain));
        }
    }
}

// The request still lists the change, because it is read from zone and date alone; the notice is
// what has to leave it out.
TEST(ClockChange, AChangeWhileTheSunIsUpIsNotANightsChange) {
    // Berlin's clock, an Antarctic place under the midnight Sun of late October.
    Night polar_day{"Europe/Berlin", "2026-10-24", "-80.0", "13.405", std::nullopt};
    PlanForm form;
    form.zone = polar_day.zone;
    form.date = polar_day.date;
    form.latitude = polar_day.latitude;
    form.longitude = polar_day.longitude;
    Result<PlanRequest> request = read_zoned_plan_request(form);
    ASSERT_TRUE(request);
    // Stops here on any other count, since the next lines index the first change.
    ASSERT_EQ(request->clock_changes.size(), 1u);
    EXPECT_EQ(request->clock_changes[0].minute_index, 900);  // 03:00 on the plan's clock
    // The offset that holds from the change on, not the evening's 2.0.
    EXPECT_EQ(request->clock_changes[0].offset, 1.0);
    EXPECT_EQ(clock_change_notice(*request), std::nullopt);
    // "Fester Versatz" knows no change at all.
    form.zone = FIXED_OFFSET_ZONE;
    // The date and place stay as above, so an empty list can only come from the zone chosen.
    form.utc_offset = "2.0";
    EXPECT_TRUE(read_zoned_plan_request(form)->clock_changes.empty());
}
