// The planning session's commands: what kind of fault each refusal is, and what they make.
#include <gtest/gtest.h>

#include "catalogue/enrichment.h"
#include "session/export_bytes.h"
#include "session/plan_form.h"
#include "session/plan_night.h"
#include "session/planning_session.h"

using namespace zelvaro;

namespace {

const Catalog& catalog() {
    static const Catalog c = enrich_catalog(raw_catalog(), std::nullopt);
    return c;
}

PlanForm august_form() {
    PlanForm form;
    form.date = "2026-08-02";
    return form;
}

}  // namespace

// The front-ends decide on the kind, never on the text: each field's fault has its own.
TEST(Session, EachRefusalNamesItsKind) {
    struct Case { std::string PlanForm::*field; const char* text; ErrorKind kind; };
    const Case cases[] = {
        {&PlanForm::date, "2026-02-30", ErrorKind::invalid_date},
        {&PlanForm::date, "2.8.2026", ErrorKind::invalid_date},
        {&PlanForm::latitude, "52,52x", ErrorKind::invalid_number},
        {&PlanForm::utc_offset, "24", ErrorKind::offset_out_of_range},
        {&PlanForm::min_moon_distance, "", ErrorKind::invalid_number},
        {&PlanForm::latitude, "90.5", ErrorKind::coordinates_out_of_range},
        {&PlanForm::longitude, "-180.01", ErrorKind::coordinates_out_of_range},
        {&PlanForm::setup_minutes, "zwei", ErrorKind::invalid_number},
        {&PlanForm::setup_minutes, "-5", ErrorKind::negative_setup_time},
        {&PlanForm::setup_minutes, "-1.7", ErrorKind::negative_setup_time},
        {&PlanForm::frame_seconds, "1e30", ErrorKind::invalid_number},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlanForm form = august_form();
        form.*c.field = c.text;
        Result<PlanRequest> request = read_plan_request(form);
        ASSERT_FALSE(request);
        EXPECT_EQ(request.kind(), c.kind);
        EXPECT_FALSE(request.message().empty());
        if (c.field != &PlanForm::setup_minutes && c.field != &PlanForm::frame_seconds) {
            EXPECT_EQ(read_year_request(form).kind(), c.kind);
        }
    }

    PlanForm last_night = august_form();
    last_night.date = "9999-12-31";
    Result<PlannedNight> night = plan_night(catalog(), *read_plan_request(last_night), ObjectScope::all_visible);
    ASSERT_FALSE(night);
    EXPECT_EQ(night.kind(), ErrorKind::outside_computable_period);
    EXPECT_EQ(night.message().rfind("Die Nacht vom 31.12.9999 liegt außerhalb", 0), 0u);

    PlanningSession session;
    session.show_catalogue(catalog());
    Result<std::vector<const ObjectRow*>> none = sequence_targets(session.rows());
    ASSERT_FALSE(none);
    EXPECT_EQ(none.kind(), ErrorKind::no_targets);
    EXPECT_EQ(none.message(), NO_TARGETS_MESSAGE);
}

// A plan counts what it scheduled and says so; its sequence holds exactly the scheduled rows,
// and the scope "best only" plans at most fifteen of them.
TEST(Session, APlannedNightAndItsSequence) {
    Result<PlannedNight> night = plan_night(catalog(), *read_plan_request(august_form()), ObjectScope::all_visible);
    ASSERT_TRUE(night);
    EXPECT_EQ(night->scheduled + night->others, int(night->rows.size()));
    EXPECT_GT(night->scheduled, 0);
    EXPECT_EQ(plan_summary(*night), std::to_string(night->scheduled) + " konfliktfrei eingeplante, " +
                                        std::to_string(night->others) + " sichtbare weitere Messier-Objekte für 02.08.2026.");
    Result<std::vector<const ObjectRow*>> targets = sequence_targets(night->rows);
    ASSERT_TRUE(targets);
    EXPECT_EQ(int(targets->size()), night->scheduled);

    Result<PlannedNight> best = plan_night(catalog(), *read_plan_request(august_form()), ObjectScope::best_only);
    ASSERT_TRUE(best);
    EXPECT_LE(best->rows.size(), 15u);
    EXPECT_LT(best->rows.size(), night->rows.size());

    EXPECT_EQ(year_summary(2026, 87), "Top 10 für 2026: 87 verschiedene Messier-Objekte abgedeckt.");
}

TEST(Session, FormatNamesAndSorting) {
    EXPECT_EQ(export_format_named("json"), ExportFormat::json);
    EXPECT_EQ(export_format_named("csv"), ExportFormat::csv);
    EXPECT_EQ(export_format_named("txt"), ExportFormat::text);
    for (const char* other : {"", "JSON", "text", "tsv"}) EXPECT_EQ(export_format_named(other), std::nullopt) << other;

    // The sort state is the session's: a second click on the same heading reverses, and the
    // state survives new rows, so that the next click there sorts ascending again.
    PlanningSession session;
    session.show_catalogue(catalog());
    EXPECT_EQ(session.sort_by(Column::object).status, "Sortiert nach objekt: aufsteigend.");
    EXPECT_EQ(session.sort_by(Column::object).status, "Sortiert nach objekt: absteigend.");
    EXPECT_EQ(std::get<ObjectRow>(session.rows().front()).entry.id, "M110");
    session.show_catalogue(catalog());
    EXPECT_EQ(session.sort_by(Column::object).status, "Sortiert nach objekt: aufsteigend.");
}

// Sydney's coordinates with Berlin's summer offset; the offset is compared around the clock.
TEST(Session, AnOffsetFarFromTheLongitudeIsNamed) {
    struct Case { Site site; std::optional<std::string> notice; };
    const Case cases[] = {
        {{-33.87, 151.21, 2.0}, "Der UTC-Versatz +2.0 passt nicht zur Länge 151.21°; bitte Zeitzone prüfen."},
        {{40.7, -74.0, 3.5}, "Der UTC-Versatz +3.5 passt nicht zur Länge -74.0°; bitte Zeitzone prüfen."},
        {{52.52, 13.405, -6.0}, "Der UTC-Versatz −6.0 passt nicht zur Länge 13.405°; bitte Zeitzone prüfen."},
        {{52.52, 13.405, 2.0}, std::nullopt},
        {{-33.87, 151.21, 10.0}, std::nullopt},
        {{1.87, -157.4, 14.0}, std::nullopt},   // Kiritimati: +14 is 0.5 hours from −10.5
        {{0, 90.0, 0.0}, std::nullopt},         // exactly 6 hours
    };
    for (const Case& c : cases) EXPECT_EQ(offset_notice(c.site), c.notice) << c.site.longitude << " " << c.site.utc_offset;
}
