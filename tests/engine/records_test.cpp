/*
 * Pins the JSON form of the records: which keys appear, in which order, and how missing values are
 * written. An object row is seen in three forms, as a catalogue row without a plan, as planned by
 * night_plan, and with schedule fields; to_json writes each and member and member_names read it
 * back. The planned form lacks start and ende, which return after its other keys once the row has
 * schedule fields. Night rows and bare catalogue entries have forms of their own.
 */
#include <gtest/gtest.h>

#include "catalogue/enrichment.h"
#include "exports/record_json.h"
#include "planning/night_plan.h"
#include "support/json_reader.h"
#include "support/plan_case.h"

using namespace zelvaro;
using zelvaro::testing::member;
using zelvaro::testing::member_names;
using namespace std::chrono;

namespace {

const Catalog& catalog() {
    static const Catalog c = enrich_catalog(raw_catalog(), std::nullopt);
    return c;
}

}  // namespace

TEST(Records, CatalogueFormOfM1HasFourteenKeys) {
    ObjectRow m1{catalog()[0], std::nullopt, std::nullopt};
    JsonValue json = to_json(m1);
    EXPECT_EQ(member_names(json), (std::vector<std::string>{"id", "ra", "dec", "mag", "type", "größe", "helligkeit", "entdecker",
                                                     "entdeckungsjahr", "höhe", "zeit", "start", "ende", "mondabstand"}));
    // Missing values are not uniform: magnitude and altitude become null, while a missing time is
    // an empty string.
    EXPECT_EQ(member(json, "mag"), JsonValue(nullptr));
    EXPECT_EQ(member(json, "höhe"), JsonValue(nullptr));
    EXPECT_EQ(member(json, "zeit"), JsonValue(""));
    EXPECT_EQ(member(json, "entdecker"), JsonValue("John Bevis"));
    EXPECT_EQ(member_names(to_json(raw_catalog()[0])), (std::vector<std::string>{"id", "ra", "dec", "mag", "type"}));
}

TEST(Records, PlannedAndScheduledForms) {
    auto rows = night_plan(catalog(), year(2026) / 8 / 2, PlanCase{});
    const ObjectRow& m13 = *std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.entry.id == "M13"; });
    JsonValue planned = to_json(m13);
    const std::vector<std::string> planned_keys{
        "id", "ra", "dec", "mag", "type", "größe", "helligkeit", "entdecker", "entdeckungsjahr", "höhe", "zeit",
        "mondabstand", "zeit_index", "fenster", "sicht_start", "sicht_ende", "sicht_start_index", "sicht_ende_index",
        "skalen_proben"};
    EXPECT_EQ(member_names(planned), planned_keys);
    EXPECT_EQ(member(planned, "fenster"), JsonValue("00:00–02:40"));
    EXPECT_EQ(member(planned, "zeit"), JsonValue("00:00"));
    // One sample per 20 minutes over 24 hours: 1440 / 20 = 72.
    EXPECT_EQ(std::get<JsonArray>(member(planned, "skalen_proben").variant()).size(), 72u);
    EXPECT_EQ(member_names(std::get<JsonArray>(member(planned, "skalen_proben").variant())[0]),
              (std::vector<std::string>{"minute", "sonne", "mond"}));

    std::vector<std::string> scheduled_keys = planned_keys;
    for (const char* k : {"start", "ende", "beob_start_index", "beob_ende_index", "belichtung_gesamt_s",
                          "belichtungszeit_s", "belichtungen"})
        scheduled_keys.push_back(k);
    ObjectRow scheduled = m13;
    // Minutes count from noon, so 725 is 00:05 and 740 is 00:20; 15 frames of 60 s give the 900 s
    // below.
    scheduled.schedule = ScheduleFields{Block{725, 740, 15, 60}};
    JsonValue s = to_json(scheduled);
    EXPECT_EQ(member_names(s), scheduled_keys);
    EXPECT_EQ(member(s, "start"), JsonValue("00:05"));
    EXPECT_EQ(member(s, "ende"), JsonValue("00:20"));
    EXPECT_EQ(member(s, "belichtung_gesamt_s"), JsonValue(900));

    ObjectRow unscheduled = m13;
    // Schedule fields without a block keep all the scheduled keys and fill them with placeholders,
    // unlike a row that has no schedule fields.
    unscheduled.schedule = ScheduleFields{};
    JsonValue u = to_json(unscheduled);
    EXPECT_EQ(member_names(u), scheduled_keys);
    EXPECT_EQ(member(u, "start"), JsonValue("—"));
    EXPECT_EQ(member(u, "beob_start_index"), JsonValue(-1));
    EXPECT_EQ(member(u, "belichtungen"), JsonValue(0));
}

TEST(Records, WindowEndAt1440ReadsNoon) {
    // At 89° north in December it is dark all day, so a window can run to minute 1440, a full day
    // after noon, which has to wrap round to 12:00.
    auto rows = night_plan(catalog(), year(2026) / 12 / 21, {89, 0, 0, 25, 35, -18});
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(member(to_json(rows[0]), "sicht_ende"), JsonValue("12:00"));
}

TEST(Records, NightRow) {
    NightRow night{year(2026) / 8 / 2, 40, 87};
    EXPECT_EQ(write_json(to_json(night), "\n"), "{\n  \"nacht\": \"02.08.2026\",\n  \"anzahl\": 40,\n  \"abdeckung\": 87\n}");
}

TEST(Records, MagnitudesStayFloats) {
    const CatalogEntry& m36 = raw_catalog()[35];
    ASSERT_EQ(m36.id, "M36");
    // A whole magnitude keeps its decimal, so a reader of the JSON sees a float and not an
    // integer.
    EXPECT_EQ(write_json(member(to_json(m36), "mag")), "6.0");
}
